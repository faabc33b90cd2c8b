// Stat bars: geometry inside a panel, fill share and label, updates only on a new value.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "raylib_double.h"
#include "screen_helpers.h"
#include "ui_elements.h"

namespace {

using screen_test::expect_rectangle;
using screen_test::expect_text;
using test_double::calls_of_a_frame;

// A panel of width 200: frame 180 x 24, inner width 178, label size 20.
const Rectangle PANEL = {0, 0, 200, 100};
// The frame takes 0.9 of the panel's width, 180 of 200, and the fill is inset by one pixel on each
// side, which leaves 178 for a full bar.
const float INNER = 178.0f;

// Bars are built on the double of MeasureText, so the label's place depends on widths the test
// chooses and not on a real font. Creating a bar computes its geometry and measures its label
// once. Later values go through actualise_bar_progression, called directly or by draw_bar, and
// change only the stored value, the fill's width and the label's characters.
class BarTest : public screen_test::MeasuredScreen {
protected:
    // Centred on the 200 by 100 panel, the bar's middle is at (100, 50), so the frame starts at
    // (100 - 90, 50 - 12), which is (10, 38).
    static Bar centred_bar(float max_value, float value) {
        return create_bar(HEALTH, max_value, value, {0.5f, 0.5f}, PANEL);
    }
};

TEST_F(BarTest, EveryStatisticHasItsColour) {
    struct Case {
        int type;
        Color color;
    };
    // The last three types are outside the known statistics and fall back to black, whether just
    // past the end, negative or far off.
    const std::vector<Case> cases = {{HEALTH, RED}, {SHIELD, GRAY},   {SPEED, BLUE},
                                     {MANA, GREEN}, {ENERGY, YELLOW}, {TAME, MAROON},
                                     {6, BLACK},    {-1, BLACK},      {1000, BLACK}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stat " + std::to_string(c.type));
        EXPECT_COLOR(type_color(static_cast<Stats>(c.type)), c.color);
        Bar bar = create_bar(static_cast<Stats>(c.type), 10, 5, {0.5f, 0.5f}, PANEL);
        EXPECT_COLOR(bar.color, c.color);
    }
}

TEST_F(BarTest, WorkedExampleOfTwentyFiveOfFifty) {
    // A label 50 wide is centred by taking half of it from the bar's middle: 100 - 25 gives x =
    // 75.
    measures.widths = {{"25/50", 50}};

    Bar bar = centred_bar(50, 25);

    EXPECT_RECT(bar.frame, 10, 38, 180, 24);
    // Half of the inner width of 178 is 89, and the height is the frame's 24 less a pixel above
    // and below.
    EXPECT_RECT(bar.fill, 11, 39, 89, 22);
    EXPECT_FLOAT_EQ(bar.max_value, 50);
    EXPECT_FLOAT_EQ(bar.value, 25);
    EXPECT_EQ(bar.text.text, "25/50");
    EXPECT_FLOAT_EQ(bar.text.position.x, 75);
    EXPECT_FLOAT_EQ(bar.text.position.y, 40);
    EXPECT_FLOAT_EQ(bar.text.size, 20);
    EXPECT_FLOAT_EQ(bar.text.spacing, 2);
    EXPECT_COLOR(bar.text.color, WHITE);
    ASSERT_EQ(measures.calls.size(), 1u);
    // The label is measured at the size it is drawn with, 20, which is the frame's height less 4.
    EXPECT_EQ(measures.calls[0].second, 20);
}

TEST_F(BarTest, PlacedByFractionsOfThePanelAndSizedByItsWidth) {
    // A tall, narrow panel away from the origin: the height still follows the width.
    Rectangle panel = {100, 50, 50, 300};
    // The centre is (100 + 0.2 * 50, 50 + 0.75 * 300) = (110, 275). The frame is 0.9 * 50 = 45
    // wide and 0.12 * 50 = 6 high, so it starts at (87.5, 272). The label size is 6 - 4 = 2.
    Bar bar = create_bar(MANA, 10, 10, {0.2f, 0.75f}, panel);
    EXPECT_RECT(bar.frame, 87.5f, 272, 45, 6);
    EXPECT_RECT(bar.fill, 88.5f, 273, 43, 4);
    EXPECT_FLOAT_EQ(bar.text.size, 2);
    EXPECT_FLOAT_EQ(bar.text.position.y, 274);
}

struct Fill_case {
    const char* what;
    float max_value;
    float value;
    // The expected fill is value / maximum * 178, so 37.9 of 50 gives 134.924. A zero maximum, an
    // infinite value or NaN gives full or empty instead.
    float width;
    // Label numbers drop their fraction toward zero, so -3.5 shows as -3, and values past the
    // range of int stop at its limits.
    const char* label;
};

// What the fill and the label show for a value of a maximum, however the bar got there.
const std::vector<Fill_case> fill_cases = {
    {"full", 50, 50, INNER, "50/50"},
    {"empty", 50, 0, 0, "0/50"},
    {"above the maximum is not clamped", 50, 75, 267, "75/50"},
    {"negative keeps its sign", 20, -3.5f, -31.15f, "-3/20"},
    {"fraction filled exactly, shown truncated", 50, 12.5f, 44.5f, "12/50"},
    {"truncated toward zero", 50, 37.9f, 134.924f, "37/50"},
    {"zero of zero", 0, 0, 0, "0/0"},
    {"positive of a zero maximum reads full", 0, 5, INNER, "5/0"},
    {"negative of a zero maximum reads empty", 0, -5, 0, "-5/0"},
    {"negative maximum is a plain share", -10, 5, -89, "5/-10"},
    {"beyond int saturates the label", 50, 3e9f, 1.068e10f, "2147483647/50"},
    {"two to the 31st is past int", 50, 2147483648.0f, 7.6450417e9f, "2147483647/50"},
    {"below int saturates the label", 50, -3e9f, -1.068e10f, "-2147483648/50"},
    {"infinite value reads full", 50, std::numeric_limits<float>::infinity(), INNER,
     "2147483647/50"},
    {"minus infinity reads empty", 50, -std::numeric_limits<float>::infinity(), 0,
     "-2147483648/50"},
    {"NaN reads empty and zero", 50, std::numeric_limits<float>::quiet_NaN(), 0, "0/50"},
};

void expect_fill(const Bar& bar, const Fill_case& c) {
    // Plain division would give NaN for 0 of 0 and infinity for 5 of 0, neither of which may reach
    // the drawing as a width.
    EXPECT_TRUE(std::isfinite(bar.fill.width));
    EXPECT_FLOAT_EQ(bar.fill.width, c.width);
    EXPECT_EQ(bar.text.text, c.label);
}

TEST_F(BarTest, CreatedBarShowsItsValueOfItsMaximum) {
    for (const Fill_case& c : fill_cases) {
        SCOPED_TRACE(c.what);
        Bar bar = centred_bar(c.max_value, c.value);
        expect_fill(bar, c);
        // The width is compared with itself because expect_fill has already checked it; this line
        // checks the corner and the height.
        EXPECT_RECT(bar.fill, 11, 39, bar.fill.width, 22);
    }
}

TEST_F(BarTest, UpdatedBarShowsItsNewValueOfItsMaximum) {
    for (const Fill_case& c : fill_cases) {
        SCOPED_TRACE(c.what);
        // The starting value of 1 differs from each value in the table, so no update is skipped as
        // unchanged.
        Bar bar = centred_bar(c.max_value, 1);
        actualise_bar_progression(bar, c.value);
        expect_fill(bar, c);
        EXPECT_FLOAT_EQ(bar.max_value, c.max_value);
        EXPECT_RECT(bar.frame, 10, 38, 180, 24);
        EXPECT_RECT(bar.fill, 11, 39, bar.fill.width, 22);
    }
}

TEST_F(BarTest, SameValueAgainDoesNoWork) {
    Bar bar = centred_bar(50, 25);
    // Marks that only a recomputation would overwrite.
    bar.text.text = "untouched";
    // A recomputation for 25 of 50 would put back 89 and "25/50", so both marks surviving shows
    // that neither call did the work.
    bar.fill.width = -1;

    actualise_bar_progression(bar, 25);
    draw_bar(bar, 25);

    EXPECT_EQ(bar.text.text, "untouched");
    EXPECT_FLOAT_EQ(bar.fill.width, -1);
}

// NaN never compares equal to itself, so a bar holding NaN takes a repeated NaN for a new value.
// The bar must also recover when a normal value follows.
TEST_F(BarTest, NaNCountsAsAChangeEveryTime) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Bar bar = centred_bar(50, nan);
    bar.text.text = "stale";

