// Text with the embedded DejaVu Sans: a font size is a line height in pixels, as in raylib.
// Glyph advances come from the same hinted font in MeasureText and DrawTextEx, so a label
// centred by MeasureText's width is drawn centred; every glyph image is made once per
// (code point, size) and kept until CloseWindow.
#include "sdl_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "draw_record.h"
#include "raylib.h"
#include "sdl_font_data.h"
#include "sdl_state.h"
#include "text_layout.h"

namespace orvendal_sdl {

namespace {

using orvendal_draw::size_in_steps;
// A large probe size at 72 dpi, where a point is a pixel, to learn the font's proportions.
constexpr int PROBE_POINTS = 1000;

struct Glyph {
    int advance = 0;
    int left = 0;  // where the glyph image starts, relative to the pen (negative bearings)
    SDL_Texture* image = nullptr;
    int width = 0;
    int height = 0;
    bool rasterised = false;
};

// Kept apart from Sdl_state so that only this file deals with SDL_ttf.
struct Text_state {
    bool ready = false;
    bool failed = false;
    double em_per_line = 0.0;                  // em size of a font whose line is one pixel high
    std::unordered_map<int, TTF_Font*> fonts;  // by size in steps
    std::unordered_map<std::uint64_t, Glyph> glyphs;  // by glyph_key
};

Text_state& text_state() {
    static Text_state state;
    return state;
}

TTF_Font* open_font(int points, unsigned dpi) {
    const Embedded_bytes bytes = embedded_font();
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data, static_cast<int>(bytes.size));
    if (source == nullptr) {
        return nullptr;
    }
    return TTF_OpenFontDPIRW(source, 1, points, dpi, dpi);
}

// Says once on standard error why text cannot be drawn; text stays off from then on.
bool fail(Text_state& state, const char* what) {
    if (!state.failed) {
        report_error(std::string("text cannot be drawn: ") + what + ": " + TTF_GetError());
    }
    state.failed = true;
    return false;
}

// The first time, starts SDL_ttf and learns the font's proportions; false when text is off.
bool ready_for_text(Text_state& state) {
    if (state.ready || state.failed) {
        return state.ready;
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        return fail(state, "SDL_ttf did not start");
    }
    TTF_Font* probe = open_font(PROBE_POINTS, 72);
    if (probe == nullptr) {
        return fail(state, "the embedded font does not open");
    }
    int line = TTF_FontAscent(probe) - TTF_FontDescent(probe);
    TTF_CloseFont(probe);
    if (line <= 0) {
        return fail(state, "the embedded font has no line height");
    }
    state.em_per_line = static_cast<double>(PROBE_POINTS) / line;
    state.ready = true;
    return true;
}

// The em size wanted is line height × em_per_line; SDL_ttf takes whole points and a dpi,
// so the fraction goes into the dpi (em pixels = points × dpi / 72).
TTF_Font* open_font_with_line(double line, double em_per_line) {
    long points = std::lround(line);
    if (points < 1) {
        points = 1;
    }
    long dpi = std::lround(72.0 * em_per_line * line / static_cast<double>(points));
    return open_font(static_cast<int>(points), static_cast<unsigned>(dpi < 1 ? 1 : dpi));
}

TTF_Font* font_for(Text_state& state, int size_steps) {
    auto found = state.fonts.find(size_steps);
    if (found != state.fonts.end()) {
        return found->second;
    }
    TTF_Font* font =
        open_font_with_line(orvendal_draw::size_of_steps(size_steps), state.em_per_line);
    if (font == nullptr) {
        fail(state, "the embedded font does not open at this size");
    }
    state.fonts.emplace(size_steps, font);
    return font;
}

// A code point the font lacks is measured and drawn as '?', as raylib does.
Uint32 drawable_codepoint(TTF_Font* font, int codepoint) {
    Uint32 wanted = static_cast<Uint32>(codepoint);
    return TTF_GlyphIsProvided32(font, wanted) != 0 ? wanted : static_cast<Uint32>('?');
}

// The cached glyph, measured the first time it is asked for; its image is made on first draw.
Glyph& glyph_for(Text_state& state, int codepoint, int size_steps) {
    std::uint64_t id = orvendal_draw::glyph_key(codepoint, size_steps);
    auto found = state.glyphs.find(id);
    if (found != state.glyphs.end()) {
        return found->second;
    }
    TTF_Font* font = font_for(state, size_steps);
    Glyph glyph;
    int min_x = 0;
    int max_x = 0;
    int min_y = 0;
    int max_y = 0;
    if (font != nullptr && TTF_GlyphMetrics32(font, drawable_codepoint(font, codepoint), &min_x,
                                              &max_x, &min_y, &max_y, &glyph.advance) == 0) {
        glyph.left = min_x < 0 ? min_x : 0;
    }
    return state.glyphs.emplace(id, glyph).first->second;
}

void rasterise_glyph(Text_state& state, SDL_Renderer* renderer, TTF_Font* font, int codepoint,
                     Glyph& glyph) {
    glyph.rasterised = true;
    ++sdl_state().stats.glyphs_rasterised;
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, drawable_codepoint(font, codepoint),
                                                     SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        return;
    }
    glyph.image = SDL_CreateTextureFromSurface(renderer, surface);
    glyph.width = surface->w;
    glyph.height = surface->h;
    SDL_FreeSurface(surface);
    if (glyph.image == nullptr) {
        fail(state, "a glyph image cannot be made");
        return;
    }
    SDL_SetTextureBlendMode(glyph.image, SDL_BLENDMODE_BLEND);
}

