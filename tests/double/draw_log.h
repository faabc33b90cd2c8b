// Reading the double's draw log: what a frame drew, its texts and rectangles.
#ifndef ORVENDAL_DRAW_LOG_H
#define ORVENDAL_DRAW_LOG_H

#include <string>
#include <vector>

#include "raylib.h"
#include "raylib_double.h"

namespace test_double {

// Runs draw inside one frame of its own; returns the calls that the frame recorded.
template <typename Drawing>
const std::vector<Draw_call>& calls_of_a_frame(Drawing draw) {
    BeginDrawing();
    draw();
    EndDrawing();
    return last_frame().calls;
}

// The texts drawn in the frame, in drawing order.
inline std::vector<std::string> texts_of(const Frame& frame) {
    std::vector<std::string> texts;
    for (const Draw_call& call : frame.calls) {
        if (call.kind == Call::TEXT) {
            texts.push_back(call.text);
        }
    }
    return texts;
}

inline bool has_text(const Frame& frame, const std::string& text) {
    for (const Draw_call& call : frame.calls) {
        if (call.kind == Call::TEXT && call.text == text) {
            return true;
        }
    }
    return false;
}

inline bool has_rectangle(const Frame& frame, Rectangle rect, Color color) {
    for (const Draw_call& call : frame.calls) {
        if (call.kind == Call::RECTANGLE && call.rect.x == rect.x && call.rect.y == rect.y &&
            call.rect.width == rect.width && call.rect.height == rect.height &&
            ColorIsEqual(call.color, color)) {
            return true;
        }
    }
    return false;
}

}  // namespace test_double

#endif  // ORVENDAL_DRAW_LOG_H
