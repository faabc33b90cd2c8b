// The window's own account of the fight in the real window, on by default whatever standard
// output is: with standard output sent to a file, and on a terminal, the lower part of the
// combat screen tells the fight and changes as it goes on, the bars are named and the last
// action's amounts stand beside them, an enemy's turn stays marked a moment, and a defeat
// ends under "Defeat"; the Options screen's switch gives the rules' own frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "combat_window.h"

namespace {

using namespace std::chrono_literals;
using namespace window_tests;

// The combat screen under the enemy's panel, which ends at y 345; in it, the log's rows under
// its heading, left of the middle, the bottom one apart. Window pixels at 1200 by 600.
const Box LOWER_PART{0, 350, 1200, 600};
const Box LOG_ROWS{0, 400, 590, 600};
const Box LOG_ROWS_BUT_THE_LAST{0, 400, 590, 571};
// Beside the panels: the bars' names on the left, the amounts on the right, "XP" above.
const Box PLAYER_BAR_NAMES{150, 125, 236, 208};
const Box ENNEMY_BAR_NAMES{450, 274, 536, 344};
const Box PLAYER_AMOUNTS{364, 125, 460, 208};
const Box ENNEMY_AMOUNTS{664, 274, 760, 344};
const Box PLAYER_XP_TAG{368, 72, 395, 87};
const Box ENNEMY_XP_TAG{648, 237, 675, 252};
// Where the result's title stands, over the panels.
const Box RESULT_TITLE{450, 140, 750, 200};
// Just left of Emplialin's panel, in the middle of its height: its mark, and the mage's.
const int ENNEMY_MARK_X = 538;
const int ENNEMY_MARK_Y = 300;
const int PLAYER_MARK_X = 238;
const int PLAYER_MARK_Y = 150;

// How long an enemy's turn must stay marked at the least: a third of a second.
const std::chrono::milliseconds MARKED_AT_LEAST(300);

// The account's colours: the bars' names and the game's lines, its own lines, a loss, the
// combat's heading.
const Color NAME_INK = LIGHTGRAY;
const Color TOLD_INK = SKYBLUE;
const Color LOSS_INK = ORANGE;
const Color HEADING_INK = GOLD;

class AccountWindow : public CombatWindow {
protected:
    // The pixels of the box, in window pixels, that are not black.
    int lit_pixels(const Image_rgba& image, Box box) const {
        const Box screen = on_screen(box);
        const int area = (screen.x1 - screen.x0) * (screen.y1 - screen.y0);
        return area - find_ink(image, screen, BLACK, FILL_TOLERANCE).count;
    }

