// The controls screen in a real window: the game under an Xvfb server of its own, Options
// clicked with xdotool, the screen looked at with ImageMagick's import.
#include <gtest/gtest.h>

#include <string>

#include "real_window.h"

namespace {

using namespace std::chrono_literals;
using namespace window_tests;

// Window pixels at 1200 by 600.
const Rectangle BACK{562.5f, 539.25f, 75.0f, 37.5f};
const Rectangle TABLE_HEADER{48.0f, 304.5f, 1104.0f, 27.0f};
const int TABLE_ROW_TOP = 331;  // under the header: six rows of 27 pixels
const int TABLE_ROW_HEIGHT = 27;

// The game's window, with Options one click away.
class ControlsWindow : public window_tests::RealWindow {};

TEST_F(ControlsWindow, OptionsShowsTheSpellTableAndBackThenEscapeEnds) {
    click(OPTIONS);
    ASSERT_TRUE(
        wait_for_pixel(static_cast<int>(BACK.x) + 4, static_cast<int>(BACK.y) + 4, BLUE, "waiting"))
        << "no Back button after a click on Options";
    const Image_rgba image = screenshot("controls");

    // Back: a blue button with a black label in its middle; the menu is gone.
    const Box back = on_screen(window_tests::pixel_box(BACK));
    EXPECT_GT(
        window_tests::find_ink(image, window_tests::inset(back, 2), BLUE, FILL_TOLERANCE).count,
        1500);
    const window_tests::Ink label =
        window_tests::find_ink(image, window_tests::inset(back, 4), BLACK, INK_TOLERANCE);
    EXPECT_GT(label.count, 20) << "no label on Back";
    EXPECT_NEAR((label.bounds.x0 + label.bounds.x1) / 2.0f, window.x + 600.0f, 4.0f);
    EXPECT_FALSE(window_tests::near_color(
        window_tests::pixel_at(image, window.x + 530, window.y + 267), BLUE, FILL_TOLERANCE))
        << "Play is still drawn";

    // The table: a dark blue header with gold headings, then a row of text per spell, the
    // spell's name in white on the left and its combination in gold on the right.
    const Box header = on_screen(window_tests::pixel_box(TABLE_HEADER));
    EXPECT_GT(window_tests::find_ink(image, header, DARKBLUE, FILL_TOLERANCE).count, 20000);
    EXPECT_GT(window_tests::find_ink(image, header, GOLD, INK_TOLERANCE).count, 100);
    for (int row = 0; row < 6; ++row) {
        const int top = TABLE_ROW_TOP + row * TABLE_ROW_HEIGHT + 2;
        const Box names = on_screen(Box{60, top, 340, top + TABLE_ROW_HEIGHT - 4});
        const Box combinations = on_screen(Box{830, top, 1150, top + TABLE_ROW_HEIGHT - 4});
        EXPECT_GT(window_tests::find_ink(image, names, WHITE, INK_TOLERANCE).count, 30)
            << "no spell name in row " << row + 1;
        EXPECT_GT(window_tests::find_ink(image, combinations, GOLD, INK_TOLERANCE).count, 30)
            << "no combination in row " << row + 1;
    }
    // The title, white, centred at the top.
    const window_tests::Ink title =
        window_tests::find_ink(image, on_screen(Box{400, 20, 800, 65}), WHITE, INK_TOLERANCE);
    EXPECT_GT(title.count, 50);
    EXPECT_NEAR((title.bounds.x0 + title.bounds.x1) / 2.0f, window.x + 600.0f, 6.0f);

    click_at(600, 558);
    EXPECT_TRUE(wait_for_pixel(530, 267, BLUE, "menu_again")) << "Back did not bring the menu back";
    press_keys({"Escape"});
    ASSERT_TRUE(window_tests::wait_for_end(game, 5s)) << "the game is still running";
    EXPECT_FALSE(game.signalled);
    EXPECT_EQ(game.exit_status.value_or(-1), 0);
    EXPECT_EQ(window_tests::read_file(stdout_path), "");
}

// Escape on the controls screen itself ends the game with status 0.
TEST_F(ControlsWindow, EscapeOnTheControlsScreenEndsTheGame) {
    click(OPTIONS);
    ASSERT_TRUE(wait_for_pixel(static_cast<int>(BACK.x) + 4, static_cast<int>(BACK.y) + 4, BLUE,
                               "controls"));
    press_keys({"Escape"});
    ASSERT_TRUE(window_tests::wait_for_end(game, 5s)) << "the game is still running";
    EXPECT_FALSE(game.signalled);
    EXPECT_EQ(game.exit_status.value_or(-1), 0);
    EXPECT_EQ(window_tests::read_file(stderr_path), "");
}

}  // namespace
