// Input frames and draws of chance for the double's script, each made in one call, for tests
// that write their script in C++ instead of as a replay file.
#ifndef ORVENDAL_SCRIPT_MAKERS_H
#define ORVENDAL_SCRIPT_MAKERS_H

#include <utility>
#include <vector>

#include "raylib.h"
#include "raylib_double.h"

namespace test_double {

// A frame in which these keys go down and nothing else happens.
inline Input_frame keys(std::vector<int> pressed) {
    Input_frame frame;
    frame.keys_pressed = std::move(pressed);
    return frame;
}

// A frame in which the left button goes down at the point, in window pixels.
inline Input_frame click(float x, float y) {
    Input_frame frame;
    frame.left_pressed = true;
    frame.mouse = {x, y};
    return frame;
}

// A frame in which the window manager asks the window to close.
inline Input_frame close_request() {
    Input_frame frame;
    frame.close_requested = true;
    return frame;
}

// The outcome of a random_success; the probability that the game must ask for, or any when
// it is left out.
inline Draw roll(bool success, float probability = -1.0f) {
    Draw draw;
    draw.kind = Draw::SUCCESS;
    draw.success = success;
    draw.probability = probability;
    return draw;
}

inline Draw hit(float probability = -1.0f) {
    return roll(true, probability);
}

inline Draw miss(float probability = -1.0f) {
    return roll(false, probability);
}

// The index that a random_choice gives; the number of items that the game must pass, or any
// when it is left out.
inline Draw pick(int index, int size = 0) {
    Draw draw;
    draw.kind = Draw::CHOICE;
    draw.index = index;
    draw.size = size;
    return draw;
}

}  // namespace test_double

#endif  // ORVENDAL_SCRIPT_MAKERS_H
