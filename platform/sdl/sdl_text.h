// Drawing a frame's texts with the embedded font, for the frames' end, and letting the
// glyph cache go when the window closes.
#ifndef ORVENDAL_SDL_TEXT_H
#define ORVENDAL_SDL_TEXT_H

struct SDL_Renderer;

namespace orvendal_draw {
struct Draw_call;
}

namespace orvendal_sdl {

// Draws one TEXT call onto the renderer, making the glyph images it still lacks.
void draw_text(SDL_Renderer* renderer, const orvendal_draw::Draw_call& call);
// Frees the glyph images and the fonts (CloseWindow).
void release_text();

}  // namespace orvendal_sdl

#endif  // ORVENDAL_SDL_TEXT_H
