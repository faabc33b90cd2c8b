// The keyboard as our SDL2 back end reads it, in the real window: letter keys by what they type
// on the player's layout (Dvorak, BÉPO), the number row and the arrows by place (AZERTY), and
// keys held through a change of focus.
//
// Built for every back end; a raylib build reads keys as GLFW does, by place and from the
// keys' state each frame, so these promises of ours are skipped there.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "combat_window.h"

namespace {

using namespace std::chrono_literals;
using namespace window_tests;

const char* const RAYLIB_READS_PLACES =
    "raylib reads letter keys by their place on a US keyboard, not by what they type";
const char* const RAYLIB_READS_STATES =
    "raylib takes a key held since before the window got the focus for a new press";
const std::vector<std::string> FIRE_BALL = {"c", "Up", "Right", "Up"};
const char* const FIRE_BALL_CAST = "Odric le dieu casts Fire Ball";

std::vector<std::string> setxkbmap(const std::vector<std::string>& layout) {
    std::vector<std::string> command = {"setxkbmap"};
    command.insert(command.end(), layout.begin(), layout.end());
    return command;
}

// xdotool types a letter with the key that types it on the display's layout: on Dvorak, "c" is
// the key a US keyboard has I on.
struct Layout {
    const char* name;
    std::vector<std::string> setxkbmap;  // its arguments
    bool while_running;                  // set once the menu is shown, not before the game
};

// gtest looks for a PrintTo beside the type to name it in test names and failures.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layout.name;
}

class LetterKeys : public CombatWindow, public ::testing::WithParamInterface<Layout> {
protected:
    LetterKeys() {
        const Layout& layout = GetParam();
        if (!layout.while_running) {
            before_game.push_back(setxkbmap(layout.setxkbmap));
        }
    }
};

// The player's first two turns: B prints the spell book, then C and ↑ → ↑ cast Fire Ball.
TEST_P(LetterKeys, BPrintsTheBookAndCStartsASpell) {
    if (on_raylib()) {
        GTEST_SKIP() << ONLY_OUR_BACK_END << RAYLIB_READS_PLACES;
    }
    const Layout& layout = GetParam();
    if (layout.while_running) {
        ASSERT_EQ(run(setxkbmap(layout.setxkbmap), environment()).status, 0);
    }
    enter_combat();
    std::vector<std::string> keys = {"b"};
    keys.insert(keys.end(), FIRE_BALL.begin(), FIRE_BALL.end());
    type(keys);
    ASSERT_TRUE(wait_for_line(FIRE_BALL_CAST)) << output();
    EXPECT_EQ(spell_cards(output()), 6) << output();
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LetterKeys,
    ::testing::Values(Layout{"Dvorak", {"us", "-variant", "dvorak"}, false},
                      Layout{"Bepo", {"fr", "-variant", "bepo"}, false},
                      Layout{"DvorakChosenWhileTheGameRuns", {"us", "-variant", "dvorak"}, true}),
    [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

class Azerty : public CombatWindow {
protected:
    Azerty() { before_game.push_back(setxkbmap({"fr"})); }
};

// AZERTY's unshifted key above A (which types &) is the number row's 1: target 1.
TEST_F(Azerty, TheAmpersandKeyChoosesTheFirstEnemy) {
    if (on_raylib()) {
        GTEST_SKIP() << ONLY_OUR_BACK_END << RAYLIB_READS_PLACES;
    }
    enter_combat();
    type({"c", "Down", "Up", "Left", "Up"});
    ASSERT_TRUE(wait_for_line("Selecting target ennemi")) << output();
    type({"ampersand"});
    ASSERT_TRUE(wait_for_line("Odric le dieu casts Lightning")) << output();
    EXPECT_EQ(output(),
              "Selecting target ennemi\nNUMPAD1\nEmplialin is selected\n"
              "Odric le dieu casts Lightning\n");
}

// Another window of the test's takes the keyboard focus from the game and gives it back.
class FocusChange : public CombatWindow {
protected:
    void SetUp() override {
        CombatWindow::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        other = open_other_window(xvfb.name());
        ASSERT_NE(other.id, 0UL) << "the other window was not mapped";
    }
    void TearDown() override {
        close_other_window(other);
        CombatWindow::TearDown();
    }

    std::vector<std::string> focus(unsigned long id) const {
        return {"windowfocus", "--sync", std::to_string(id)};
    }

    Other_window other;
};

// ↑ goes down in the game, stays down while the other window has the focus for longer than
// the X server waits before it repeats a key, and comes up once the game has it again: one ↑,
// so ↑ → ↑ is Fire Ball.
TEST_F(FocusChange, AnArrowHeldThroughItTypesOneArrow) {
    if (on_raylib()) {
        GTEST_SKIP() << ONLY_OUR_BACK_END << RAYLIB_READS_STATES;
    }
    enter_combat();
    type({"c"});
    std::vector<std::string> held = {"keydown", "Up", "sleep", "0.3"};
    for (const std::vector<std::string>& step :
         {focus(other.id), {"sleep", "1"}, focus(window.id), {"sleep", "0.5", "keyup", "Up"}}) {
        held.insert(held.end(), step.begin(), step.end());
    }
    ASSERT_EQ(xdotool(held).status, 0);
    type({"Right", "Up"});
    ASSERT_TRUE(wait_for_line(FIRE_BALL_CAST)) << output();
    EXPECT_EQ(output(), std::string(FIRE_BALL_CAST) + "\n");
}

// B tapped in the other window, then B pressed there and held while the game gets the focus
// back, is no press of the game's: the turn is still the player's, and Fire Ball is cast.
TEST_F(FocusChange, AKeyPressedInAnotherWindowIsNoPress) {
    if (on_raylib()) {
        GTEST_SKIP() << ONLY_OUR_BACK_END << RAYLIB_READS_STATES;
    }
    enter_combat();
    std::vector<std::string> elsewhere = focus(other.id);
    for (const std::vector<std::string>& step :
         {{"key", "b", "sleep", "0.2", "keydown", "b", "sleep", "0.2"},
          focus(window.id),
          {"sleep", "1", "keyup", "b"}}) {
        elsewhere.insert(elsewhere.end(), step.begin(), step.end());
    }
    ASSERT_EQ(xdotool(elsewhere).status, 0);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(output(), "");
    type(FIRE_BALL);
    ASSERT_TRUE(wait_for_line(FIRE_BALL_CAST)) << output();
    EXPECT_EQ(output(), std::string(FIRE_BALL_CAST) + "\n");
}

}  // namespace
