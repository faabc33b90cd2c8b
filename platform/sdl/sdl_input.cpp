// Input: presses are read from SDL's events, so a key or button that goes down and up
// within one frame is still seen; a window-manager close request waits until asked for.
#include "sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

#include "raylib.h"
#include "sdl_keys.h"
#include "sdl_state.h"

namespace orvendal_sdl {

namespace {

bool key_slot(int key) {
    return key > KEY_NULL && key < KEY_SLOTS;
}

bool button_slot(int button) {
    return button >= 0 && button < MOUSE_SLOTS;
}

bool key_pressed(const Input_state& input, int key) {
    return key_slot(key) && input.keys_pressed[static_cast<std::size_t>(key)];
}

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

void take_key_down(Input_state& input, const SDL_KeyboardEvent& key) {
    if (key.repeat != 0) {
        return;
    }
    int code = raylib_key_from_scancode(key.keysym.scancode);
    if (key_slot(code)) {
        input.keys_pressed[static_cast<std::size_t>(code)] = true;
    }
}

bool any_button_pressed(const Input_state& input) {
    return std::find(input.buttons_pressed.begin(), input.buttons_pressed.end(), true) !=
           input.buttons_pressed.end();
}

// A click is looked at where it went down, even when the mouse moved on within the frame.
void move_mouse(Input_state& input, int x, int y) {
    input.pointer = {static_cast<float>(x), static_cast<float>(y)};
    if (!any_button_pressed(input)) {
        input.mouse = input.pointer;
    }
}

void take_button_down(Input_state& input, const SDL_MouseButtonEvent& button) {
    move_mouse(input, button.x, button.y);
    int code = raylib_button(button.button);
    if (button_slot(code)) {
        input.buttons_pressed[static_cast<std::size_t>(code)] = true;
    }
}

void take_window_event(Backend& state, const SDL_WindowEvent& window) {
    if (window.event == SDL_WINDOWEVENT_CLOSE) {
        state.input.close_pending = true;
    } else if (window_lost_contents(window.event)) {
        state.frames.must_present = true;
    }
}

void take_event(Backend& state, const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            take_key_down(state.input, event.key);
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

void forget_presses() {
    Input_state& input = backend().input;
    input.keys_pressed.fill(false);
    input.buttons_pressed.fill(false);
    input.mouse = input.pointer;
}

// Every key or button that went down since the last frame ended is pressed in the next
// frame, all of them together, so the game's own order of looking decides among them; none
// is kept for a later frame. The whole queue is taken in at once, however long a burst of
// keys made it.
void take_input_events() {
    forget_presses();
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    Backend& state = backend();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        take_event(state, event);
    }
}

}  // namespace orvendal_sdl

extern "C" {

bool IsKeyPressed(int key) {
    return orvendal_sdl::key_pressed(orvendal_sdl::backend().input, key);
}

bool IsMouseButtonPressed(int button) {
    return orvendal_sdl::button_slot(button) &&
           orvendal_sdl::backend().input.buttons_pressed[static_cast<std::size_t>(button)];
}

Vector2 GetMousePosition(void) {
    return orvendal_sdl::backend().input.mouse;
}

void SetExitKey(int key) {
    orvendal_sdl::backend().input.exit_key = key;
}

// The exit key (Escape unless SetExitKey chose another, or none with KEY_NULL) counts in the
// frame after it went down; a close request from the window manager is kept until this asks
// for it, however many frames that takes.
bool WindowShouldClose(void) {
    orvendal_sdl::Input_state& input = orvendal_sdl::backend().input;
    if (input.close_pending) {
        input.close_pending = false;
        return true;
    }
    return orvendal_sdl::key_pressed(input, input.exit_key);
}

}  // extern "C"
