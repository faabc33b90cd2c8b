// The window: one fixed-size window drawn by SDL's software renderer. Without a display the
// program says so on standard error and exits, rather than run in an invisible window.
#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "backend_record.h"
#include "sdl_input.h"
#include "sdl_screen.h"
#include "sdl_state.h"
#include "sdl_text.h"
#include "sdl_window_identity.h"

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

// Set by the project's own tests that run the game on SDL's dummy or offscreen driver on
// purpose, to keep the warning below off.
const char* const INVISIBLE_ON_PURPOSE = "ORVENDAL_INVISIBLE_ON_PURPOSE";

// The driver was asked for in SDL_VIDEODRIVER: the back end never picks an invisible one.
void warn_of_invisible_driver(const char* driver) {
    if (set_in_environment(INVISIBLE_ON_PURPOSE)) {
        return;
    }
    report_error(std::string("no window will be shown: SDL_VIDEODRIVER is set to \"") +
                 std::getenv("SDL_VIDEODRIVER") + "\", and SDL's " + driver +
                 " video driver draws nowhere and reads no input (unset SDL_VIDEODRIVER to play)");
}

// Where a desktop session's bus listens; libdbus looks there when DBUS_SESSION_BUS_ADDRESS is
// not set, and takes it when it is a socket of this user's.
bool session_bus_socket_exists() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] == '\0') {
        return false;
    }
    struct stat bus {};
    const std::string path = std::string(runtime) + "/bus";
    return stat(path.c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode) && bus.st_uid == getuid();
}

// Without a session bus to find, libdbus (which SDL connects with) would run dbus-launch,
// which starts a bus of its own that outlives the game. A running bus stays in use.
void keep_session_bus_from_starting() {
    if (!set_in_environment("DBUS_SESSION_BUS_ADDRESS") && !session_bus_socket_exists()) {
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    }
}

// SDL could not start on the displays the environment names. An X server that answers is
// running: the fault is then not DISPLAY's, and one with every output off says so.
std::string why_video_failed(const std::string& error) {
    if (!set_in_environment("DISPLAY")) {
        return std::string(NO_DISPLAY) + ": " + error;
    }
    const std::string display = std::getenv("DISPLAY");
    switch (x_server_outputs(display.c_str())) {
        case X_server_outputs::UNREACHABLE:
            return std::string(NO_DISPLAY) + ": " + error;
        case X_server_outputs::NONE_ACTIVE:
            return "no window can be shown: the X display " + display +
                   " has no active output, every screen is off (turn one on, with xrandr --auto "
                   "for instance): " +
                   error;
        default:
            return "cannot start SDL's video on the X display " + display + ": " + error;
    }
}

void start_video() {
    keep_session_bus_from_starting();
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
                          : why_video_failed(SDL_GetError()));
    }
    // SDL ends a poll loop at a marker it queues when it last read the display; an event wait
    // leaves one behind, and the next frame's loop would stop there, short of what arrived
    // meanwhile. Without markers every poll reads the display afresh.
    SDL_EventState(SDL_POLLSENTINEL, SDL_IGNORE);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (invisible_driver(driver)) {
        if (!requested) {
            give_up(NO_DISPLAY);
        }
        warn_of_invisible_driver(driver);
    }
}

// Where the window starts along one side of the first screen's work area (what panels leave
// free): centred, as raylib places it, but never before the area's start, so that on a screen
// smaller than the window its top-left corner, with its title bar, stays on the screen.
int window_start(int area_start, int area_size, int window_size) {
    return area_start + std::max(0, (area_size - window_size) / 2);
}

SDL_Window* create_window(int width, int height, const char* title) {
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(0, &area) == 0) {
        x = window_start(area.x, area.w, width);
        y = window_start(area.y, area.h, height);
    }
    SDL_Window* window =
        SDL_CreateWindow(title != nullptr ? title : "", x, y, width, height, SDL_WINDOW_SHOWN);
    if (window == nullptr) {
        give_up(std::string("cannot open the window: ") + SDL_GetError());
    }
    return window;
}

SDL_Renderer* create_renderer(SDL_Window* window) {
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

std::string depth_words(const Screen_visuals& screen) {
    if (screen.depth <= 0) {
        return "on a screen of unknown depth";
    }
    return "on a screen " + std::to_string(screen.depth) + " bits deep" +
           (screen.usable_visual != 0
                ? ", neither in its default visual nor in a 24- or 32-bit TrueColor one"
                : ", which offers no 24- or 32-bit TrueColor visual");
}

// SDL's software renderer cannot draw in a window of every visual (not of a 30-bit one): on a
// screen whose default visual it refuses, the window is made again with a 24- or 32-bit
// TrueColor visual of the same screen before the game gives up.
void open_drawable_window(Window_state& window, int width, int height, const char* title) {
    window.window = create_window(width, height, title);
    window.renderer = create_renderer(window.window);
    if (window.renderer != nullptr) {
        return;
    }
    const std::string error = SDL_GetError();
    const Screen_visuals screen = screen_visuals(window.window);
    if (screen.usable_visual != 0) {
        SDL_DestroyWindow(window.window);
        SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID,
                    std::to_string(screen.usable_visual).c_str());
        window.window = create_window(width, height, title);
        window.renderer = create_renderer(window.window);
    }
    if (window.renderer == nullptr) {
        give_up("cannot draw in the window: " + error + " (" + depth_words(screen) + ")");
    }
}

void open_window(Window_state& window, int width, int height, const char* title) {
    open_drawable_window(window, width, height, title);
    window.width = width;
    window.height = height;
    // No text is typed into the game: keep SDL's text input and input methods off.
    SDL_StopTextInput();
}

void destroy_window(Window_state& window) {
    if (window.renderer != nullptr) {
        SDL_DestroyRenderer(window.renderer);
    }
    if (window.window != nullptr) {
        SDL_DestroyWindow(window.window);
    }
    window = Window_state{};
}

}  // namespace

}  // namespace orvendal_sdl

extern "C" {

void InitWindow(int width, int height, const char* title) {
    orvendal_sdl::Sdl_state& state = orvendal_sdl::sdl_state();
    if (state.window.window != nullptr) {
        return;
    }
    orvendal_sdl::set_hints();
    orvendal_sdl::name_window_class();
    orvendal_sdl::start_video();
    orvendal_sdl::start_input();
    orvendal_sdl::open_window(state.window, width, height, title);
    orvendal_sdl::set_window_icon(state.window.window);
    state.stats = orvendal_sdl::Frame_stats{};
    orvendal_platform::reset_for_new_window();
}

void CloseWindow(void) {
    orvendal_sdl::release_text();
    orvendal_sdl::destroy_window(orvendal_sdl::sdl_state().window);
    // The counts and the last captured frame stay for tests to read after the window is gone.
    orvendal_platform::forget_closed_window();
    SDL_Quit();
}

bool IsWindowReady(void) {
    const orvendal_sdl::Window_state& window = orvendal_sdl::sdl_state().window;
    return window.window != nullptr && window.renderer != nullptr;
}

bool IsWindowFullscreen(void) {
    SDL_Window* window = orvendal_sdl::sdl_state().window.window;
    return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

int GetScreenWidth(void) {
    return orvendal_sdl::sdl_state().window.width;
}

int GetScreenHeight(void) {
    return orvendal_sdl::sdl_state().window.height;
}

int GetCurrentMonitor(void) {
    SDL_Window* window = orvendal_sdl::sdl_state().window.window;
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

}  // extern "C"
