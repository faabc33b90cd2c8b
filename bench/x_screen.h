// Reading the game's window on an X display, for the measuring probes.
#ifndef ORVENDAL_BENCH_X_SCREEN_H
#define ORVENDAL_BENCH_X_SCREEN_H

#include <X11/Xlib.h>

namespace x_screen {

// The blue of the menu's "Play" button and of the player's panel.
constexpr unsigned long BLUE_RGB = 0x0079F1;

// A pixel inside the "Play" button (525, 262.5, 150, 75): blue while the menu is shown.
constexpr int PLAY_X = 530;
constexpr int PLAY_Y = 267;

// The top left corner of the player's panel (240, 90, 120, 120): blue once the combat screen
// is shown, black in the menu.
constexpr int PLAYER_PANEL_X = 242;
constexpr int PLAYER_PANEL_Y = 92;

// A top-level window with exactly this title, or 0.
Window find_window(Display* display, const char* title);

// Whether the window is mapped and its pixel at (x, y) has this 0xRRGGBB colour.
bool shows_colour(Display* display, Window window, int x, int y, unsigned long rgb);

// X errors are expected while the window appears or goes away: they are ignored.
void ignore_x_errors();

}  // namespace x_screen

#endif  // ORVENDAL_BENCH_X_SCREEN_H
