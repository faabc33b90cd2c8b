// The TrueType file of the game's only font, assembled into the executable at build time.
#ifndef ORVENDAL_SDL_FONT_DATA_H
#define ORVENDAL_SDL_FONT_DATA_H

#include <cstddef>

namespace orvendal_sdl {

struct Font_bytes {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

Font_bytes embedded_font();

}  // namespace orvendal_sdl

#endif  // ORVENDAL_SDL_FONT_DATA_H
