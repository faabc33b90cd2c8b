// The record of a frame's draw calls, shared by every answer to raylib's drawing functions:
// drawing.cpp records each call here, our SDL2 and web back ends draw a frame from the calls,
// and the test double logs them. A new drawing function adds a kind of call here, then how
// each back end draws it.
#ifndef ORVENDAL_DRAW_RECORD_H
#define ORVENDAL_DRAW_RECORD_H

#include <string>
#include <vector>

#include "raylib.h"

namespace orvendal_draw {

enum class Call { CLEAR, RECTANGLE, TEXT };

// One draw call, with what it was given.
struct Draw_call {
    Call kind = Call::CLEAR;
    Rectangle rect{};      // RECTANGLE
    Color color{};         // every kind
    std::string text;      // TEXT
    Vector2 position{};    // TEXT
    float size = 0.0f;     // TEXT
    float spacing = 0.0f;  // TEXT
};

// The calls recorded since a back end last took or cleared them, oldest first.
std::vector<Draw_call>& recorded_calls();

// True when the two lists would draw the same frame: the same calls with the same values.
bool same_calls(const std::vector<Draw_call>& a, const std::vector<Draw_call>& b);

}  // namespace orvendal_draw

#endif  // ORVENDAL_DRAW_RECORD_H
