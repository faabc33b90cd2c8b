// The window: the page's canvas, sized by InitWindow. A page without a canvas to draw in is
// told on standard error and the program ends, as a desktop game without a display does.

#include "backend_record.h"
#include "raylib.h"
#include "web_canvas.h"
#include "web_input.h"
#include "web_state.h"
#include "web_text.h"

namespace orvendal_web {}  // namespace orvendal_web

extern "C" {

// Waits, the page running meanwhile, until the font has loaded.
void InitWindow(int width, int height, const char* title) {
    orvendal_web::Web_state& state = orvendal_web::web_state();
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
    state.events = orvendal_web::Event_state{};
    orvendal_platform::reset_for_new_window();
    orvendal_web::start_input();
}

void CloseWindow(void) {
    orvendal_web::stop_input();
    orvendal_web::release_text();
    orvendal_web::close_canvas();
    orvendal_web::web_state().window = orvendal_web::Window_state{};
    orvendal_platform::forget_closed_window();
}

bool IsWindowReady(void) {
    return orvendal_web::web_state().window.open;
}

bool IsWindowFullscreen(void) {
    return orvendal_web::web_state().window.open && orvendal_web::canvas_fullscreen();
}

int GetScreenWidth(void) {
    return orvendal_web::web_state().window.width;
}

int GetScreenHeight(void) {
    return orvendal_web::web_state().window.height;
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

}  // extern "C"