void draw_glyph(const Glyph& glyph, SDL_Renderer* renderer, float pen_x, float top, Color tint) {
    if (glyph.image == nullptr) {
        return;
    }
    SDL_SetTextureColorMod(glyph.image, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(glyph.image, tint.a);
    SDL_Rect place{orvendal_draw::nearest_pixel(pen_x) + glyph.left,
                   orvendal_draw::nearest_pixel(top), glyph.width, glyph.height};
    SDL_RenderCopy(renderer, glyph.image, nullptr, &place);
}

int advance_of(Text_state& state, int codepoint, int size_steps) {
    return glyph_for(state, codepoint, size_steps).advance;
}

}  // namespace

void draw_text(SDL_Renderer* renderer, const orvendal_draw::Draw_call& call) {
    Text_state& state = text_state();
    if (!ready_for_text(state)) {
        return;
    }
    int size_steps = size_in_steps(call.size);
    TTF_Font* font = font_for(state, size_steps);
    if (font == nullptr) {
        return;
    }
    orvendal_draw::lay_out_text(call, [&](int codepoint, float pen_x, float top) {
        Glyph& glyph = glyph_for(state, codepoint, size_steps);
        if (!orvendal_draw::blank(codepoint)) {
            if (!glyph.rasterised) {
                rasterise_glyph(state, renderer, font, codepoint, glyph);
            }
            draw_glyph(glyph, renderer, pen_x, top, call.color);
        }
        return glyph.advance;
    });
}

void release_text() {
    Text_state& state = text_state();
    for (auto& entry : state.glyphs) {
        if (entry.second.image != nullptr) {
            SDL_DestroyTexture(entry.second.image);
        }
    }
    state.glyphs.clear();
    for (auto& entry : state.fonts) {
        if (entry.second != nullptr) {
            TTF_CloseFont(entry.second);
        }
    }
    state.fonts.clear();
    if (state.ready) {
        TTF_Quit();
    }
    state = Text_state{};
}

}  // namespace orvendal_sdl

extern "C" {

Font GetFontDefault(void) {
    return orvendal_draw::embedded_font_handle();
}

// The parameter keeps raylib's name, as declared in raylib.h.
// NOLINTNEXTLINE(readability-identifier-naming)
int MeasureText(const char* text, int fontSize) {
    if (text == nullptr || text[0] == '\0') {
        return 0;
    }
    orvendal_sdl::Text_state& state = orvendal_sdl::text_state();
    if (!orvendal_sdl::ready_for_text(state)) {
        return 0;
    }
    return orvendal_draw::measure_as_default_font(
        text, fontSize, [&state](int codepoint, int size_steps) {
            return orvendal_sdl::advance_of(state, codepoint, size_steps);
        });
}

}  // extern "C"
