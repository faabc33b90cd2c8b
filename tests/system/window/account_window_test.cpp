// The window's own account of the fight in the real window. With standard output sent to a
// file, the lower part of the combat screen tells the fight and changes as it goes on; with
// standard output on a terminal it stays black, as the rules draw the screen, until the
// Options screen's switch turns the account on.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "combat_window.h"

namespace {

using namespace std::chrono_literals;
using namespace window_tests;

// The combat screen under the enemy's panel, which ends at y 345; in it, the log's rows under
// its heading, left of the middle. Window pixels at 1200 by 600.
const Box LOWER_PART{0, 350, 1200, 600};
const Box LOG_ROWS{0, 400, 590, 600};

// Where the Options screen's switch and Back lie.
const int SWITCH_X = 936;
const int BACK_X = 600;
const int BOTTOM_ROW_Y = 558;

class AccountWindow : public CombatWindow {
protected:
    // The pixels of the box, in window pixels, that are not black.
    int lit_pixels(const Image_rgba& image, Box box) const {
        const Box screen = on_screen(box);
        const int area = (screen.x1 - screen.x0) * (screen.y1 - screen.y0);
        return area - find_ink(image, screen, BLACK, FILL_TOLERANCE).count;
    }

    bool same_pixels(const Image_rgba& a, const Image_rgba& b, Box box) const {
        for (int y = box.y0; y < box.y1; ++y) {
            for (int x = box.x0; x < box.x1; ++x) {
                if (!near_color(screen_pixel(a, x, y), screen_pixel(b, x, y), FILL_TOLERANCE)) {
                    return false;
                }
            }
        }
        return true;
    }

    // Takes screenshots until the box shows something else than before, for a few seconds;
    // the last one taken.
    Image_rgba changed_from(const Image_rgba& before, Box box, const std::string& name) const {
        Image_rgba now = screenshot(name);
        for (int attempt = 0; attempt < 40 && same_pixels(before, now, box); ++attempt) {
            std::this_thread::sleep_for(100ms);
            now = screenshot(name);
        }
        return now;
    }

    // A left click held for 50 ms at a point of the window.
    void press_at(int x, int y) const {
        xdotool({"mousemove", "--window", std::to_string(window.id), std::to_string(x),
                 std::to_string(y), "mousedown", "1", "sleep", "0.05", "mouseup", "1"});
    }

    void cast_fire_ball(int cast) const {
        type({"c", "Up", "Right", "Up"});
        ASSERT_TRUE(wait_for_line("Odric le dieu casts Fire Ball", cast)) << output();
    }

    // Options, a click on its switch, and Back to the menu.
    void turn_the_switch() const {
        press_at(centre_x(OPTIONS), centre_y(OPTIONS));
        ASSERT_TRUE(wait_for_pixel(BACK_X, BOTTOM_ROW_Y, BLUE, "options")) << "no Options screen";
        press_at(SWITCH_X, BOTTOM_ROW_Y);
        std::this_thread::sleep_for(200ms);
        press_at(BACK_X, BOTTOM_ROW_Y);
        ASSERT_TRUE(wait_for_menu("menu_again")) << "Back did not lead to the menu";
    }
};

TEST_F(AccountWindow, ToAFileTheLowerPartTellsTheFightAndChangesAfterEachCast) {
    enter_combat();
    const Image_rgba first = screenshot("first_turn");
    EXPECT_GT(lit_pixels(first, LOWER_PART), 500) << "no hints on the first turn";
    EXPECT_EQ(lit_pixels(first, LOG_ROWS), 0) << "a log row before anything was printed";

    cast_fire_ball(1);
    const Image_rgba after_one = changed_from(first, LOG_ROWS, "after_one_cast");
    EXPECT_GT(lit_pixels(after_one, LOG_ROWS), 100) << "the cast's line is not in the log";

    // The second cast comes at pass 20, with Emplialin's turn after it.
    cast_fire_ball(2);
    ASSERT_TRUE(wait_for_line("Emplialin's turn")) << output();
    const Image_rgba after_two = changed_from(after_one, LOG_ROWS, "after_two_casts");
    EXPECT_FALSE(same_pixels(after_one, after_two, LOG_ROWS)) << "the log did not change";
    EXPECT_GT(lit_pixels(after_two, LOG_ROWS), lit_pixels(after_one, LOG_ROWS));
}

class AccountFromATerminal : public AccountWindow {
protected:
    AccountFromATerminal() { stdout_on_terminal = true; }
};

TEST_F(AccountFromATerminal, TheLowerPartStaysBlackAsTheRulesDrawIt) {
    enter_combat();
    cast_fire_ball(1);
    std::this_thread::sleep_for(300ms);
    const Image_rgba image = screenshot("after_cast");
    EXPECT_EQ(lit_pixels(image, LOWER_PART), 0);
    EXPECT_TRUE(
        near_color(screen_pixel(image, PLAYER_PANEL_X, PLAYER_PANEL_Y), BLUE, FILL_TOLERANCE))
        << "not the combat screen";
}

TEST_F(AccountFromATerminal, TheOptionsSwitchTurnsTheAccountOn) {
    turn_the_switch();
    if (HasFatalFailure()) {
        return;
    }
    enter_combat();
    const Image_rgba first = screenshot("first_turn");
    EXPECT_GT(lit_pixels(first, LOWER_PART), 500) << "no hints on the first turn";
    cast_fire_ball(1);
    const Image_rgba after = changed_from(first, LOG_ROWS, "after_cast");
    EXPECT_GT(lit_pixels(after, LOG_ROWS), 100) << "the cast's line is not in the log";
}

}  // namespace
