// The window: one fixed-size window drawn by SDL's software renderer. Without a display the
// program says so on standard error and exits, rather than run in an invisible window.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "sdl_input.h"
#include "sdl_state.h"
#include "sdl_text.h"

namespace orvendal_sdl {

namespace {

// SDL's drivers that show nothing on any screen.
bool invisible_driver(const char* driver) {
    return driver != nullptr &&
           (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

[[noreturn]] void give_up(const std::string& message) {
    report_error(message);
    SDL_Quit();
    std::exit(EXIT_FAILURE);
}

void set_hints() {
    // The window's framebuffer stays out of OpenGL: a 2D menu does not need it, and the
    // software path costs far less CPU and memory.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // A click that gives the window its focus is a click like any other: SDL would otherwise
    // drop a press that comes within a few milliseconds of the focus.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Like a raylib program: the screensaver may run, and Ctrl+C in the terminal ends the
    // program at once instead of becoming a close request that a combat would not see.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

const char* const NO_DISPLAY =
    "no display could be opened (set DISPLAY or WAYLAND_DISPLAY to a running X11 or Wayland "
    "session)";

bool set_in_environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// The drivers worth trying where no driver was asked for: those the environment points to.
// Left to itself SDL would also try Wayland without a Wayland session, whose library then
// writes its own complaint on standard error, and at last an invisible offscreen driver.
std::string drivers_from_environment() {
    std::string drivers;
    if (set_in_environment("DISPLAY")) {
        drivers = "x11";
    }
    if (set_in_environment("WAYLAND_DISPLAY")) {
        drivers += drivers.empty() ? "wayland" : ",wayland";
    }
    return drivers;
}

void start_video() {
    bool requested = set_in_environment("SDL_VIDEODRIVER");
    if (!requested) {
        std::string drivers = drivers_from_environment();
        if (drivers.empty()) {
            give_up(NO_DISPLAY);
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        give_up(requested ? std::string("cannot start the video driver: ") + SDL_GetError()
                          : std::string(NO_DISPLAY) + ": " + SDL_GetError());
    }
    if (!requested && invisible_driver(SDL_GetCurrentVideoDriver())) {
        give_up(NO_DISPLAY);
    }
}

void open_window(Window_state& window, int width, int height, const char* title) {
    window.window = SDL_CreateWindow(title != nullptr ? title : "", SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
    if (window.window == nullptr) {
        give_up(std::string("cannot open the window: ") + SDL_GetError());
    }
    window.renderer = SDL_CreateRenderer(window.window, -1, SDL_RENDERER_SOFTWARE);
    if (window.renderer == nullptr) {
        give_up(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    window.width = width;
    window.height = height;
    // No text is typed into the game: keep SDL's text input and input methods off.
    SDL_StopTextInput();
}

// The log level outlives the window.
void destroy_window(Window_state& window) {
    if (window.renderer != nullptr) {
        SDL_DestroyRenderer(window.renderer);
    }
    if (window.window != nullptr) {
        SDL_DestroyWindow(window.window);
    }
    int log_level = window.log_level;
    window = Window_state{};
    window.log_level = log_level;
}

// The counts and the last captured frame stay for tests to read after the window is gone.
void forget_frames(Frame_state& frames) {
    frames.building.clear();
    frames.presented.clear();
    frames.must_present = true;
}

}  // namespace

}  // namespace orvendal_sdl

extern "C" {

void InitWindow(int width, int height, const char* title) {
    orvendal_sdl::Backend& state = orvendal_sdl::backend();
    if (state.window.window != nullptr) {
        return;
    }
    orvendal_sdl::set_hints();
    orvendal_sdl::start_video();
    orvendal_sdl::open_window(state.window, width, height, title);
    state.frames = orvendal_sdl::Frame_state{};
    state.input = orvendal_sdl::Input_state{};
    state.pacing.started = false;
}

void CloseWindow(void) {
    orvendal_sdl::Backend& state = orvendal_sdl::backend();
    orvendal_sdl::release_text();
    orvendal_sdl::destroy_window(state.window);
    orvendal_sdl::forget_frames(state.frames);
    orvendal_sdl::forget_presses();
    state.input.close_pending = false;
    SDL_Quit();
}

bool IsWindowFullscreen(void) {
    SDL_Window* window = orvendal_sdl::backend().window.window;
    return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

int GetScreenWidth(void) {
    return orvendal_sdl::backend().window.width;
}

int GetScreenHeight(void) {
    return orvendal_sdl::backend().window.height;
}

int GetCurrentMonitor(void) {
    SDL_Window* window = orvendal_sdl::backend().window.window;
    if (window == nullptr) {
        return 0;
    }
    int index = SDL_GetWindowDisplayIndex(window);
    return index < 0 ? 0 : index;
}

int GetMonitorWidth(int monitor) {
    SDL_DisplayMode mode{};
    return SDL_GetCurrentDisplayMode(monitor, &mode) == 0 ? mode.w : 0;
}

int GetMonitorHeight(int monitor) {
    SDL_DisplayMode mode{};
    return SDL_GetCurrentDisplayMode(monitor, &mode) == 0 ? mode.h : 0;
}

// Our back end writes nothing to standard output at any level.
// The parameter keeps raylib's name, as declared in raylib.h.
// NOLINTNEXTLINE(readability-identifier-naming)
void SetTraceLogLevel(int logLevel) {
    orvendal_sdl::backend().window.log_level = logLevel;
}

}  // extern "C"
