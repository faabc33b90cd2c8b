// Before and while raylib opens its window. raylib 5.5's desktop build draws through GLFW on
// X11 with OpenGL, and when GLFW cannot start or cannot make the window, InitWindow goes on
// without a window or a GL context and crashes. So:
// - the X server that DISPLAY names must accept a connection and offer GLX, or the program
//   says what failed (no server, a refusal and the server's reason, no such screen, no GLX) in
//   one line on standard error, and ends with status 1;
// - that connection stays open until raylib's window is up: an X server started without
//   -noreset resets when its last client leaves, and a GLFW that connects during the reset
//   fails;
// - while InitWindow runs, raylib's log is watched: an error that GLFW reports before the
//   window is ready, or a fatal message, means raylib is about to crash, and the program says
//   so in one line and ends with status 1 instead.
#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "error_line.h"
#include "raylib.h"

extern "C" {
// raylib's functions, under the names the linker's --wrap gives them.
// NOLINTBEGIN(bugprone-reserved-identifier,readability-identifier-naming)
void __real_InitWindow(int width, int height, const char* title);
void __wrap_InitWindow(int width, int height, const char* title);
void __real_SetTraceLogCallback(TraceLogCallback callback);
void __wrap_SetTraceLogCallback(TraceLogCallback callback);
void __real_SetTraceLogLevel(int logLevel);
void __wrap_SetTraceLogLevel(int logLevel);
// NOLINTEND(bugprone-reserved-identifier,readability-identifier-naming)
}

namespace {

using orvendal_platform::give_up;

// How much of a text from outside is quoted in a message: a value from the environment, which
// a reader checks at a glance, and a reason given by the X server or GLFW, which is read whole
// when it is not absurdly long. A longer one is cut, and its length told.
constexpr std::size_t QUOTED_SETTING_BYTES = 60;
constexpr std::size_t QUOTED_REASON_BYTES = 160;

// A text from outside, fit for one line of a message: control characters become spaces, the
// spaces at its ends go, and it is cut to at most limit bytes, never inside a UTF-8 character.
std::string readable(const std::string& text, std::size_t limit) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    const std::string trimmed =
        first == std::string::npos ? "" : text.substr(first, last - first + 1);
    std::size_t length = trimmed.size();
    if (length > limit) {
        length = limit;
        while (length > 0 && (static_cast<unsigned char>(trimmed[length]) & 0xC0U) == 0x80U) {
            --length;
        }
    }
    std::string shown = trimmed.substr(0, length);
    for (char& c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20U || byte == 0x7FU) {
            c = ' ';
        }
    }
    if (length < trimmed.size()) {
        shown += "... (" + std::to_string(trimmed.size()) + " bytes)";
    }
    return shown;
}

// libxcb writes an X server's reason for refusing a connection ("Authorization required, ...")
// on standard error itself: it is caught here, to be told in the game's own line.
xcb_connection_t* connect_catching_refusal(const char* name, int& screen, std::string& reason) {
    const int saved_error = dup(STDERR_FILENO);
    int caught[2];
    if (saved_error < 0 || pipe2(caught, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (saved_error >= 0) {
            close(saved_error);
        }
        return xcb_connect(name, &screen);
    }
    std::fflush(stderr);
    dup2(caught[1], STDERR_FILENO);
    close(caught[1]);
    xcb_connection_t* connection = xcb_connect(name, &screen);
    dup2(saved_error, STDERR_FILENO);
    close(saved_error);
    char buffer[512];
    ssize_t got = 0;
    while ((got = read(caught[0], buffer, sizeof buffer)) > 0) {
        reason.append(buffer, static_cast<std::size_t>(got));
    }
    close(caught[0]);
    return connection;
}

// Why no connection to DISPLAY's X server could be made, by libxcb's error.
std::string connection_problem(int error, const std::string& display, int screen,
                               const std::string& reason) {
    const std::string at = "DISPLAY=" + display;
    switch (error) {
        case XCB_CONN_CLOSED_PARSE_ERR:
            return "no display could be opened: " + at +
                   " is not the name of a display (such as :0, or host:0.1)";
        case XCB_CONN_CLOSED_INVALID_SCREEN:
            return "no display could be opened: the X server at " + at + " has no screen " +
                   std::to_string(screen);
        case XCB_CONN_ERROR:
            if (!reason.empty()) {
                return "no display could be opened: the X server at " + at +
                       " refused the connection: " + readable(reason, QUOTED_REASON_BYTES);
            }
            return "no display could be opened: no X server answers at " + at;
        default:
            return "no display could be opened: the connection to the X server at " + at +
                   " failed (libxcb's error " + std::to_string(error) + ")";
    }
}

bool offers_glx(xcb_connection_t* connection) {
    const std::string name = "GLX";
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
        connection,
        xcb_query_extension(connection, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
    const bool present = reply != nullptr && reply->present != 0;
    std::free(reply);
    return present;
}

// What the game asked of raylib's log, kept here while the log is watched.
TraceLogCallback game_log = nullptr;  // none: raylib prints the messages itself
int game_log_level = LOG_INFO;        // raylib's own default
bool watching = false;
// The check's connection, and DISPLAY as messages quote it.
xcb_connection_t* held_connection = nullptr;
std::string checked_display;

// The check's connection to DISPLAY's X server, kept open until raylib's window is up; the
// program gives up when there is none or the server offers no OpenGL.
xcb_connection_t* checked_connection() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || name[0] == '\0') {
        give_up(
            "no display could be opened (DISPLAY is not set; this build of the game needs a "
            "running X11 session)");
    }
    checked_display = readable(name, QUOTED_SETTING_BYTES);
    int screen = 0;
    std::string reason;
    xcb_connection_t* connection = connect_catching_refusal(name, screen, reason);
    const int error = xcb_connection_has_error(connection);
    if (error != 0) {
        xcb_disconnect(connection);
        give_up(connection_problem(error, checked_display, screen, reason));
    }
    if (!offers_glx(connection)) {
        xcb_disconnect(connection);
        give_up("cannot draw in the window: the X server at DISPLAY=" + checked_display +
                " offers no OpenGL (its GLX extension is missing)");
    }
    return connection;
}

