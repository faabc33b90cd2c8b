/*
 * Rounds sizes to whole steps and coordinates to whole pixels; steps and code point together make
 * a glyph's cache key.
 */
#include "text_layout.h"

#include <cmath>

namespace orvendal_draw {

int size_in_steps(float size) {
    long steps = std::lround(static_cast<double>(size) * SIZE_STEPS_PER_PIXEL);
    return steps < 1 ? 1 : static_cast<int>(steps);
}

double size_of_steps(int steps) {
    return steps / static_cast<double>(SIZE_STEPS_PER_PIXEL);
}

std::uint64_t glyph_key(int codepoint, int size_steps) {
    // Widened before the shift, which 32 bits could not hold: 'A' at 10 pixels puts 640 in the
    // upper half, 65 in the lower.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(size_steps)) << 32) |
           static_cast<std::uint32_t>(codepoint);
}

bool blank(int codepoint) {
    return codepoint == ' ' || codepoint == '\t';
}

int nearest_pixel(float coordinate) {
    // Floor, since a cast alone cuts towards zero: -0.7 gives -1, not 0.
    return static_cast<int>(std::floor(coordinate + 0.5f));
}

Font embedded_font_handle() {
    Font font{};
    font.baseSize = DEFAULT_FONT_SIZE;
    font.glyphCount = 95;  // at least printable ASCII; any code point the font has is drawn
    font.texture.id = 1;   // non-zero: a loaded font
    font.texture.mipmaps = 1;
    return font;
}

}  // namespace orvendal_draw
