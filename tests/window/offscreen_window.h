// Our SDL2 back end's window on SDL's dummy video driver: it renders, needs no display and
// delivers no input but what a test pushes, and it is not paced.
#ifndef ORVENDAL_TESTS_WINDOW_OFFSCREEN_WINDOW_H
#define ORVENDAL_TESTS_WINDOW_OFFSCREEN_WINDOW_H

#include <cstdlib>

#include "pixels.h"
#include "raylib.h"
#include "screen.h"
#include "sdl_backend_stats.h"

namespace window_tests {

inline void open_offscreen_window() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // No window on purpose: the back end's warning about an invisible driver is not for us.
    setenv("ORVENDAL_INVISIBLE_ON_PURPOSE", "1", 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    test_support::open_game_window();
    SetTargetFPS(0);
}

// The last frame the back end presented; it keeps one while capture_presented_frames is on.
inline Image_rgba presented_frame() {
    const orvendal_sdl::Frame_pixels& frame = orvendal_sdl::last_presented_frame();
    return Image_rgba{frame.width, frame.height, frame.rgba};
}

}  // namespace window_tests

#endif  // ORVENDAL_TESTS_WINDOW_OFFSCREEN_WINDOW_H
