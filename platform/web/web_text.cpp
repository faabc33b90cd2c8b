// Text with the embedded DejaVu Sans: a font size is a line height in pixels, as in raylib.
// Each glyph's advance is measured once per (code point, size), in whole pixels, and both
// MeasureText and the drawing step by it, so a label centred by MeasureText's width is drawn
// centred.
#include "web_text.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "raylib.h"
#include "utf8.h"
#include "web_canvas.h"
#include "web_state.h"

namespace orvendal_web {

namespace {

// raylib's rule for its default font: sizes below 10 count as 10, spacing is size / 10.
constexpr int DEFAULT_FONT_SIZE = 10;
// Extra pixels between lines of a text holding '\n', raylib's default.
constexpr float LINE_GAP = 2.0f;
// Font sizes are told apart to a 64th of a pixel: a size in these steps keys the cache.
constexpr float SIZE_STEPS_PER_PIXEL = 64.0f;

std::unordered_map<std::uint64_t, int>& advances() {
    static std::unordered_map<std::uint64_t, int> cache;
    return cache;
}

int size_in_steps(float size) {
    long steps = std::lround(static_cast<double>(size) * SIZE_STEPS_PER_PIXEL);
    return steps < 1 ? 1 : static_cast<int>(steps);
}

double size_of_steps(int steps) {
    return steps / static_cast<double>(SIZE_STEPS_PER_PIXEL);
}

int advance_of(int codepoint, int size_steps) {
    const std::uint64_t key =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(size_steps)) << 32) |
        static_cast<std::uint32_t>(codepoint);
    auto found = advances().find(key);
    if (found != advances().end()) {
        return found->second;
    }
    int advance = canvas_glyph_advance(codepoint, size_of_steps(size_steps));
    advances().emplace(key, advance);
    return advance;
}

bool blank(int codepoint) {
    return codepoint == ' ' || codepoint == '\t';
}

int nearest_pixel(float coordinate) {
    return static_cast<int>(std::floor(coordinate + 0.5f));
}

// Calls on_glyph(codepoint) for each code point of text but '\n', and on_new_line() for each '\n'.
template <typename On_glyph, typename On_new_line>
void walk_text(const char* text, On_glyph on_glyph, On_new_line on_new_line) {
    std::size_t index = 0;
    while (text[index] != '\0') {
        int codepoint = orvendal_draw::next_codepoint(text, index);
        if (codepoint == '\n') {
            on_new_line();
        } else {
            on_glyph(codepoint);
        }
    }
}

struct Text_extent {
    long widest_line = 0;   // pixels of advance
    long longest_line = 0;  // glyphs
};

Text_extent measure_lines(const char* text, int size_steps) {
    Text_extent extent;
    long width = 0;
    long glyphs = 0;
    walk_text(
        text,
        [&](int codepoint) {
            width += advance_of(codepoint, size_steps);
            ++glyphs;
            extent.widest_line = std::max(extent.widest_line, width);
            extent.longest_line = std::max(extent.longest_line, glyphs);
        },
        [&] {
            width = 0;
            glyphs = 0;
        });
    return extent;
}

// Width as raylib measures its default font: the widest line's advances plus the spacing
// between the glyphs of the longest line, truncated.
int measure_as_default_font(const char* text, int font_size) {
    int size = font_size < DEFAULT_FONT_SIZE ? DEFAULT_FONT_SIZE : font_size;
    int spacing = size / DEFAULT_FONT_SIZE;
    Text_extent extent = measure_lines(text, size_in_steps(static_cast<float>(size)));
    long gaps = extent.longest_line > 0 ? extent.longest_line - 1 : 0;
    return static_cast<int>(extent.widest_line + gaps * spacing);
}

}  // namespace

void draw_text(const orvendal_draw::Draw_call& call) {
    if (!backend().window.text_ready) {
        return;
    }
    const int size_steps = size_in_steps(call.size);
    const double size = size_of_steps(size_steps);
    float pen_x = call.position.x;
    float top = call.position.y;
    walk_text(
        call.text.c_str(),
        [&](int codepoint) {
            if (!blank(codepoint)) {
                fill_canvas_glyph(codepoint, nearest_pixel(pen_x), nearest_pixel(top), size,
                                  call.color);
            }
            pen_x += static_cast<float>(advance_of(codepoint, size_steps)) + call.spacing;
        },
        [&] {
            pen_x = call.position.x;
            top += call.size + LINE_GAP;
        });
}

void release_text() {
    advances().clear();
}

}  // namespace orvendal_web

extern "C" {

// A handle for the one font there is; DrawTextEx draws with it whatever font it is given.
Font GetFontDefault(void) {
    Font font{};
    font.baseSize = orvendal_web::DEFAULT_FONT_SIZE;
    font.glyphCount = 95;  // at least printable ASCII; any code point the font has is drawn
    font.texture.id = 1;   // non-zero: a loaded font
    font.texture.mipmaps = 1;
    return font;
}

// The parameter keeps raylib's name, as declared in raylib.h.
// NOLINTNEXTLINE(readability-identifier-naming)
int MeasureText(const char* text, int fontSize) {
    if (text == nullptr || text[0] == '\0' || !orvendal_web::backend().window.text_ready) {
        return 0;
    }
    return orvendal_web::measure_as_default_font(text, fontSize);
}

}  // extern "C"
