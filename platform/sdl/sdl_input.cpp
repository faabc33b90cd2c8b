// Input: presses are read from SDL's events, so a key or button that goes down and up
// within one frame is still seen; a key held since before the window got the focus is not
// pressed; a window-manager close request waits until asked for.
#include "sdl_input.h"

#include <SDL.h>

#include <cstddef>

#include "backend_record.h"
#include "presses.h"
#include "raylib.h"
#include "sdl_keys.h"
#include "sdl_state.h"
#include "sdl_x11_keys.h"

namespace orvendal_sdl {

namespace {

// -1 for a button raylib has no name for.
int raylib_button(Uint8 sdl_button) {
    switch (sdl_button) {
        case SDL_BUTTON_LEFT:
            return MOUSE_BUTTON_LEFT;
        case SDL_BUTTON_RIGHT:
            return MOUSE_BUTTON_RIGHT;
        case SDL_BUTTON_MIDDLE:
            return MOUSE_BUTTON_MIDDLE;
        case SDL_BUTTON_X1:
            return MOUSE_BUTTON_SIDE;
        case SDL_BUTTON_X2:
            return MOUSE_BUTTON_EXTRA;
        default:
            return -1;
    }
}

bool window_lost_contents(Uint8 window_event) {
    switch (window_event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            return true;
        default:
            return false;
    }
}

using orvendal_platform::Input_state;

int raylib_key(const Key_table& keys, const SDL_KeyboardEvent& key) {
    const auto scancode = static_cast<std::size_t>(key.keysym.scancode);
    return scancode < keys.size() ? keys[scancode] : KEY_NULL;
}

// A press is a key going down in the game's window: neither one of SDL's repeats nor one of
// the X server's repeats of a key held since before the window got the focus. Either way the
// key is held.
void take_key_down(Input_state& input, const Key_table& keys, const SDL_KeyboardEvent& key,
                   bool held_from_before) {
    const int code = raylib_key(keys, key);
    orvendal_input::hold_key(input.held, input.frame, code);
    if (key.repeat != 0 || held_from_before) {
        return;
    }
    orvendal_input::press_key(input.frame, code);
}

void move_mouse(Input_state& input, int x, int y) {
    input.pointer = {static_cast<float>(x), static_cast<float>(y)};
    orvendal_input::follow_pointer(input.frame, input.pointer);
}

void take_button_down(Input_state& input, const SDL_MouseButtonEvent& button) {
    move_mouse(input, button.x, button.y);
    orvendal_input::press_button(input.frame, raylib_button(button.button));
}

void take_window_event(orvendal_platform::Backend& state, const SDL_WindowEvent& window) {
    if (window.event == SDL_WINDOWEVENT_CLOSE) {
        state.input.close_pending = true;
    } else if (window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys that come up in another window send the game no key-up.
        state.input.held = {};
    } else if (window_lost_contents(window.event)) {
        state.frames.must_present = true;
    }
}

bool x_keycode(unsigned keycode) {
    return keycode < static_cast<unsigned>(X_KEYCODES);
}

// The X events behind SDL's own: the keys held when the focus came, and the key of the press
// that SDL turns into the key-down event right after it.
void take_x11_event(Event_state& events, const SDL_SysWMmsg* message) {
    const X11_key_event x11 = x11_key_event(message);
    switch (x11.news) {
        case X11_key_news::KEYS_DOWN:
            events.held_from_before_focus = x11.keys_down;
            break;
        case X11_key_news::KEY_PRESS:
            events.next_key_down_held_from_before =
                x_keycode(x11.keycode) && events.held_from_before_focus[x11.keycode];
            break;
        case X11_key_news::KEY_RELEASE:
            if (x_keycode(x11.keycode)) {
                events.held_from_before_focus[x11.keycode] = false;
            }
            break;
        default:
            break;
    }
}

void take_event(orvendal_platform::Backend& state, Event_state& events, const SDL_Event& event) {
    // Only the event right after an X press is that press's key-down.
    const bool held_from_before = events.next_key_down_held_from_before;
    events.next_key_down_held_from_before = false;
    switch (event.type) {
        case SDL_KEYDOWN:
            take_key_down(state.input, events.keys, event.key, held_from_before);
            break;
        case SDL_KEYUP:
            orvendal_input::release_key(state.input.held, raylib_key(events.keys, event.key));
            break;
        case SDL_SYSWMEVENT:
            take_x11_event(events, event.syswm.msg);
            break;
        case SDL_KEYMAPCHANGED:
            events.keys = key_table(current_keymap());
            break;
        case SDL_MOUSEBUTTONDOWN:
            take_button_down(state.input, event.button);
            break;
        case SDL_MOUSEMOTION:
            move_mouse(state.input, event.motion.x, event.motion.y);
            break;
        case SDL_QUIT:
            state.input.close_pending = true;
            break;
        case SDL_WINDOWEVENT:
            take_window_event(state, event.window);
            break;
        default:
            break;
    }
}

}  // namespace

void start_input() {
    Event_state& events = sdl_state().events;
    events = Event_state{};
    events.keys = key_table(current_keymap());
    // The X events themselves, for the keys that were down when the window got the focus.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

// The whole queue is taken in at once, however long a burst of keys made it.
void take_input() {
    orvendal_platform::Backend& state = backend();
    state.input.frame = orvendal_input::no_presses(state.input.pointer, state.input.held);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    Event_state& events = sdl_state().events;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        take_event(state, events, event);
    }
}

}  // namespace orvendal_sdl
