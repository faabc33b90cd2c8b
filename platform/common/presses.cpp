/*
 * Keeps a frame's presses as flags indexed by raylib's key and button codes. Input events set the
 * flags and the game's queries read them; both go through the slot checks, so a code out of range
 * is dropped or reads as not pressed.
 */
#include "presses.h"

#include <algorithm>
#include <cstddef>

namespace orvendal_input {

Presses no_presses(Vector2 pointer, const Key_flags& held) {
    Presses presses;
    presses.mouse = pointer;
    presses.down = held;
    return presses;
}

// KEY_NULL has no slot, so an exit key of KEY_NULL never counts as pressed.
bool key_slot(int key) {
    return key > KEY_NULL && key < KEY_SLOTS;
}

bool button_slot(int button) {
    return button >= 0 && button < MOUSE_SLOTS;
}

bool key_pressed(const Presses& presses, int key) {
    return key_slot(key) && presses.keys[static_cast<std::size_t>(key)];
}

bool key_down(const Presses& presses, int key) {
    return key_slot(key) && presses.down[static_cast<std::size_t>(key)];
}

bool button_pressed(const Presses& presses, int button) {
    return button_slot(button) && presses.buttons[static_cast<std::size_t>(button)];
}

void press_key(Presses& presses, int key) {
    if (key_slot(key)) {
        presses.keys[static_cast<std::size_t>(key)] = true;
    }
}

void press_button(Presses& presses, int button) {
    if (button_slot(button)) {
        presses.buttons[static_cast<std::size_t>(button)] = true;
    }
}

void hold_key(Key_flags& held, Presses& presses, int key) {
    if (key_slot(key)) {
        held[static_cast<std::size_t>(key)] = true;
        presses.down[static_cast<std::size_t>(key)] = true;
    }
}

// The frame's own down flag stays set: a key that goes down and up within one frame still reads as
// down in it.
void release_key(Key_flags& held, int key) {
    if (key_slot(key)) {
        held[static_cast<std::size_t>(key)] = false;
    }
}

// Once a button is pressed in the frame the position stays put, so the click is read where it
// happened even if the mouse moves on.
void follow_pointer(Presses& presses, Vector2 pointer) {
    const auto& buttons = presses.buttons;
    if (std::find(buttons.begin(), buttons.end(), true) == buttons.end()) {
        presses.mouse = pointer;
    }
}

}  // namespace orvendal_input
