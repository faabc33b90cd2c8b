// The window: the page's canvas, sized by InitWindow. A page without a canvas to draw in is
// told on standard error and the program ends, as a desktop game without a display does.
#include <cstdlib>

#include "draw_record.h"
#include "raylib.h"
#include "web_canvas.h"
#include "web_input.h"
#include "web_state.h"
#include "web_text.h"

namespace orvendal_web {

namespace {

[[noreturn]] void give_up(const char* message) {
    report_error(message);
    std::exit(EXIT_FAILURE);
}

void forget_window(Backend& state) {
    state.window = Window_state{};
    orvendal_draw::recorded_calls().clear();
    state.frames.presented.clear();
    state.frames.must_present = true;
}

}  // namespace

}  // namespace orvendal_web

extern "C" {

// Waits, the page running meanwhile, until the font has loaded.
void InitWindow(int width, int height, const char* title) {
    orvendal_web::Backend& state = orvendal_web::backend();
    if (state.window.open) {
        return;
    }
    const orvendal_web::Canvas_opened opened = orvendal_web::open_canvas(width, height);
    if (opened == orvendal_web::Canvas_opened::NO_CANVAS) {
        orvendal_web::give_up("no canvas to draw in: the page needs a <canvas id=\"canvas\">");
    }
    if (opened == orvendal_web::Canvas_opened::WITHOUT_FONT) {
        orvendal_web::report_error(
            "text cannot be drawn: the font DejaVuSans.ttf did not load from beside the page");
    }
    orvendal_web::set_page_title(title);
    state.window.open = true;
    state.window.text_ready = opened == orvendal_web::Canvas_opened::READY;
    state.window.width = width;
    state.window.height = height;
    state.frames = orvendal_web::Frame_state{};
    state.input = orvendal_web::Input_state{};
    state.pacing.started = false;
    orvendal_web::start_input();
}

void CloseWindow(void) {
    orvendal_web::Backend& state = orvendal_web::backend();
    orvendal_web::stop_input();
    orvendal_web::release_text();
    orvendal_web::close_canvas();
    orvendal_web::forget_window(state);
}

bool IsWindowReady(void) {
    return orvendal_web::backend().window.open;
}

bool IsWindowFullscreen(void) {
    return orvendal_web::backend().window.open && orvendal_web::canvas_fullscreen();
}

int GetScreenWidth(void) {
    return orvendal_web::backend().window.width;
}

int GetScreenHeight(void) {
    return orvendal_web::backend().window.height;
}

int GetCurrentMonitor(void) {
    return 0;
}

int GetMonitorWidth(int monitor) {
    return monitor == 0 ? orvendal_web::page_screen_width() : 0;
}

int GetMonitorHeight(int monitor) {
    return monitor == 0 ? orvendal_web::page_screen_height() : 0;
}

// Our back end writes nothing to standard output at any level.
// The parameter keeps raylib's name, as declared in raylib.h.
// NOLINTNEXTLINE(readability-identifier-naming)
void SetTraceLogLevel(int logLevel) {
    orvendal_web::backend().trace_log.level = logLevel;
}

// Kept, though our back end has no message to hand it.
void SetTraceLogCallback(TraceLogCallback callback) {
    orvendal_web::backend().trace_log.callback = callback;
}

}  // extern "C"
