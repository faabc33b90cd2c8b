// The game's window as the tests lay screens out on it: the size and title of game_window.h,
// which main opens and then measures.
#ifndef ORVENDAL_TESTS_SCREEN_H
#define ORVENDAL_TESTS_SCREEN_H

#include <vector>

#include "game_window.h"
#include "raylib.h"

namespace test_support {

// {width, height}, as main hands it to create_menu, init_combat and the other screens.
inline const std::vector<float>& screen_size() {
    static const std::vector<float> size = {static_cast<float>(WINDOW_WIDTH),
                                            static_cast<float>(WINDOW_HEIGHT)};
    return size;
}

// The whole screen, from its top left corner.
inline Rectangle whole_screen() {
    return {0.0f, 0.0f, static_cast<float>(WINDOW_WIDTH), static_cast<float>(WINDOW_HEIGHT)};
}

// The window as main opens it.
inline void open_game_window() {
    InitWindow(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_TITLE);
}

}  // namespace test_support

#endif  // ORVENDAL_TESTS_SCREEN_H
