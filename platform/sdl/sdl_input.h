// Taking in the keyboard, mouse and window events once a frame, for IsKeyPressed and the
// other input calls (input_calls.cpp).
#ifndef ORVENDAL_SDL_INPUT_H
#define ORVENDAL_SDL_INPUT_H

namespace orvendal_sdl {

// Called once SDL's video has started and before the window opens: the keys as the player's
// layout names them, none held from before.
void start_input();
// This back end's take_input (Backend_functions): reads SDL's queue of events.
void take_input();

}  // namespace orvendal_sdl

#endif  // ORVENDAL_SDL_INPUT_H
