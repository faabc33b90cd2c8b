// The TrueType file of the game's only font, assembled into the executable at build time.
#ifndef ORVENDAL_SDL_FONT_DATA_H
#define ORVENDAL_SDL_FONT_DATA_H

#include "sdl_embedded.h"

namespace orvendal_sdl {

Embedded_bytes embedded_font();

}  // namespace orvendal_sdl

#endif  // ORVENDAL_SDL_FONT_DATA_H
