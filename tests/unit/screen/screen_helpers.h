// Shared pieces of the screen tests: chosen MeasureText widths, the fixture that installs
// them, and checks of the draw log.
#ifndef ORVENDAL_SCREEN_HELPERS_H
#define ORVENDAL_SCREEN_HELPERS_H

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "color_text.h"
#include "draw_log.h"
#include "fresh_double.h"
#include "raylib.h"
#include "raylib_double.h"
#include "ui_elements.h"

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

// A fresh double whose MeasureText answers from the fixture's measures.
class MeasuredScreen : public test_double::FreshDouble {
protected:
    void SetUp() override {
        FreshDouble::SetUp();
        install(measures);
    }

    Measures measures;
};

#define EXPECT_COLOR(actual, expected)                                  \
    EXPECT_TRUE(ColorIsEqual((actual), (expected)))                     \
        << "colour " << test_support::describe(actual) << ", expected " \
        << test_support::describe(expected)

#define EXPECT_RECT(actual, ex, ey, ew, eh)  \
    do {                                     \
        Rectangle rect_ = (actual);          \
        EXPECT_FLOAT_EQ(rect_.x, (ex));      \
        EXPECT_FLOAT_EQ(rect_.y, (ey));      \
        EXPECT_FLOAT_EQ(rect_.width, (ew));  \
        EXPECT_FLOAT_EQ(rect_.height, (eh)); \
    } while (0)

// One recorded rectangle: where, how big, which colour.
inline void expect_rectangle(const test_double::Draw_call& call, Rectangle rect, Color color) {
    ASSERT_EQ(call.kind, test_double::Call::RECTANGLE);
    EXPECT_RECT(call.rect, rect.x, rect.y, rect.width, rect.height);
    EXPECT_COLOR(call.color, color);
}

// One recorded text: characters, top-left corner, size, spacing 2, colour.
inline void expect_text(const test_double::Draw_call& call, const std::string& text,
                        Vector2 position, float size, Color color) {
    ASSERT_EQ(call.kind, test_double::Call::TEXT);
    EXPECT_EQ(call.text, text);
    EXPECT_FLOAT_EQ(call.position.x, position.x) << text;
    EXPECT_FLOAT_EQ(call.position.y, position.y) << text;
    EXPECT_FLOAT_EQ(call.size, size) << text;
    EXPECT_FLOAT_EQ(call.spacing, 2.0f) << text;
    EXPECT_COLOR(call.color, color);
}

// A bar of a panel at 1200 by 600, as drawn: its centre, the width of its fill, its colour
// and its label.
struct Drawn_bar {
    float cx, cy;
    float fill_width;
    Color color;
    std::string label;
};

// The bars of a panel, three calls each from `first` on: the white frame, the fill of the
// bar's colour, the white label. The label is measured at 6 pixels a byte (Measures' default).
inline void expect_bars(const std::vector<test_double::Draw_call>& calls, std::size_t first,
                        const std::vector<Drawn_bar>& bars) {
    const float width = 108, height = 14.4f, font_size = 10.4f;
    ASSERT_GE(calls.size(), first + 3 * bars.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const Drawn_bar& bar = bars[i];
        SCOPED_TRACE(bar.label);
        const std::size_t at = first + 3 * i;
        const float x = bar.cx - width / 2, y = bar.cy - height / 2;
        expect_rectangle(calls[at], {x, y, width, height}, WHITE);
        expect_rectangle(calls[at + 1], {x + 1, y + 1, bar.fill_width, height - 2}, bar.color);
        // The game centres the label by halving its measured width as an integer.
        const int label_width = 6 * static_cast<int>(bar.label.size());
        const int half_label_width = label_width / 2;
        const float label_x = bar.cx - static_cast<float>(half_label_width);
        expect_text(calls[at + 2], bar.label, {label_x, bar.cy - font_size / 2}, font_size, WHITE);
    }
}

// Names measured to odd widths, so that the halving of a centred text shows.
inline const std::map<std::string, int> NAME_WIDTHS = {
    {"Odric le dieu", 91}, {"Mage", 37}, {"Emplialin", 63}, {"Coindithaï", 71}};

// The default mage's panel at 1200 by 600 as drawn from `first` on, names measured by
// NAME_WIDTHS: the blue rectangle, name, experience and class, then full bars but for the
// empty energy.
inline void expect_default_mage_panel(const std::vector<test_double::Draw_call>& calls,
                                      std::size_t first) {
    ASSERT_GE(calls.size(), first + 19);
    expect_rectangle(calls[first], {240, 90, 120, 120}, BLUE);
    expect_text(calls[first + 1], "Odric le dieu", {255, 94.5f}, 15, YELLOW);
    expect_text(calls[first + 2], "0", {372, 94.5f}, 15, YELLOW);
    expect_text(calls[first + 3], "Mage", {282, 109.5f}, 15, YELLOW);
    expect_bars(calls, first + 4,
                {{300, 133.2f, 106, type_color(HEALTH), "50/50"},
                 {300, 150, 106, type_color(SHIELD), "20/20"},
                 {300, 166.8f, 106, type_color(SPEED), "10/10"},
                 {300, 183.6f, 106, type_color(MANA), "50/50"},
                 {300, 200.4f, 0, type_color(ENERGY), "0/0"}});
}

// Emplialin's panel at the centre of 1200 by 600 as drawn from `first` on, its name measured
// by NAME_WIDTHS: the purple rectangle, name and experience, then its four full bars.
inline void expect_emplialin_panel(const std::vector<test_double::Draw_call>& calls,
                                   std::size_t first) {
    ASSERT_GE(calls.size(), first + 15);
    expect_rectangle(calls[first], {540, 255, 120, 90}, PURPLE);
    expect_text(calls[first + 1], "Emplialin", {569, 256.5f}, 15, YELLOW);
    expect_text(calls[first + 2], "60", {650, 256.5f}, 10, YELLOW);
    expect_bars(calls, first + 3,
                {{600, 282, 106, type_color(HEALTH), "40/40"},
                 {600, 300, 106, type_color(SHIELD), "50/50"},
                 {600, 318, 106, type_color(SPEED), "20/20"},
                 {600, 336, 106, type_color(TAME), "50/50"}});
}

}  // namespace screen_test

#endif  // ORVENDAL_SCREEN_HELPERS_H