    actualise_bar_progression(bar, nan);
    EXPECT_EQ(bar.text.text, "0/50");

    actualise_bar_progression(bar, 40);
    EXPECT_FLOAT_EQ(bar.value, 40);
    EXPECT_FLOAT_EQ(bar.fill.width, 142.4f);
    EXPECT_EQ(bar.text.text, "40/50");
}

TEST_F(BarTest, LabelKeepsItsFirstPlaceWhenItsDigitsChange) {
    // At 70 wide the first label starts at 100 - 35 = 65. Centring the second one afresh, at 60
    // wide, would move it to 70, so the check for 65 below shows that the place is kept.
    measures.widths = {{"100/100", 70}, {"95/100", 60}};
    Bar bar = create_bar(SHIELD, 100, 100, {0.5f, 0.5f}, PANEL);
    ASSERT_FLOAT_EQ(bar.text.position.x, 65);
    std::size_t measured = measures.calls.size();

    actualise_bar_progression(bar, 95);

    EXPECT_EQ(bar.text.text, "95/100");
    EXPECT_FLOAT_EQ(bar.text.position.x, 65);
    EXPECT_FLOAT_EQ(bar.text.position.y, 40);
    EXPECT_FLOAT_EQ(bar.fill.width, 169.1f);
    EXPECT_EQ(measures.calls.size(), measured) << "an update must not measure";
}

