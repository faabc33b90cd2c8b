// Building a frame: the draw calls of the frame under way, kept until EndDrawing shows them.
#ifndef ORVENDAL_SDL_FRAMES_H
#define ORVENDAL_SDL_FRAMES_H

namespace orvendal_sdl {

struct Draw_command;

void add_to_frame(Draw_command command);

}  // namespace orvendal_sdl

#endif  // ORVENDAL_SDL_FRAMES_H
