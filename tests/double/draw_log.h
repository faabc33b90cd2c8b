// Reading the double's draw log: colours compared field by field, and the texts of a frame.
#ifndef ORVENDAL_DRAW_LOG_H
#define ORVENDAL_DRAW_LOG_H

#include <string>
#include <vector>

#include "raylib.h"
#include "raylib_double.h"

namespace test_double {

inline bool same_color(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The texts drawn in the frame, in drawing order.
inline std::vector<std::string> texts_of(const Frame& frame) {
    std::vector<std::string> texts;
    for (const DrawCall& call : frame.calls) {
        if (call.kind == Call::Text) {
            texts.push_back(call.text);
        }
    }
    return texts;
}

inline bool has_text(const Frame& frame, const std::string& text) {
    for (const DrawCall& call : frame.calls) {
        if (call.kind == Call::Text && call.text == text) {
            return true;
        }
    }
    return false;
}

}  // namespace test_double

#endif  // ORVENDAL_DRAW_LOG_H
