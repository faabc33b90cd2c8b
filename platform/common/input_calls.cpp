// raylib's input calls, the same in our SDL2 and web back ends: they read the presses that the
// back end's take_input made the frame's (backend_record.h).
#include "backend_record.h"
#include "presses.h"
#include "raylib.h"

extern "C" {

bool IsKeyPressed(int key) {
    return orvendal_input::key_pressed(orvendal_platform::backend().input.frame, key);
}

bool IsKeyDown(int key) {
    return orvendal_input::key_down(orvendal_platform::backend().input.frame, key);
}

bool IsMouseButtonPressed(int button) {
    return orvendal_input::button_pressed(orvendal_platform::backend().input.frame, button);
}

Vector2 GetMousePosition(void) {
    return orvendal_platform::backend().input.frame.mouse;
}

void SetExitKey(int key) {
    orvendal_platform::backend().input.exit_key = key;
}

// The exit key (Escape unless SetExitKey chose another, or none with KEY_NULL) counts in the
// frame after it went down; a close request from the window manager is kept until this asks
// for it, however many frames that takes. A page has no close button of its own: closing its
// tab ends the game with the page.
bool WindowShouldClose(void) {
    orvendal_platform::Input_state& input = orvendal_platform::backend().input;
    if (input.close_pending) {
        input.close_pending = false;
        return true;
    }
    return orvendal_input::key_pressed(input.frame, input.exit_key);
}

}  // extern "C"
