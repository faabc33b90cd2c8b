// The translation of SDL's keys into raylib's key codes.
#ifndef ORVENDAL_SDL_KEYS_H
#define ORVENDAL_SDL_KEYS_H

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <array>

namespace orvendal_sdl {

// raylib's key code for an SDL scancode by the key's place on a US keyboard, KEY_NULL for keys
// the game cannot name.
int raylib_key_from_scancode(int scancode);

// What each key types on the player's layout, as SDL's keymap says (SDL_GetKeyFromScancode).
using Keymap = std::array<SDL_Keycode, SDL_NUM_SCANCODES>;
// raylib's key code of each key on that layout.
using Key_table = std::array<int, SDL_NUM_SCANCODES>;

// The layout SDL reads now: from the X server or the compositor, US QWERTY without them.
Keymap current_keymap();

// The letter keys, KEY_A to KEY_Z, are the keys that type those letters; a letter that no key of
// the layout types is the key at its place on a US keyboard, unless that key types a letter of
// its own. A key at a letter's place that types no letter while another key types that letter
// has no code. Every other key (the number row, the arrows, Enter, the keypad) goes by place.
Key_table key_table(const Keymap& keymap);

}  // namespace orvendal_sdl

#endif  // ORVENDAL_SDL_KEYS_H
