// The game's one window, as main opens it: its size in pixels and its title. The screens are
// laid out on the size main then measures, which is this one unless the window is fullscreen.
#ifndef ORVENDAL_GAME_WINDOW_H
#define ORVENDAL_GAME_WINDOW_H

constexpr int WINDOW_WIDTH = 1200;
constexpr int WINDOW_HEIGHT = 600;
constexpr const char* WINDOW_TITLE = "Combat Orvendal";

#endif  // ORVENDAL_GAME_WINDOW_H
