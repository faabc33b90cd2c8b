// Text with the embedded DejaVu Sans: a font size is a line height in pixels, as in raylib.
// Each glyph's advance is measured once per (code point, size), in whole pixels, and both
// MeasureText and the drawing step by it, so a label centred by MeasureText's width is drawn
// centred.
#include "web_text.h"

#include <cstdint>
#include <unordered_map>

#include "raylib.h"
#include "text_layout.h"
#include "web_canvas.h"
#include "web_state.h"

namespace orvendal_web {

namespace {

using orvendal_draw::size_in_steps;
using orvendal_draw::size_of_steps;

std::unordered_map<std::uint64_t, int>& advances() {
    static std::unordered_map<std::uint64_t, int> cache;
    return cache;
}

int advance_of(int codepoint, int size_steps) {
    const std::uint64_t key = orvendal_draw::glyph_key(codepoint, size_steps);
    auto found = advances().find(key);
    if (found != advances().end()) {
        return found->second;
    }
    int advance = canvas_glyph_advance(codepoint, size_of_steps(size_steps));
    advances().emplace(key, advance);
    return advance;
}

}  // namespace

void draw_text(const orvendal_draw::Draw_call& call) {
    if (!web_state().window.text_ready) {
        return;
    }
    const int size_steps = size_in_steps(call.size);
    const double size = size_of_steps(size_steps);
    orvendal_draw::lay_out_text(call, [&](int codepoint, float pen_x, float top) {
        if (!orvendal_draw::blank(codepoint)) {
            fill_canvas_glyph(codepoint, orvendal_draw::nearest_pixel(pen_x),
                              orvendal_draw::nearest_pixel(top), size, call.color);
        }
        return advance_of(codepoint, size_steps);
    });
}

void release_text() {
    advances().clear();
}

}  // namespace orvendal_web

extern "C" {

Font GetFontDefault(void) {
    return orvendal_draw::embedded_font_handle();
}

// The parameter keeps raylib's name, as declared in raylib.h.
// NOLINTNEXTLINE(readability-identifier-naming)
int MeasureText(const char* text, int fontSize) {
    if (text == nullptr || text[0] == '\0' || !orvendal_web::web_state().window.text_ready) {
        return 0;
    }
    return orvendal_draw::measure_as_default_font(text, fontSize, orvendal_web::advance_of);
}

}  // extern "C"
