// Before raylib opens its window: raylib 5.5's desktop build draws through GLFW on X11 with
// OpenGL, and when GLFW cannot start, InitWindow goes on without a GL context and crashes. So
// the X server that DISPLAY names must accept a connection and offer GLX, or the program says
// which of the two failed, in one line on standard error, and ends with status 1.
#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

#include "error_line.h"

extern "C" {
// raylib's InitWindow, under the name the linker's --wrap gives it.
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming)
void __real_InitWindow(int width, int height, const char* title);
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming)
void __wrap_InitWindow(int width, int height, const char* title);
}

namespace {

[[noreturn]] void give_up(const std::string& message) {
    orvendal_platform::report_error(message);
    std::exit(EXIT_FAILURE);
}

// Why raylib could not open a window on this display, or empty when it can.
std::string display_problem() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || name[0] == '\0') {
        return "no display could be opened (DISPLAY is not set; this build of the game needs a "
               "running X11 session)";
    }
    Display* display = XOpenDisplay(name);
    if (display == nullptr) {
        return std::string("no display could be opened: no X server answers at DISPLAY=") + name;
    }
    int opcode = 0;
    int first_event = 0;
    int first_error = 0;
    const bool has_glx = XQueryExtension(display, "GLX", &opcode, &first_event, &first_error);
    XCloseDisplay(display);
    if (!has_glx) {
        return std::string("cannot draw in the window: the X server at DISPLAY=") + name +
               " offers no OpenGL (its GLX extension is missing)";
    }
    return "";
}

}  // namespace

// The parameters keep raylib's names (NOLINT: raylib's API).
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming)
void __wrap_InitWindow(int width, int height, const char* title) {
    const std::string problem = display_problem();
    if (!problem.empty()) {
        give_up(problem);
    }
    __real_InitWindow(width, height, title);
}