// GLFW reports this one and goes on, without RandR.
const char* const HARMLESS_GLFW_ERROR = "X11: Failed to query RandR version";

// raylib writes GLFW's errors as "GLFW: Error: <code> Description: <what>"; empty when the
// message is not one.
std::string glfw_error(const std::string& message) {
    const std::string start = "GLFW: Error: ";
    const std::string description = "Description: ";
    if (message.rfind(start, 0) != 0) {
        return "";
    }
    const std::size_t at = message.find(description);
    return at == std::string::npos ? message.substr(start.size())
                                   : message.substr(at + description.size());
}

// Whether raylib cannot make its window: raylib 5.5 then goes on to crash (in
// GetCurrentMonitor without a window, in rlglInit without OpenGL) and logs nothing more.
bool window_cannot_open(int log_level, const std::string& message) {
    if (log_level == LOG_FATAL) {
        return true;
    }
    if (IsWindowReady()) {
        return false;
    }
    const std::string error = glfw_error(message);
    if (!error.empty()) {
        return error != HARMLESS_GLFW_ERROR;
    }
    return message.rfind("GLFW: Failed to", 0) == 0 || message.rfind("PLATFORM: Failed to", 0) == 0;
}

// The message as the game asked for it: to its callback, else printed as raylib prints it.
void pass_on(int log_level, const char* text, va_list args, const std::string& message) {
    if (log_level < game_log_level) {
        return;
    }
    if (game_log != nullptr) {
        game_log(log_level, text, args);
        return;
    }
    static const char* const level_prefixes[] = {
        "", "TRACE: ", "DEBUG: ", "INFO: ", "WARNING: ", "ERROR: ", "FATAL: "};
    const bool named = log_level > LOG_ALL && log_level < LOG_NONE;
    std::printf("%s%s\n", named ? level_prefixes[log_level] : "", message.c_str());
}

void watch_window_opening(int log_level, const char* text, va_list args) {
    char buffer[1024];
    va_list reading;
    va_copy(reading, args);
    std::vsnprintf(buffer, sizeof buffer, text, reading);
    va_end(reading);
    const std::string message = buffer;
    if (window_cannot_open(log_level, message)) {
        const std::string error = glfw_error(message);
        xcb_disconnect(held_connection);
        held_connection = nullptr;
        give_up("raylib could not open its window on DISPLAY=" + checked_display + ": " +
                readable(error.empty() ? message : error, QUOTED_REASON_BYTES));
    }
    pass_on(log_level, text, args, message);
}

// The warnings and worse come to the watch, whatever level the game chose; it passes on what
// the game asked for.
void start_watching() {
    watching = true;
    __real_SetTraceLogLevel(game_log_level < LOG_WARNING ? game_log_level : LOG_WARNING);
    __real_SetTraceLogCallback(watch_window_opening);
}

void stop_watching() {
    watching = false;
    __real_SetTraceLogLevel(game_log_level);
    __real_SetTraceLogCallback(game_log);
}

}  // namespace

// The parameters keep raylib's names (NOLINT: raylib's API).
// NOLINTBEGIN(bugprone-reserved-identifier,readability-identifier-naming)
void __wrap_InitWindow(int width, int height, const char* title) {
    held_connection = checked_connection();
    start_watching();
    __real_InitWindow(width, height, title);
    stop_watching();
    xcb_disconnect(held_connection);
    held_connection = nullptr;
}

void __wrap_SetTraceLogCallback(TraceLogCallback callback) {
    game_log = callback;
    if (!watching) {
        __real_SetTraceLogCallback(callback);
    }
}

void __wrap_SetTraceLogLevel(int logLevel) {
    game_log_level = logLevel;
    if (!watching) {
        __real_SetTraceLogLevel(logLevel);
    }
}
// NOLINTEND(bugprone-reserved-identifier,readability-identifier-naming)
