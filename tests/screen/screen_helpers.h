// Shared pieces of the screen tests: chosen MeasureText widths and draw-log checks.
#ifndef ORVENDAL_SCREEN_HELPERS_H
#define ORVENDAL_SCREEN_HELPERS_H

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "raylib.h"
#include "raylib_double.h"

namespace screen_test {

// MeasureText answers chosen by a test (a width per string, else a width per byte),
// with every call it received.
struct Measures {
    std::map<std::string, int> widths;
    int per_byte = 6;
    std::vector<std::pair<std::string, int>> calls;
};

inline void install(Measures& measures) {
    test_double::set_measure_text([&measures](const std::string& text, int size) {
        measures.calls.emplace_back(text, size);
        auto found = measures.widths.find(text);
        if (found != measures.widths.end()) {
            return found->second;
        }
        return measures.per_byte * static_cast<int>(text.size());
    });
}

inline bool same_color(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

inline std::string describe(Color c) {
    return "{" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ", " + std::to_string(c.a) + "}";
}

#define EXPECT_COLOR(actual, expected)                                 \
    EXPECT_TRUE(screen_test::same_color((actual), (expected)))         \
        << "colour " << screen_test::describe(actual) << ", expected " \
        << screen_test::describe(expected)

#define EXPECT_RECT(actual, ex, ey, ew, eh)  \
    do {                                     \
        Rectangle rect_ = (actual);          \
        EXPECT_FLOAT_EQ(rect_.x, (ex));      \
        EXPECT_FLOAT_EQ(rect_.y, (ey));      \
        EXPECT_FLOAT_EQ(rect_.width, (ew));  \
        EXPECT_FLOAT_EQ(rect_.height, (eh)); \
    } while (0)

// One recorded rectangle: where, how big, which colour.
inline void expect_rectangle(const test_double::DrawCall& call, Rectangle rect, Color color) {
    ASSERT_EQ(call.kind, test_double::Call::Rectangle);
    EXPECT_RECT(call.rect, rect.x, rect.y, rect.width, rect.height);
    EXPECT_COLOR(call.color, color);
}

// One recorded text: characters, top-left corner, size, spacing 2, colour.
inline void expect_text(const test_double::DrawCall& call, const std::string& text,
                        Vector2 position, float size, Color color) {
    ASSERT_EQ(call.kind, test_double::Call::Text);
    EXPECT_EQ(call.text, text);
    EXPECT_FLOAT_EQ(call.position.x, position.x) << text;
    EXPECT_FLOAT_EQ(call.position.y, position.y) << text;
    EXPECT_FLOAT_EQ(call.size, size) << text;
    EXPECT_FLOAT_EQ(call.spacing, 2.0f) << text;
    EXPECT_COLOR(call.color, color);
}

}  // namespace screen_test

#endif  // ORVENDAL_SCREEN_HELPERS_H
