// Laying a text out as raylib does with its default font, for every back end that draws with
// a font of its own: a font size is a line height in pixels, a '\n' starts a new line, and
// MeasureText counts the same advances the drawing steps by, so a label centred by
// MeasureText's width is drawn centred. Where a glyph's advance comes from is the back end's.
#ifndef ORVENDAL_TEXT_LAYOUT_H
#define ORVENDAL_TEXT_LAYOUT_H

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "draw_record.h"
#include "raylib.h"
#include "utf8.h"

namespace orvendal_draw {

// raylib's rule for its default font: sizes below 10 count as 10, spacing is size / 10.
constexpr int DEFAULT_FONT_SIZE = 10;
// Extra pixels between lines of a text holding '\n', raylib's default.
constexpr float LINE_GAP = 2.0f;
// Font sizes are told apart to a 64th of a pixel: a size in these steps keys the caches.
constexpr float SIZE_STEPS_PER_PIXEL = 64.0f;

// The size in steps, at least one.
int size_in_steps(float size);
// The line height in pixels of a size in steps.
double size_of_steps(int steps);
// One key for a glyph of a code point at a size, for the back ends' glyph caches.
std::uint64_t glyph_key(int codepoint, int size_steps);
// A space or a tab: advances the pen, draws nothing.
bool blank(int codepoint);
int nearest_pixel(float coordinate);

// The handle for the one font a back end has; DrawTextEx draws with it whatever font it is
// given (GetFontDefault).
Font embedded_font_handle();

// Calls on_glyph(codepoint) for each code point of text but '\n', and on_new_line() for each '\n'.
template <typename On_glyph, typename On_new_line>
void walk_text(const char* text, On_glyph on_glyph, On_new_line on_new_line) {
    std::size_t index = 0;
    while (text[index] != '\0') {
        int codepoint = next_codepoint(text, index);
        if (codepoint == '\n') {
            on_new_line();
        } else {
            on_glyph(codepoint);
        }
    }
}

// Calls draw_glyph(codepoint, pen_x, top) for each glyph of a text call, where its pen stands,
// and moves the pen on by the advance draw_glyph returns, in pixels, plus the call's spacing.
template <typename Draw_glyph>
void lay_out_text(const Draw_call& call, Draw_glyph draw_glyph) {
    float pen_x = call.position.x;
    float top = call.position.y;
    walk_text(
        call.text.c_str(),
        [&](int codepoint) {
            pen_x += static_cast<float>(draw_glyph(codepoint, pen_x, top)) + call.spacing;
        },
        [&] {
            pen_x = call.position.x;
            top += call.size + LINE_GAP;
        });
}

struct Text_extent {
    long widest_line = 0;   // pixels of advance
    long longest_line = 0;  // glyphs
};

// advance(codepoint) is a glyph's advance in pixels.
template <typename Advance>
Text_extent measure_lines(const char* text, Advance advance) {
    Text_extent extent;
    long width = 0;
    long glyphs = 0;
    walk_text(
        text,
        [&](int codepoint) {
            width += advance(codepoint);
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
// between the glyphs of the longest line, truncated. advance(codepoint, size_steps) is a
// glyph's advance in pixels at that size.
template <typename Advance>
int measure_as_default_font(const char* text, int font_size, Advance advance) {
    const int size = font_size < DEFAULT_FONT_SIZE ? DEFAULT_FONT_SIZE : font_size;
    const int spacing = size / DEFAULT_FONT_SIZE;
    const int size_steps = size_in_steps(static_cast<float>(size));
    const Text_extent extent =
        measure_lines(text, [&](int codepoint) { return advance(codepoint, size_steps); });
    const long gaps = extent.longest_line > 0 ? extent.longest_line - 1 : 0;
    return static_cast<int>(extent.widest_line + gaps * spacing);
}

}  // namespace orvendal_draw

#endif  // ORVENDAL_TEXT_LAYOUT_H
