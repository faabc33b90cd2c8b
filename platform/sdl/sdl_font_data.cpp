// The game's font, assembled into the executable so that nothing is read at run time.
#include "sdl_font_data.h"

#ifndef ORVENDAL_FONT_FILE
#error "ORVENDAL_FONT_FILE must name the TrueType file to embed"
#endif

asm(".pushsection .rodata\n"
    ".balign 16\n"
    ".globl orvendal_font_begin\n"
    "orvendal_font_begin:\n"
    ".incbin \"" ORVENDAL_FONT_FILE
    "\"\n"
    ".globl orvendal_font_end\n"
    "orvendal_font_end:\n"
    ".popsection\n");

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
