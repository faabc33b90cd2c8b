// Input: the page's events are gathered while the game sleeps, so a key or button that goes
// down and up within one frame is still seen; the next EndDrawing hands them all to the game.
#include "web_input.h"

#include <emscripten/html5.h>

#include "presses.h"
#include "raylib.h"
#include "web_canvas.h"
#include "web_keys.h"
#include "web_state.h"

namespace orvendal_web {

namespace {

// The canvas of the page, which has the id "canvas".
const char* const CANVAS = "#canvas";

// The browser numbers its buttons left, middle, right, back, forward; -1 for any other.
int raylib_button(unsigned short browser_button) {
    switch (browser_button) {
        case 0:
            return MOUSE_BUTTON_LEFT;
        case 1:
            return MOUSE_BUTTON_MIDDLE;
        case 2:
            return MOUSE_BUTTON_RIGHT;
        case 3:
            return MOUSE_BUTTON_SIDE;
        case 4:
            return MOUSE_BUTTON_EXTRA;
        default:
            return -1;
    }
}

void move_mouse(Input_state& input, const EmscriptenMouseEvent& event) {
    input.pointer = game_point(event.targetX, event.targetY);
    orvendal_input::follow_pointer(input.arriving, input.pointer);
}

// Every event of the canvas's is news for a game that waits for one.
void note_event() {
    backend().input.event_arrived = true;
    wake_from_event_wait();
}

EM_BOOL on_key_down(int /*type*/, const EmscriptenKeyboardEvent* event, void* /*data*/) {
    note_event();
    const int key = raylib_key_from_event(event->key, event->code);
    if (event->repeat == 0) {
        orvendal_input::press_key(backend().input.arriving, key);
    }
    const bool shortcut = event->ctrlKey != 0 || event->altKey != 0 || event->metaKey != 0;
    return taken_from_page(key, shortcut) ? EM_TRUE : EM_FALSE;
}

// The page keeps its default: the canvas takes the focus.
EM_BOOL on_mouse_down(int /*type*/, const EmscriptenMouseEvent* event, void* /*data*/) {
    note_event();
    Input_state& input = backend().input;
    move_mouse(input, *event);
    orvendal_input::press_button(input.arriving, raylib_button(event->button));
    return EM_FALSE;
}

EM_BOOL on_mouse_move(int /*type*/, const EmscriptenMouseEvent* event, void* /*data*/) {
    note_event();
    move_mouse(backend().input, *event);
    return EM_FALSE;
}

// A key or button going up is no press, but it is an event that ends a wait.
EM_BOOL on_key_up(int /*type*/, const EmscriptenKeyboardEvent* /*event*/, void* /*data*/) {
    note_event();
    return EM_FALSE;
}

EM_BOOL on_mouse_up(int /*type*/, const EmscriptenMouseEvent* /*event*/, void* /*data*/) {
    note_event();
    return EM_FALSE;
}

}  // namespace

void start_input() {
    emscripten_set_keydown_callback(CANVAS, nullptr, EM_FALSE, on_key_down);
    emscripten_set_mousedown_callback(CANVAS, nullptr, EM_FALSE, on_mouse_down);
    emscripten_set_mousemove_callback(CANVAS, nullptr, EM_FALSE, on_mouse_move);
    emscripten_set_keyup_callback(CANVAS, nullptr, EM_FALSE, on_key_up);
    emscripten_set_mouseup_callback(CANVAS, nullptr, EM_FALSE, on_mouse_up);
}

void stop_input() {
    emscripten_html5_remove_all_event_listeners();
    Input_state& input = backend().input;
    input.frame = Presses{};
    input.arriving = Presses{};
}

// Every key or button that went down since the last frame ended is pressed in the next
// frame, all of them together, so the game's own order of looking decides among them; none
// is kept for a later frame.
void take_input() {
    Input_state& input = backend().input;
    input.frame = input.arriving;
    input.arriving = orvendal_input::no_presses(input.pointer);
    input.event_arrived = false;
}

bool input_arrived() {
    return backend().input.event_arrived;
}

}  // namespace orvendal_web

extern "C" {

bool IsKeyPressed(int key) {
    return orvendal_input::key_pressed(orvendal_web::backend().input.frame, key);
}

bool IsMouseButtonPressed(int button) {
    return orvendal_input::button_pressed(orvendal_web::backend().input.frame, button);
}

Vector2 GetMousePosition(void) {
    return orvendal_web::backend().input.frame.mouse;
}

void SetExitKey(int key) {
    orvendal_web::backend().input.exit_key = key;
}

// The exit key (Escape unless SetExitKey chose another, or none with KEY_NULL) counts in the
// frame after it went down. A page has no close button of its own: closing its tab ends the
// game with the page.
bool WindowShouldClose(void) {
    const orvendal_web::Input_state& input = orvendal_web::backend().input;
    return orvendal_input::key_pressed(input.frame, input.exit_key);
}

}  // extern "C"
