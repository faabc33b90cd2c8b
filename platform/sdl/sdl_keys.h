// The translation of SDL's keys into raylib's key codes.
#ifndef ORVENDAL_SDL_KEYS_H
#define ORVENDAL_SDL_KEYS_H

namespace orvendal_sdl {

// raylib's key code for an SDL scancode, KEY_NULL for keys the game cannot name.
int raylib_key_from_scancode(int scancode);

}  // namespace orvendal_sdl

#endif  // ORVENDAL_SDL_KEYS_H
