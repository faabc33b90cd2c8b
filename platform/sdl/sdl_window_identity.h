// What desktops know the game's window by: its class, which names the desktop entry, and its
// icon, the game's own.
#ifndef ORVENDAL_SDL_WINDOW_IDENTITY_H
#define ORVENDAL_SDL_WINDOW_IDENTITY_H

#include <SDL.h>

namespace orvendal_sdl {

// Before the video driver starts: the class that X11 and Wayland windows will carry, unless
// the environment already names one.
void name_window_class();

// The game's icon on the window; a window whose icon cannot be set plays all the same.
void set_window_icon(SDL_Window* window);

}  // namespace orvendal_sdl

#endif  // ORVENDAL_SDL_WINDOW_IDENTITY_H