TEST_F(BarTest, DrawsFrameThenFillThenLabelWithTheNewValue) {
    measures.widths = {{"25/50", 50}};
    Bar bar = create_bar(SPEED, 50, 25, {0.5f, 0.5f}, PANEL);

    const auto& calls = calls_of_a_frame([&] {
        draw_bar(bar, 25);
        // The second draw updates the same bar before drawing it: 10 of 50 fills 35.6. The label
        // stays at x = 75, although "10/50" would measure 30 here and start at 85 if it were
        // centred again.
        draw_bar(bar, 10);
    });

    ASSERT_EQ(calls.size(), 6u);
    expect_rectangle(calls[0], {10, 38, 180, 24}, WHITE);
    expect_rectangle(calls[1], {11, 39, 89, 22}, BLUE);
    expect_text(calls[2], "25/50", {75, 40}, 20, WHITE);
    expect_rectangle(calls[3], {10, 38, 180, 24}, WHITE);
    expect_rectangle(calls[4], {11, 39, 35.6f, 22}, BLUE);
    expect_text(calls[5], "10/50", {75, 40}, 20, WHITE);
}

TEST_F(BarTest, NegativeFillGoesToTheDrawingAsComputed) {
    Bar bar = centred_bar(20, 0);

    // The bar is created at 0, so the draw itself has to bring in the new value. The fill is -3.5
    // / 20 * 178 = -31.15 and is passed on with its sign, neither clamped to 0 nor turned into a
    // positive width.
    const auto& calls = calls_of_a_frame([&] { draw_bar(bar, -3.5f); });

    ASSERT_EQ(calls.size(), 3u);
    expect_rectangle(calls[1], {11, 39, -31.15f, 22}, RED);
    EXPECT_EQ(calls[2].text, "-3/20");
}

}  // namespace
