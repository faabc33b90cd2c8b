// Input: the page's events are gathered while the game sleeps, so a key or button that goes
// down and up within one frame is still seen; the next EndDrawing hands them all to the game.
#include "web_input.h"

#include <emscripten/html5.h>

#include "backend_record.h"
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

void move_mouse(const EmscriptenMouseEvent& event) {
    Vector2& pointer = backend().input.pointer;
    pointer = game_point(event.targetX, event.targetY);
    orvendal_input::follow_pointer(web_state().events.arriving, pointer);
}

// Every event of the canvas's is news for a game that waits for one.
void note_event() {
    web_state().events.event_arrived = true;
    wake_from_event_wait();
}

EM_BOOL on_key_down(int /*type*/, const EmscriptenKeyboardEvent* event, void* /*data*/) {
    note_event();
    const int key = raylib_key_from_event(event->key, event->code);
    orvendal_input::hold_key(backend().input.held, web_state().events.arriving, key);
    if (event->repeat == 0) {
        orvendal_input::press_key(web_state().events.arriving, key);
    }
    const bool shortcut = event->ctrlKey != 0 || event->altKey != 0 || event->metaKey != 0;
    return taken_from_page(key, shortcut) ? EM_TRUE : EM_FALSE;
}

// The page keeps its default: the canvas takes the focus.
EM_BOOL on_mouse_down(int /*type*/, const EmscriptenMouseEvent* event, void* /*data*/) {
    note_event();
    move_mouse(*event);
    orvendal_input::press_button(web_state().events.arriving, raylib_button(event->button));
    return EM_FALSE;
}

EM_BOOL on_mouse_move(int /*type*/, const EmscriptenMouseEvent* event, void* /*data*/) {
    note_event();
    move_mouse(*event);
    return EM_FALSE;
}

// A key or button going up is no press, but it is an event that ends a wait.
EM_BOOL on_key_up(int /*type*/, const EmscriptenKeyboardEvent* event, void* /*data*/) {
    note_event();
    orvendal_input::release_key(backend().input.held,
                                raylib_key_from_event(event->key, event->code));
    return EM_FALSE;
}

// Keys that come up while another part of the page has the keyboard send the canvas no key-up.
EM_BOOL on_blur(int /*type*/, const EmscriptenFocusEvent* /*event*/, void* /*data*/) {
    backend().input.held = {};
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
    emscripten_set_blur_callback(CANVAS, nullptr, EM_FALSE, on_blur);
}

void stop_input() {
    emscripten_html5_remove_all_event_listeners();
    web_state().events = Event_state{};
}

void take_input() {
    orvendal_platform::Input_state& input = backend().input;
    Event_state& events = web_state().events;
    input.frame = events.arriving;
    events.arriving = orvendal_input::no_presses(input.pointer, input.held);
    events.event_arrived = false;
}

bool input_arrived() {
    return web_state().events.event_arrived;
}

}  // namespace orvendal_web
