// The state our SDL2 back end keeps between raylib calls: the window, the draw calls of the
// frame on screen, the frame pacing and the input of this frame, all in the one record that
// backend() returns. Not for the game, which sees only raylib.h.
#ifndef ORVENDAL_SDL_STATE_H
#define ORVENDAL_SDL_STATE_H

#include <SDL.h>

#include <bitset>
#include <chrono>
#include <vector>

#include "backend_messages.h"
#include "draw_record.h"
#include "presses.h"
#include "raylib.h"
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

// The frame being built is the draw record's (draw_record.h); the one on screen is kept here
// so that an unchanged frame can be skipped.
struct Frame_state {
    std::vector<orvendal_draw::Draw_call> presented;
    bool must_present = true;  // nothing shown yet, or the window lost its contents
    bool capturing = false;    // every presented frame is copied into captured
    Frame_pixels captured;
    Frame_counts counts;
};

struct Pacing_state {
    std::chrono::steady_clock::duration frame{0};  // zero: no pacing
    std::chrono::steady_clock::time_point deadline{};
    bool started = false;
    bool wait_for_events = false;  // EnableEventWaiting: EndDrawing sleeps until an event
};

struct Input_state {
    orvendal_input::Presses frame;  // what the game sees until the next EndDrawing
    Vector2 pointer{};              // where the mouse is
    bool close_pending = false;
    int exit_key = KEY_ESCAPE;  // KEY_NULL: no key asks to close
    Key_table keys{};           // the raylib key of each scancode on the player's layout
    // X key codes down when the window last got the focus and not come up since: the X
    // server's repeats of them are not presses, though SDL sends them as such.
    std::bitset<X_KEYCODES> held_from_before_focus;
    bool next_key_down_held_from_before = false;  // the X press just read was one of those
};

struct Backend {
    Window_state window;
    orvendal_platform::Trace_log_settings trace_log;  // outlives the window
    Frame_state frames;
    Pacing_state pacing;
    Input_state input;
};

Backend& backend();

using orvendal_platform::report_error;

}  // namespace orvendal_sdl

#endif  // ORVENDAL_SDL_STATE_H
