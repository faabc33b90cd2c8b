// The presses of one frame as every back end keeps them for IsKeyPressed, IsMouseButtonPressed
// and GetMousePosition: each key and button that went down, and where the mouse is looked at.
#ifndef ORVENDAL_PRESSES_H
#define ORVENDAL_PRESSES_H

#include <array>

#include "raylib.h"

namespace orvendal_input {

// One slot per raylib key code below this: the highest the game can name is KEY_KB_MENU (348).
constexpr int KEY_SLOTS = 512;
constexpr int MOUSE_SLOTS = MOUSE_BUTTON_BACK + 1;

// A flag for each key code.
using Key_flags = std::array<bool, KEY_SLOTS>;

struct Presses {
    Key_flags keys{};
    std::array<bool, MOUSE_SLOTS> buttons{};
    Vector2 mouse{};   // where the first click went down, else where the mouse is
    Key_flags down{};  // keys held at some time in the frame: at its start, or gone down since
};

// No press yet, the mouse looked at where the pointer is, the keys held down now down.
Presses no_presses(Vector2 pointer, const Key_flags& held = {});

// Whether the key, or button, has a slot: KEY_NULL and codes out of range have none.
bool key_slot(int key);
bool button_slot(int button);

// False for a code without a slot.
bool key_pressed(const Presses& presses, int key);
bool key_down(const Presses& presses, int key);
bool button_pressed(const Presses& presses, int button);

// Marks the key, or button, pressed; a code without a slot is let go.
void press_key(Presses& presses, int key);
void press_button(Presses& presses, int button);

// A key went down (a repeat, or a key held since before the window had the focus, too): it is
// held from now on, and down in the frame being gathered. A code without a slot is let go.
void hold_key(Key_flags& held, Presses& presses, int key);
// A key came up: no longer held, though still down in the frame being gathered.
void release_key(Key_flags& held, int key);

// A click is looked at where it went down, even when the mouse moved on within the frame: the
// mouse follows the pointer only while no button is pressed.
void follow_pointer(Presses& presses, Vector2 pointer);

}  // namespace orvendal_input

#endif  // ORVENDAL_PRESSES_H
