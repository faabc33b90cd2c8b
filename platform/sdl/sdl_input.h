// Taking in the keyboard, mouse and window events once a frame, for IsKeyPressed and the
// other input calls.
#ifndef ORVENDAL_SDL_INPUT_H
#define ORVENDAL_SDL_INPUT_H

namespace orvendal_sdl {

// Called once SDL's video has started and before the window opens: no input yet, and the
// keys as the player's layout names them.
void start_input();
// Takes in the events that arrived since the last frame (at the end of EndDrawing).
void take_input_events();
// Forgets this frame's key and button presses; the mouse position and a close request stay.
void forget_presses();

}  // namespace orvendal_sdl

#endif  // ORVENDAL_SDL_INPUT_H
