// What the back end asks the display about the screen its window is on, when SDL's software
// renderer cannot draw in a window of the screen's default visual (a 30-bit X screen), and
// about its outputs when SDL finds no screen to open a window on.
#ifndef ORVENDAL_SDL_SCREEN_H
#define ORVENDAL_SDL_SCREEN_H

#include <SDL.h>

namespace orvendal_sdl {

struct Screen_visuals {
    int depth = 0;                    // bits a pixel of the screen's default visual; 0: unknown
    unsigned long usable_visual = 0;  // X id of a 24- or 32-bit TrueColor visual; 0: none
};

// The screen of the window, which must exist; only an X11 window can name a usable visual.
Screen_visuals screen_visuals(SDL_Window* window);

// What an X server says of its outputs (its monitors), asked when SDL could not start on it.
enum class X_server_outputs : int { UNREACHABLE, NONE_ACTIVE, SOME_ACTIVE, UNKNOWN };

// The server that display_name (DISPLAY's value) names, over a connection of its own.
X_server_outputs x_server_outputs(const char* display_name);

}  // namespace orvendal_sdl

#endif  // ORVENDAL_SDL_SCREEN_H
