// Our SDL2 back end's window on SDL's dummy video driver: it renders, needs no display and
// delivers no input but what a test pushes, and it is not paced.
#ifndef ORVENDAL_TESTS_WINDOW_OFFSCREEN_WINDOW_H
#define ORVENDAL_TESTS_WINDOW_OFFSCREEN_WINDOW_H

#include <cstdlib>

#include "raylib.h"

namespace window_tests {

inline void open_offscreen_window() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    InitWindow(1200, 600, "Combat Orvendal");
    SetTargetFPS(0);
}

}  // namespace window_tests

#endif  // ORVENDAL_TESTS_WINDOW_OFFSCREEN_WINDOW_H