    int ink(const Image_rgba& image, Box box, Color color) const {
        return find_ink(image, on_screen(box), color, INK_TOLERANCE).count;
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

    // Takes screenshots until the box holds ink of the colour, by the deadline; the last one.
    Image_rgba until_ink(Box box, Color color, const std::string& name) const {
        const auto deadline = std::chrono::steady_clock::now() + LIVENESS_LIMIT;
        Image_rgba now = screenshot(name);
        while (ink(now, box, color) == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(50ms);
            now = screenshot(name);
        }
        return now;
    }

    void cast_fire_ball(int cast) const {
        type({"c", "Up", "Right", "Up"});
        ASSERT_TRUE(wait_for_line("Odric le dieu casts Fire Ball", cast)) << output();
    }

    // The bars' names and the "XP" tags beside both panels.
    void expect_named_bars(const Image_rgba& image) const {
        for (Box box : {PLAYER_BAR_NAMES, ENNEMY_BAR_NAMES, PLAYER_XP_TAG, ENNEMY_XP_TAG}) {
            EXPECT_GT(ink(image, box, NAME_INK), 20) << "no names at " << box.x0 << "," << box.y0;
        }
    }
};

// The lower part tells the fight from the first turn, when the log holds only the combat's
// heading, on its bottom row; after Fire Ball the log holds the window's own lines of what it
// did and its amount stands beside the enemy's shield; the log changes with each turn.
TEST_F(AccountWindow, ToAFileTheLowerPartTellsTheFightAndChangesAfterEachCast) {
    enter_combat();
    const Image_rgba first = screenshot("first_turn");
    EXPECT_GT(lit_pixels(first, LOWER_PART), 500) << "no hints on the first turn";
    EXPECT_EQ(lit_pixels(first, LOG_ROWS_BUT_THE_LAST), 0) << "a log row above the heading";
    EXPECT_GT(ink(first, LOG_ROWS, HEADING_INK), 20) << "no heading for the combat";
    expect_named_bars(first);
    EXPECT_EQ(lit_pixels(first, ENNEMY_AMOUNTS), 0) << "an amount before any action";

    cast_fire_ball(1);
    const Image_rgba after_one = until_ink(ENNEMY_AMOUNTS, LOSS_INK, "after_one_cast");
    EXPECT_GT(ink(after_one, LOG_ROWS, TOLD_INK), 100) << "no line of what the cast did";
    EXPECT_GT(ink(after_one, ENNEMY_AMOUNTS, LOSS_INK), 10) << "no amount beside the shield";
    EXPECT_GT(ink(after_one, PLAYER_AMOUNTS, LOSS_INK), 10) << "no amount beside the mana";

    // The second cast comes at pass 20, with Emplialin's turn after it.
    cast_fire_ball(2);
    ASSERT_TRUE(wait_for_line("Emplialin's turn")) << output();
    const Image_rgba after_two = changed_from(after_one, LOG_ROWS, "after_two_casts");
    EXPECT_FALSE(same_pixels(after_one, after_two, LOG_ROWS)) << "the log did not change";
}

class AccountFromATerminal : public AccountWindow {
protected:
    AccountFromATerminal() { stdout_on_terminal = true; }
};

// On a terminal as elsewhere: the lower part, the bars' names; I says that the mage passes,
// in a line of the window's own; at pass 20 Emplialin's turn comes, and its panel stays
// marked, the mage's not, in readings of the screen a tenth of a second apart over a third of
// a second.
TEST_F(AccountFromATerminal, TheWindowTellsTheFightAndAnEnemysTurnStaysMarked) {
    enter_combat();
    const Image_rgba first = screenshot("first_turn");
    EXPECT_GT(lit_pixels(first, LOWER_PART), 500) << "no hints on the first turn";
    expect_named_bars(first);
    EXPECT_EQ(ink(first, LOG_ROWS, TOLD_INK), 0);

    type({"i"});
    const Image_rgba passed = until_ink(LOG_ROWS, TOLD_INK, "passed");
    EXPECT_GT(ink(passed, LOG_ROWS, TOLD_INK), 50) << "nothing says that the mage passes";

    type({"i"});
    struct Shot {
        std::chrono::steady_clock::time_point at;
        bool ennemy;
        bool player;
    };
    // The marks' pixels read from the X server in one image (so both come from one frame) a
    // tenth of a second apart (a whole screenshot takes longer than that on a loaded machine),
    // until a read after the first marked one is no longer marked, by the deadline.
    const auto shot_now = [this] {
        const Screen_pair seen =
            screen_pixels_now(xvfb.name(), {window.x + ENNEMY_MARK_X, window.y + ENNEMY_MARK_Y},
                              {window.x + PLAYER_MARK_X, window.y + PLAYER_MARK_Y});
        const auto gold = [](Screen_rgb pixel) {
            return near_color({pixel.r, pixel.g, pixel.b, 255}, GOLD, FILL_TOLERANCE);
        };
        return Shot{std::chrono::steady_clock::now(), gold(seen.first), gold(seen.second)};
    };
    std::vector<Shot> shots;
    const auto deadline = std::chrono::steady_clock::now() + LIVENESS_LIMIT;
    while (std::chrono::steady_clock::now() < deadline) {
        shots.push_back(shot_now());
        if (shots.size() == 3) {
            screenshot("ennemy_turn");  // kept, to look at
        }
        const bool seen =
            std::any_of(shots.begin(), shots.end(), [](const Shot& shot) { return shot.ennemy; });
        if (seen && !shots.back().ennemy) {
            break;
        }
        std::this_thread::sleep_for(100ms);
    }
    std::vector<Shot> marked;
    for (const Shot& shot : shots) {
        if (shot.ennemy) {
            marked.push_back(shot);
            EXPECT_FALSE(shot.player) << "both panels marked at once";
        }
    }
    ASSERT_GE(marked.size(), 2u) << "Emplialin's turn was marked in " << marked.size() << " of "
                                 << shots.size() << " screenshots";
    EXPECT_GE(marked.back().at - marked.front().at, MARKED_AT_LEAST)
        << "Emplialin's turn did not stay marked for a third of a second";
    EXPECT_EQ(count_lines(output(), "Emplialin's turn"), 1) << output();
}

// With enemy turns instant the mage passes until Emplialin defeats it: then, the combat's last
// frame shows "Defeat" in red over the panels. How soon after "You are dead" the window shows
// it is measured and printed, not asserted.
TEST_F(AccountFromATerminal, ADefeatEndsUnderDefeat) {
    choose_on_the_options_screen(INSTANT_TURNS);
    ASSERT_FALSE(HasFatalFailure());
    enter_combat();
    const auto deadline = std::chrono::steady_clock::now() + 4 * LIVENESS_LIMIT;
    // One I at a time, its lines read before the next: an I more would end the result early.
    while (count_lines(output(), "You are dead") == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        type({"i"});
        std::this_thread::sleep_for(250ms);
    }
    ASSERT_EQ(count_lines(output(), "You are dead"), 1) << output();
    const auto dead = std::chrono::steady_clock::now();
    const Image_rgba result = until_ink(RESULT_TITLE, RED, "defeat");
    const auto shown = std::chrono::steady_clock::now();
    EXPECT_GT(ink(result, RESULT_TITLE, RED), 100) << "no Defeat over the last combat frame";
    std::printf("\"Defeat\" seen %lld ms after \"You are dead\" was read\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(shown - dead).count()));
    type({"space"});
    ASSERT_TRUE(wait_for_menu("menu_after")) << "the result did not give way to the menu";
    EXPECT_GT(ink(screenshot("menu_after"), Box{300, 30, 900, 220}, RED), 100)
        << "the menu does not show the result";
}

// Switched off on the Options screen, the combat screen is the rules' own: nothing in the
// lower part, nothing beside the panels, even after a cast.
TEST_F(AccountFromATerminal, TheOptionsSwitchGivesTheRulesOwnFrames) {
    choose_on_the_options_screen(RULES_FRAMES);
    ASSERT_FALSE(HasFatalFailure());
    enter_combat();
    cast_fire_ball(1);
    std::this_thread::sleep_for(300ms);
    const Image_rgba image = screenshot("after_cast");
    for (Box box : {LOWER_PART, PLAYER_BAR_NAMES, ENNEMY_BAR_NAMES, PLAYER_AMOUNTS, ENNEMY_AMOUNTS,
                    PLAYER_XP_TAG, ENNEMY_XP_TAG}) {
        EXPECT_EQ(lit_pixels(image, box), 0) << "lit at " << box.x0 << "," << box.y0;
    }
    EXPECT_TRUE(
        near_color(screen_pixel(image, PLAYER_PANEL_X, PLAYER_PANEL_Y), BLUE, FILL_TOLERANCE))
        << "not the combat screen";
}

}  // namespace
