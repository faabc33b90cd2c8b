// The game's font, assembled into the executable so that nothing is read at run time.
#include "sdl_font_data.h"

#include "sdl_embedded.h"

#ifndef ORVENDAL_FONT_FILE
#error "ORVENDAL_FONT_FILE must name the TrueType file to embed"
#endif

ORVENDAL_EMBED_FILE(orvendal_font, ORVENDAL_FONT_FILE);

extern "C" const unsigned char orvendal_font_begin[];
extern "C" const unsigned char orvendal_font_end[];

namespace orvendal_sdl {

Font_bytes embedded_font() {
    // The two symbols bound one block of bytes that the assembler lays out, which cppcheck
    // takes for two unrelated arrays.
    // cppcheck-suppress comparePointers
    return {orvendal_font_begin, static_cast<std::size_t>(orvendal_font_end - orvendal_font_begin)};
}

}  // namespace orvendal_sdl
