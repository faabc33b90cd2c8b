// Drawing a frame's texts with the embedded font, for the frames' end, and letting the
// glyph cache go when the window closes.
#ifndef ORVENDAL_SDL_TEXT_H
#define ORVENDAL_SDL_TEXT_H

struct SDL_Renderer;

namespace orvendal_sdl {

struct Draw_command;

// Draws one TEXT command onto the renderer, making the glyph images it still lacks.
void rasterise_text(SDL_Renderer* renderer, const Draw_command& command);
// Frees the glyph images and the fonts (CloseWindow).
void release_text();

}  // namespace orvendal_sdl

#endif  // ORVENDAL_SDL_TEXT_H
