// Before raylib opens its window on Windows: raylib 5.5 draws through GLFW with an OpenGL 3.3
// core context, and when GLFW cannot make its window, InitWindow goes on without a GL context
// and crashes. So a hidden window of the game's own first asks for such a context, as GLFW
// will; when it gets none, the program says why in one line on standard error and ends with
// status 1. A computer without a graphics driver has only Windows' own OpenGL 1.1.
#include <windows.h>
// After windows.h, which the OpenGL headers need.
#include <GL/gl.h>
#include <GL/wglext.h>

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

using orvendal_platform::give_up;

const int NEEDED_MAJOR = 3;
const int NEEDED_MINOR = 3;
const wchar_t* const CHECK_CLASS = L"CombatOrvendalOpenGLCheck";

// The hidden window and what was made on it, undone in the reverse order.
struct Check_window {
    HINSTANCE instance = nullptr;
    HWND window = nullptr;
    HDC device = nullptr;
    HGLRC first_context = nullptr;
    HGLRC core_context = nullptr;
};

void undo(Check_window& check) {
    wglMakeCurrent(nullptr, nullptr);
    if (check.core_context != nullptr) {
        wglDeleteContext(check.core_context);
    }
    if (check.first_context != nullptr) {
        wglDeleteContext(check.first_context);
    }
    if (check.device != nullptr) {
        ReleaseDC(check.window, check.device);
    }
    if (check.window != nullptr) {
        DestroyWindow(check.window);
    }
    UnregisterClassW(CHECK_CLASS, check.instance);
}

bool open_hidden_window(Check_window& check) {
    check.instance = GetModuleHandleW(nullptr);
    WNDCLASSW window_class = {};
    window_class.style = CS_OWNDC;
    window_class.lpfnWndProc = DefWindowProcW;
    window_class.hInstance = check.instance;
    window_class.lpszClassName = CHECK_CLASS;
    if (RegisterClassW(&window_class) == 0) {
        return false;
    }
    check.window = CreateWindowExW(0, CHECK_CLASS, L"", WS_OVERLAPPEDWINDOW, 0, 0, 1, 1, nullptr,
                                   nullptr, check.instance, nullptr);
    return check.window != nullptr;
}

// A pixel format with OpenGL on the window and a first context on it, made current: the
// only way Windows gives the functions that make a core context.
bool make_first_context(Check_window& check) {
    check.device = GetDC(check.window);
    if (check.device == nullptr) {
        return false;
    }
    PIXELFORMATDESCRIPTOR wanted = {};
    wanted.nSize = sizeof(wanted);
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    wanted.iPixelType = PFD_TYPE_RGBA;
    wanted.cColorBits = 32;
    wanted.cDepthBits = 24;
    const int format = ChoosePixelFormat(check.device, &wanted);
    if (format == 0 || SetPixelFormat(check.device, format, &wanted) == FALSE) {
        return false;
    }
    check.first_context = wglCreateContext(check.device);
    return check.first_context != nullptr &&
           wglMakeCurrent(check.device, check.first_context) != FALSE;
}

std::string gl_string(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : "unknown";
}

// An OpenGL 3.3 core context, as GLFW asks raylib's.
bool makes_core_context(Check_window& check) {
    // wglGetProcAddress gives a function's address as a generic procedure (Windows' API).
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    const auto create = reinterpret_cast<PFNWGLCREATECONTEXTATTRIBSARBPROC>(
        reinterpret_cast<void*>(wglGetProcAddress("wglCreateContextAttribsARB")));
    if (create == nullptr) {
        return false;
    }
    const int attributes[] = {WGL_CONTEXT_MAJOR_VERSION_ARB,
                              NEEDED_MAJOR,
                              WGL_CONTEXT_MINOR_VERSION_ARB,
                              NEEDED_MINOR,
                              WGL_CONTEXT_PROFILE_MASK_ARB,
                              WGL_CONTEXT_CORE_PROFILE_BIT_ARB,
                              0};
    check.core_context = create(check.device, nullptr, attributes);
    return check.core_context != nullptr;
}

// Why raylib could not open its window here, or empty when it can.
std::string opengl_problem() {
    Check_window check;
    std::string problem;
    if (!open_hidden_window(check)) {
        const DWORD error = GetLastError();
        problem = "no window could be opened: Windows refused the game a window" +
                  (error != 0 ? " (error " + std::to_string(error) + ")" : std::string());
    } else if (!make_first_context(check)) {
        problem = "cannot draw in the window: this system offers no OpenGL for it";
    } else if (!makes_core_context(check)) {
        problem = "cannot draw in the window: the game needs OpenGL " +
                  std::to_string(NEEDED_MAJOR) + "." + std::to_string(NEEDED_MINOR) +
                  ", and this system offers OpenGL " + gl_string(GL_VERSION) + " (" +
                  gl_string(GL_RENDERER) + "); installing the graphics card's driver may help";
    }
    undo(check);
    return problem;
}

}  // namespace

// The parameters keep raylib's names (NOLINT: raylib's API).
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming)
void __wrap_InitWindow(int width, int height, const char* title) {
    const std::string problem = opengl_problem();
    if (!problem.empty()) {
        give_up(problem);
    }
    __real_InitWindow(width, height, title);
}
