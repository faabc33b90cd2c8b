// Text with the embedded DejaVu Sans: a font size is a line height in pixels, as in raylib.
// Glyph advances come from the same hinted font in MeasureText and DrawTextEx, so a label
// centred by MeasureText's width is drawn centred; every glyph image is made once per
// (code point, size) and kept until CloseWindow.
#include "sdl_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "draw_record.h"
#include "raylib.h"
#include "sdl_font_data.h"
#include "sdl_state.h"
#include "utf8.h"

namespace orvendal_sdl {

namespace {

// raylib's rule for its default font: sizes below 10 count as 10, spacing is size / 10.
constexpr int DEFAULT_FONT_SIZE = 10;
// Extra pixels between lines of a text holding '\n', raylib's default.
constexpr float LINE_GAP = 2.0f;
// Font sizes are told apart to a 64th of a pixel: a size in these steps keys the caches.
constexpr float SIZE_STEPS_PER_PIXEL = 64.0f;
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

// Kept apart from Backend so that only this file deals with SDL_ttf.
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

int size_in_steps(float size) {
    long steps = std::lround(static_cast<double>(size) * SIZE_STEPS_PER_PIXEL);
    return steps < 1 ? 1 : static_cast<int>(steps);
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
    double line = size_steps / static_cast<double>(SIZE_STEPS_PER_PIXEL);
    TTF_Font* font = open_font_with_line(line, state.em_per_line);
    if (font == nullptr) {
        fail(state, "the embedded font does not open at this size");
    }
    state.fonts.emplace(size_steps, font);
    return font;
}

std::uint64_t glyph_key(int codepoint, int size_steps) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(size_steps)) << 32) |
           static_cast<std::uint32_t>(codepoint);
}

// A code point the font lacks is measured and drawn as '?', as raylib does.
Uint32 drawable_codepoint(TTF_Font* font, int codepoint) {
    Uint32 wanted = static_cast<Uint32>(codepoint);
    return TTF_GlyphIsProvided32(font, wanted) != 0 ? wanted : static_cast<Uint32>('?');
}

// The cached glyph, measured the first time it is asked for; its image is made on first draw.
Glyph& glyph_for(Text_state& state, TTF_Font* font, int codepoint, int size_steps) {
    std::uint64_t id = glyph_key(codepoint, size_steps);
    auto found = state.glyphs.find(id);
    if (found != state.glyphs.end()) {
        return found->second;
    }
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
    ++backend().frames.counts.glyphs_rasterised;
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

bool blank(int codepoint) {
    return codepoint == ' ' || codepoint == '\t';
}

int nearest_pixel(float coordinate) {
    return static_cast<int>(std::floor(coordinate + 0.5f));
}

void draw_glyph(const Glyph& glyph, SDL_Renderer* renderer, float pen_x, float top, Color tint) {
    if (glyph.image == nullptr) {
        return;
    }
    SDL_SetTextureColorMod(glyph.image, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(glyph.image, tint.a);
    SDL_Rect place{nearest_pixel(pen_x) + glyph.left, nearest_pixel(top), glyph.width,
                   glyph.height};
    SDL_RenderCopy(renderer, glyph.image, nullptr, &place);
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

Text_extent measure_lines(Text_state& state, const char* text, int size_steps) {
    TTF_Font* font = font_for(state, size_steps);
    Text_extent extent;
    long width = 0;
    long glyphs = 0;
    walk_text(
        text,
        [&](int codepoint) {
            width += glyph_for(state, font, codepoint, size_steps).advance;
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
int measure_as_default_font(Text_state& state, const char* text, int font_size) {
    int size = font_size < DEFAULT_FONT_SIZE ? DEFAULT_FONT_SIZE : font_size;
    int spacing = size / DEFAULT_FONT_SIZE;
    Text_extent extent = measure_lines(state, text, size_in_steps(static_cast<float>(size)));
    long gaps = extent.longest_line > 0 ? extent.longest_line - 1 : 0;
    return static_cast<int>(extent.widest_line + gaps * spacing);
}

}  // namespace

void rasterise_text(SDL_Renderer* renderer, const orvendal_draw::Draw_call& call) {
    Text_state& state = text_state();
    if (!ready_for_text(state)) {
        return;
    }
    int size_steps = size_in_steps(call.size);
    TTF_Font* font = font_for(state, size_steps);
    if (font == nullptr) {
        return;
    }
    float pen_x = call.position.x;
    float top = call.position.y;
    walk_text(
        call.text.c_str(),
        [&](int codepoint) {
            Glyph& glyph = glyph_for(state, font, codepoint, size_steps);
            if (!blank(codepoint)) {
                if (!glyph.rasterised) {
                    rasterise_glyph(state, renderer, font, codepoint, glyph);
                }
                draw_glyph(glyph, renderer, pen_x, top, call.color);
            }
            pen_x += static_cast<float>(glyph.advance) + call.spacing;
        },
        [&] {
            pen_x = call.position.x;
            top += call.size + LINE_GAP;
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

// A handle for the one font there is; DrawTextEx draws with it whatever font it is given.
Font GetFontDefault(void) {
    Font font{};
    font.baseSize = orvendal_sdl::DEFAULT_FONT_SIZE;
    font.glyphCount = 95;  // at least printable ASCII; any code point the font has is drawn
    font.texture.id = 1;   // non-zero: a loaded font
    font.texture.mipmaps = 1;
    return font;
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
    return orvendal_sdl::measure_as_default_font(state, text, fontSize);
}

}  // extern "C"
