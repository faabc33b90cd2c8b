// The C++ side of web_canvas.js: each operation hands its numbers to the page's script.
#include "web_canvas.h"

#include <emscripten.h>

// clang-format off
EM_ASYNC_JS(int, orvendal_js_open_canvas, (int width, int height), {
    return await orvendalCanvas.open(width, height);
});
EM_JS(void, orvendal_js_close_canvas, (), { orvendalCanvas.close(); });
EM_JS(double, orvendal_js_game_x, (double x), { return orvendalCanvas.gameX(x); });
EM_JS(double, orvendal_js_game_y, (double y), { return orvendalCanvas.gameY(y); });
// The promise's resolve function is stored in orvendalCanvas.wake, and the C++ caller stays
// suspended until something calls it. The browser's event loop keeps running meanwhile, so page
// handlers can still fire and end the wait.
EM_ASYNC_JS(void, orvendal_js_wait_for_event, (), {
    await new Promise(function(wake) { orvendalCanvas.wake = wake; });
});
// The slot is emptied before the call, so one wait is resolved once and a second wake does
// nothing. A wake that comes while nothing waits is not remembered: the next wait still sleeps
// until a later one.
EM_JS(void, orvendal_js_wake, (), {
    var wake = orvendalCanvas.wake;
    orvendalCanvas.wake = null;
    if (wake) wake();
});
EM_JS(void, orvendal_js_clear, (int r, int g, int b, int a), {
    orvendalCanvas.clear(r, g, b, a);
});
EM_JS(void, orvendal_js_fill_rect, (int x, int y, int width, int height, int r, int g, int b,
                                    int a), {
    orvendalCanvas.fillRect(x, y, width, height, r, g, b, a);
});
EM_JS(void, orvendal_js_glyph, (int codepoint, int x, int top, double size, int r, int g, int b,
                                int a), {
    orvendalCanvas.glyph(codepoint, x, top, size, r, g, b, a);
});
// The int return type drops any fraction on the way back to C++: 7.6 would arrive as 7.
EM_JS(int, orvendal_js_advance, (int codepoint, double size), {
    return orvendalCanvas.advance(codepoint, size);
});
EM_JS(void, orvendal_js_frame_drawn, (), { orvendalCanvas.frameDrawn(); });
EM_JS(void, orvendal_js_count_frames, (double presented, double skipped), {
    orvendalCanvas.counted(presented, skipped);
});
// UTF8ToString copies the text out of the program's memory, so title need only live for this call.
EM_JS(void, orvendal_js_set_title, (const char* title), {
    if (typeof document !== 'undefined') document.title = UTF8ToString(title);
});
EM_JS(int, orvendal_js_screen_width, (), {
    return typeof screen !== 'undefined' ? screen.width : 0;
});
EM_JS(int, orvendal_js_screen_height, (), {
    return typeof screen !== 'undefined' ? screen.height : 0;
});
// The null test matters: with no element in fullscreen, document.fullscreenElement is null too,
// and a missing canvas would compare equal to it and count as fullscreen.
EM_JS(int, orvendal_js_fullscreen, (), {
    return typeof document !== 'undefined' && orvendalCanvas.canvas !== null &&
           document.fullscreenElement === orvendalCanvas.canvas ? 1 : 0;
});
// clang-format on

namespace orvendal_web {

// Suspends the caller until the script's promise settles. The number it resolves to is cast
// unchecked, so the script's results and the values of Canvas_opened must be kept in step.
Canvas_opened open_canvas(int width, int height) {
    return static_cast<Canvas_opened>(orvendal_js_open_canvas(width, height));
}

Vector2 game_point(double page_x, double page_y) {
    return {static_cast<float>(orvendal_js_game_x(page_x)),
            static_cast<float>(orvendal_js_game_y(page_y))};
}

void close_canvas() {
    orvendal_js_close_canvas();
}

void clear_canvas(Color color) {
    orvendal_js_clear(color.r, color.g, color.b, color.a);
}

void fill_canvas_rectangle(int x, int y, int width, int height, Color color) {
    orvendal_js_fill_rect(x, y, width, height, color.r, color.g, color.b, color.a);
}

void fill_canvas_glyph(int codepoint, int x, int top, double size, Color color) {
    orvendal_js_glyph(codepoint, x, top, size, color.r, color.g, color.b, color.a);
}

int canvas_glyph_advance(int codepoint, double size) {
    return orvendal_js_advance(codepoint, size);
}

void wait_for_page_event() {
    orvendal_js_wait_for_event();
}

void wake_from_event_wait() {
    orvendal_js_wake();
}

void end_canvas_frame() {
    orvendal_js_frame_drawn();
}

// The counts cross as doubles, the script's own number type, which holds whole numbers exactly up
// to 2^53.
void count_canvas_frames(long long presented, long long skipped) {
    orvendal_js_count_frames(static_cast<double>(presented), static_cast<double>(skipped));
}

void set_page_title(const char* title) {
    orvendal_js_set_title(title != nullptr ? title : "");
}

int page_screen_width() {
    return orvendal_js_screen_width();
}

int page_screen_height() {
    return orvendal_js_screen_height();
}

bool canvas_fullscreen() {
    return orvendal_js_fullscreen() != 0;
}

}  // namespace orvendal_web
