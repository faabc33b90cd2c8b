// Buttons and text labels: layout by fractions of the screen, colour schemes, centred labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "raylib_double.h"
#include "screen.h"
#include "screen_helpers.h"
#include "ui_elements.h"

namespace {

using screen_test::expect_rectangle;
using screen_test::expect_text;
using test_double::calls_of_a_frame;

using test_support::screen_size;

// The base fixture supplies measures, which holds the text widths the double answers with and a
// log of the measuring calls. Label positions depend on those widths, so a test sets them before
// it creates a button.
class ButtonTest : public screen_test::MeasuredScreen {};

// The type and size are plain ints so that rows can hold values no enumerator has. The measured
// field is the width the double reports for the label, not the width of the button.
struct Button_case {
    const char* what;
    int type;
    int size;
    std::vector<float> relative_position;
    std::string label;
    int measured;
    Rectangle rect;
    Color color;
    Vector2 label_position;
    float font_size;
    Color label_color;
};

// Sides are an eighth, a sixteenth or a thirty-second of the screen, centred on the relative
// position. Play on 1200 x 600 is 150 x 75 around (600, 300), so it starts at (525, 262.5). Its
// label is 50 wide and 25 high, which puts it at (600 - 25, 300 - 12.5) = (575, 287.5). Half the
// width is an integer division: 45 / 2 is 22, hence 578.
TEST_F(ButtonTest, LaysOutAndColoursEveryKindOfButton) {
    const std::vector<Button_case> cases = {
        {"menu Play",
         PRIMARY,
         LARGE,
         {0.5f, 0.5f},
         "Play",
         50,
         {525, 262.5f, 150, 75},
         BLUE,
         {575, 287.5f},
         25,
         BLACK},
        {"menu Options",
         SECONDARY,
         MEDIUM,
         {0.5f, 0.6f},
         "Options",
         80,
         {562.5f, 341.25f, 75, 37.5f},
         GRAY,
         {560, 350},
         20,
         BLACK},
        {"menu Quit",
         DANGER,
         MEDIUM,
         {0.5f, 0.7f},
         "Quit",
         40,
         {562.5f, 401.25f, 75, 37.5f},
         RED,
         {580, 410},
         20,
         WHITE},
        {"small",
         PRIMARY,
         SMALL,
         {0.25f, 0.25f},
         "Go",
         20,
         {281.25f, 140.625f, 37.5f, 18.75f},
         BLUE,
         {290, 142.5f},
         15,
         BLACK},
        {"unknown type draws as danger",
         7,
         LARGE,
         {0.5f, 0.5f},
         "Play",
         50,
         {525, 262.5f, 150, 75},
         RED,
         {575, 287.5f},
         25,
         WHITE},
        {"negative type draws as danger",
         -1,
         MEDIUM,
         {0.5f, 0.5f},
         "X",
         10,
         {562.5f, 281.25f, 75, 37.5f},
         RED,
         {595, 290},
         20,
         WHITE},
        {"unknown size is small",
         SECONDARY,
         3,
         {0.5f, 0.5f},
         "X",
         10,
         {581.25f, 290.625f, 37.5f, 18.75f},
         GRAY,
         {595, 292.5f},
         15,
         BLACK},
        {"negative size is small",
         PRIMARY,
         -2,
         {0.5f, 0.5f},
         "X",
         10,
         {581.25f, 290.625f, 37.5f, 18.75f},
         BLUE,
         {595, 292.5f},
         15,
         BLACK},
        {"odd width loses its half pixel",
         PRIMARY,
         LARGE,
         {0.5f, 0.5f},
         "Odd",
         45,
         {525, 262.5f, 150, 75},
         BLUE,
         {578, 287.5f},
         25,
         BLACK},
        {"empty label starts at the centre",
         PRIMARY,
         MEDIUM,
         {0.5f, 0.5f},
         "",
         0,
         {562.5f, 281.25f, 75, 37.5f},
         BLUE,
         {600, 290},
         20,
         BLACK},
        {"label wider than the button overflows both sides",
         DANGER,
         SMALL,
         {0.5f, 0.5f},
         "A very long label",
         200,
         {581.25f, 290.625f, 37.5f, 18.75f},
         RED,
         {500, 292.5f},
         15,
         WHITE},
    };
    for (const Button_case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole table is replaced and the log emptied for each row, so that the count of one
        // measurement further down belongs to this button alone.
        measures.widths = {{c.label, c.measured}};
        measures.calls.clear();

        // The casts carry the out-of-range rows into the enum parameters. The expectation for
        // those rows is the last branch of each choice: danger colours for the type, small
        // dimensions for the size.
        Button button =
            create_button(static_cast<Button_types>(c.type), static_cast<Button_sizes>(c.size),
                          c.relative_position, c.label, screen_size());

        EXPECT_RECT(button.rect, c.rect.x, c.rect.y, c.rect.width, c.rect.height);
        EXPECT_COLOR(button.color, c.color);
        EXPECT_EQ(button.text.text, c.label);
        EXPECT_FLOAT_EQ(button.text.position.x, c.label_position.x);
        EXPECT_FLOAT_EQ(button.text.position.y, c.label_position.y);
        EXPECT_FLOAT_EQ(button.text.size, c.font_size);
        EXPECT_FLOAT_EQ(button.text.spacing, 2.0f);
        EXPECT_COLOR(button.text.color, c.label_color);
        // Creating a button measures its label once, with the same font size that is later drawn.
        // A measurement at another size would put the label off centre.
        ASSERT_EQ(measures.calls.size(), 1u);
        EXPECT_EQ(measures.calls[0].first, c.label);
        EXPECT_EQ(measures.calls[0].second, static_cast<int>(c.font_size));
    }
}

// Width comes from the screen's width and height from its height, so the proportions follow the
// screen: a large button is 100 x 100 on 800 x 800, and a medium one on 640 x 1280 is taller than
// wide, 40 x 80. The font size depends on the size class and not on the screen.
TEST_F(ButtonTest, SizeClassesFollowEachScreenDimensionOnItsOwn) {
    struct Case {
        int size;
        std::vector<float> screen;
        float width, height, font_size;
    };
    const std::vector<Case> cases = {
        {SMALL, {1200, 600}, 37.5f, 18.75f, 15}, {MEDIUM, {1200, 600}, 75, 37.5f, 20},
        {LARGE, {1200, 600}, 150, 75, 25},       {LARGE, {800, 800}, 100, 100, 25},
        {MEDIUM, {640, 1280}, 40, 80, 20},       {99, {1200, 600}, 37.5f, 18.75f, 15},
        {-1, {1200, 600}, 37.5f, 18.75f, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + " on " + std::to_string(c.screen[0]) + "x" +
                     std::to_string(c.screen[1]));
        std::vector<float> dimensions = button_size(static_cast<Button_sizes>(c.size), c.screen);
        // This has to stop the test on failure, because the next lines index both elements.
        ASSERT_EQ(dimensions.size(), 2u);
        EXPECT_FLOAT_EQ(dimensions[0], c.width);
        EXPECT_FLOAT_EQ(dimensions[1], c.height);
        EXPECT_FLOAT_EQ(text_size(static_cast<Button_sizes>(c.size)), c.font_size);
    }
}

// Each button gives two calls, and a label has to come after its own rectangle or the rectangle
// would paint over it. Buttons keep the order of the vector, so a later one lies on top.
TEST_F(ButtonTest, DrawsEachRectangleThenItsLabelInVectorOrder) {
    measures.widths = {{"Play", 50}, {"Quit", 40}};
    std::vector<Button> buttons = {
        create_button(PRIMARY, LARGE, {0.5f, 0.5f}, "Play", screen_size()),
        create_button(DANGER, MEDIUM, {0.5f, 0.7f}, "Quit", screen_size()),
    };
    // Taken after both buttons exist, so the comparison at the end counts the measurements made
    // while drawing, which must be none: positions are settled at creation.
    std::size_t measured = measures.calls.size();

    const auto& calls = calls_of_a_frame([&] { draw_buttons(buttons); });

    ASSERT_EQ(calls.size(), 4u);
    expect_rectangle(calls[0], {525, 262.5f, 150, 75}, BLUE);
    expect_text(calls[1], "Play", {575, 287.5f}, 25, BLACK);
    expect_rectangle(calls[2], {562.5f, 401.25f, 75, 37.5f}, RED);
    // Quit is centred at 0.7 x 600 = 420, so its 20 high label starts at 410, and its width of 40
    // puts it at 600 - 20 = 580.
    expect_text(calls[3], "Quit", {580, 410}, 20, WHITE);
    EXPECT_EQ(measures.calls.size(), measured) << "drawing must not measure";
}

// The fractional and negative coordinates and the size of 17.5 would expose rounding or clamping
// on the way to the draw call, and the accented letter would expose a change to the bytes of the
// text.
TEST_F(ButtonTest, DrawTextHandsOverEveryFieldInOneCall) {
    Text text;
    text.font = GetFontDefault();
    text.text = "Coindithaï";
    text.position = {12.25f, -3.5f};
    text.size = 17.5f;
    text.spacing = 2.0f;
    text.color = MAROON;

    const auto& calls = calls_of_a_frame([&] { draw_text(text); });

    ASSERT_EQ(calls.size(), 1u);
    expect_text(calls[0], "Coindithaï", {12.25f, -3.5f}, 17.5f, MAROON);
}

// An empty vector is valid input and leaves the frame without a single call.
TEST_F(ButtonTest, DrawingNoButtonsDrawsNothing) {
    EXPECT_TRUE(calls_of_a_frame([] { draw_buttons({}); }).empty());
}

}  // namespace
