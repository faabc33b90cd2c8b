// The state our SDL2 back end keeps between raylib calls beside the shared record
// (backend_record.h): the window, what tests may ask of its frames, and what reading SDL's
// events needs, all in the one record that sdl_state() returns. Not for the game, which sees
// only raylib.h.
#ifndef ORVENDAL_SDL_STATE_H
#define ORVENDAL_SDL_STATE_H

#include <SDL.h>

#include <bitset>

#include "backend_record.h"
#include "error_line.h"
#include "sdl_backend_stats.h"
#include "sdl_keys.h"
#include "sdl_x11_keys.h"

namespace orvendal_sdl {

struct Window_state {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    int width = 0;
    int height = 0;
};

// Counted and kept since the window opened, for sdl_backend_stats.h.
struct Frame_stats {
    bool capturing = false;  // every presented frame is copied into captured
    Frame_pixels captured;
    long long glyphs_rasterised = 0;
};

struct Event_state {
    Key_table keys{};  // the raylib key of each scancode on the player's layout
    // X key codes down when the window last got the focus and not come up since: the X
    // server's repeats of them are not presses, though SDL sends them as such.
    std::bitset<X_KEYCODES> held_from_before_focus;
    bool next_key_down_held_from_before = false;  // the X press just read was one of those
};

struct Sdl_state {
    Window_state window;
    Frame_stats stats;
    Event_state events;
};

Sdl_state& sdl_state();

using orvendal_platform::backend;
using orvendal_platform::report_error;

}  // namespace orvendal_sdl

#endif  // ORVENDAL_SDL_STATE_H
