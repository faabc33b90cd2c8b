// The whole game in the real window without a single mouse event, on every back end: Enter
// starts a combat, a cast, a victory and a defeat, Down Enter opens Options and Backspace comes
// back, Down Down Enter quits with status 0. Every key is held 50 ms, so that raylib sees it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "combat_window.h"

namespace {

using namespace std::chrono_literals;
using namespace window_tests;

class KeyboardWindow : public CombatWindow {
protected:
    // On the Options screen by the keyboard, the enemy turns made instant, so that the keys of
    // the next turn never fall into an enemy's held turn: Down Enter opens Options, whose focus
    // starts on the enemy turns' switch, the first from the left; Enter turns it; Backspace
    // comes back to the menu, with the focus on Options.
    void choose_instant_turns_by_keyboard() const {
        type({"Down", "Return"});
        ASSERT_TRUE(wait_for_pixel(OPTIONS_BACK_INSIDE_X, OPTIONS_BACK_INSIDE_Y, BLUE, "options"))
            << "Down Enter: no Options";
        type({"Return"});
        std::this_thread::sleep_for(200ms);
        type({"BackSpace"});
        ASSERT_TRUE(wait_for_menu("menu_after_options")) << "Backspace: no menu";
    }

    // Up to Play, then Enter: the player's first turn is on screen.
    void enter_combat_by_keyboard() const {
        choose_instant_turns_by_keyboard();
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        type({"Up", "Return"});
        ASSERT_TRUE(wait_for_pixel(PLAYER_PANEL_X, PLAYER_PANEL_Y, BLUE, "combat"))
            << "no combat screen after Enter on Play";
    }

    // Emplialin's spell of its turn, cast or failed, has been printed this many times.
    bool wait_for_ennemy_spell(int count) const {
        const auto deadline = std::chrono::steady_clock::now() + LIVENESS_LIMIT;
        while (std::chrono::steady_clock::now() < deadline) {
            int spells = 0;
            for (const std::string& line : lines_of(output())) {
                spells +=
                    line.rfind("Emplialin casts", 0) == 0 || line.rfind("Emplialin fails", 0) == 0
                        ? 1
                        : 0;
            }
            if (spells >= count) {
                return true;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    void expect_options_then_back() const {
        type({"Down", "Return"});
        ASSERT_TRUE(wait_for_pixel(OPTIONS_BACK_INSIDE_X, OPTIONS_BACK_INSIDE_Y, BLUE, "options"))
            << "Down Enter: no Options";
        type({"BackSpace"});
        ASSERT_TRUE(wait_for_menu("menu_after_backspace")) << "Backspace: no menu";
    }
};

TEST_F(KeyboardWindow, DownDownEnterQuitsWithStatusZero) {
    type({"Down", "Down", "Return"});
    expect_ended_with_success();
}

// The enemy turns made instant, Play, five Lightnings typed and aimed on the keyboard, the
// victory, then the menu again, whose focus is still on Play.
TEST_F(KeyboardWindow, ACombatWonThenQuit) {
    enter_combat_by_keyboard();
    if (HasFatalFailure()) {
        return;
    }
    for (int cast = 1; cast <= 5; ++cast) {
        type(LIGHTNING_AT_FIRST_ENEMY);
        ASSERT_TRUE(wait_for_line("Odric le dieu casts Lightning", cast)) << output();
        if (cast % 2 == 0 && cast < 5) {
            ASSERT_TRUE(wait_for_ennemy_spell(cast / 2)) << output();
            std::this_thread::sleep_for(300ms);  // the mage's turn again
        }
    }
    ASSERT_TRUE(wait_for_line("You won")) << output();
    ASSERT_TRUE(wait_for_menu("menu_after_victory"));
    const std::string printed = output();
    type({"Down", "Down", "Return"});
    expect_ended_with_success(printed);
}

// Play, a Fire Ball, passes until the mage falls, Options and back, and Quit: the focus came
// back on Options, one Down from Quit.
TEST_F(KeyboardWindow, ACastADefeatOptionsBackAndQuit) {
    enter_combat_by_keyboard();
    if (HasFatalFailure()) {
        return;
    }
    type({"c", "Up", "Right", "Up"});
    ASSERT_TRUE(wait_for_line("Odric le dieu casts Fire Ball")) << output();
    ASSERT_TRUE(pass_until_defeat()) << output();
    ASSERT_TRUE(wait_for_menu("menu_after_defeat"));
    expect_options_then_back();
    const std::string printed = output();
    type({"Down", "Return"});
    expect_ended_with_success(printed);
}

}  // namespace
