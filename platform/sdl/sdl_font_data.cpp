// The game's font, assembled into the executable so that nothing is read at run time.
#include "sdl_font_data.h"

#ifndef ORVENDAL_FONT_FILE
#error "ORVENDAL_FONT_FILE must name the TrueType file to embed"
#endif

ORVENDAL_EMBED_FILE(orvendal_font, ORVENDAL_FONT_FILE);

namespace orvendal_sdl {

Embedded_bytes embedded_font() {
    return embedded_bytes(orvendal_font_begin, orvendal_font_end);
}

}  // namespace orvendal_sdl
