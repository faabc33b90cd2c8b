// The real main on the test double, played without the mouse and heard through the recorded
// speech form: the menus by their keys on every way the desktop gives (arrows, Tab and
// Shift+Tab, Enter, keypad Enter, Space, Backspace), the keys of every screen that never spend
// a turn, and what a player who cannot see the screen hears of a whole game, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "draw_log.h"
#include "fight_log.h"
#include "fight_pacing.h"
#include "fresh_double.h"
#include "main_session.h"
#include "raylib.h"
#include "raylib_double.h"
#include "recorded_speech.h"

namespace {

using test_double::Frame;
using test_double::has_text;
using test_double::shows_a_combat;
using test_double::shows_the_controls_screen;
using test_support::CANCELLED;
using test_support::speech_record;

class KeyboardGame : public test_double::FreshDouble {
protected:
    void SetUp() override {
        FreshDouble::SetUp();
        test_support::forget_speech();
    }
    void TearDown() override {
        choose_switch_at_start(std::nullopt);
        test_support::forget_speech();
        FreshDouble::TearDown();
    }

    // The session, as in a replay file with its chance, played by main with its output kept.
    // No frame of it may use the mouse.
    test_double::Main_run run(const std::string& session) {
        const test_double::Replay replay = test_double::parse_replay(session);
        EXPECT_EQ(replay.error, "") << "line " << replay.error_line;
        for (const test_double::Input_frame& input : replay.frames) {
            EXPECT_FALSE(input.left_pressed) << "a session of this file uses no mouse";
        }
        test_double::set_script(replay.frames);
        test_double::set_draws(replay.draws);
        return test_double::run_main();
    }
};

struct Menu_session {
    const char* name;
    const char* keys;
    // The screens of the frames drawn: M the menu, O the Options screen, C a combat.
    const char* screens;
};

// gtest looks for a PrintTo beside the type to name it in test names and failures.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(const Menu_session& session, std::ostream* out) {
    *out << session.name;
}

class MenuKeys : public KeyboardGame, public ::testing::WithParamInterface<Menu_session> {};

// Each session ends the program with status 0, having shown these screens one frame after
// another; a key of every screen in the menus moves nothing.
TEST_P(MenuKeys, EndTheGameThroughTheseScreens) {
    const Menu_session& session = GetParam();
    const test_double::Main_run game = run(session.keys);
    EXPECT_EQ(game.status, 0) << game.failure;
    EXPECT_EQ(test_double::input_frames_left(), 0u);
    const std::vector<Frame>& frames = test_double::frames();
    const std::string screens = session.screens;
    ASSERT_EQ(frames.size(), screens.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const char shown = shows_the_controls_screen(frames[i]) ? 'O'
                           : shows_a_combat(frames[i])          ? 'C'
                                                                : 'M';
        EXPECT_EQ(shown, screens[i]) << "frame " << i + 1;
    }
}

const Menu_session menu_sessions[] = {
    {"DownDownEnterQuits", "key Down\nkey Down\nkey Enter", "MMMM"},
    {"TabTabSpaceQuits", "key Tab\nkey Tab\nkey Space", "MMMM"},
    {"ShiftTabWrapsToQuit", "keys LeftShift Tab\nkey KPEnter", "MMM"},
    {"UpWrapsToQuit", "key Up\nkey Enter", "MMM"},
    {"DownEnterOpensOptionsBackspaceReturns",
     "key Down\nkey Enter\nkey Backspace\nkey Down\nkey Enter", "MMOMMM"},
    // On the Options screen the focus starts on the enemy turns' switch, the first from the
    // left: Enter turns it, Down then Enter presses Back.
    {"OnOptionsDownEnterPressesBack",
     "key Down\nkey Enter\nkey Enter\nkey Down\nkey Enter\nkey Down\nkey Enter", "MMOOOMMM"},
    {"TheHelpKeysMoveNothing", "key H\nkey F1\nkey F2\nkey F2\nkey Down\nkey Down\nkey Enter",
     "MMMMMMMM"},
    {"EscapeStillLeaves", "key Down\nkey Escape", "MM"},
};

INSTANTIATE_TEST_SUITE_P(Keyboard, MenuKeys, ::testing::ValuesIn(menu_sessions),
                         ::testing::PrintToStringParamName());

// A player who only clicks sees the menus as the rules draw them; from the first key that moves
// the focus on, the focused button has its gold outline.
TEST_F(KeyboardGame, TheFocusIsDrawnFromTheFirstKeyOn) {
    run("wait 1\nkey Down\nkey Escape");
    const std::vector<Frame>& frames = test_double::frames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_TRUE(test_double::shows_the_menu(frames[0]));
    EXPECT_TRUE(test_double::shows_the_menu(frames[1]));
    const Rectangle options{562.5f, 341.25f, 75.0f, 37.5f};
    EXPECT_TRUE(test_double::has_rectangle(
        frames[2], {options.x - 3.0f, options.y - 3.0f, options.width + 6.0f, 3.0f}, GOLD));
}

// H on the player's turn, in the spell entry and in the target choice tells the help and
// spends nothing: every wait goes on with the same keys, and standard output has only the
// rules' lines.
TEST_F(KeyboardGame, TheHelpKeyNeverSpendsATurn) {
    choose_switch_at_start(true);
    const test_double::Main_run game =
        run("key Enter\nkey H\nkey C\nkey H\nkey Down\nkey Up\nkey Left\nkey H\nkey Enter\n"
            "key H\nkey F1\nkey KP1\nkey H");
    EXPECT_NE(game.failure.find("player's turn"), std::string::npos) << game.failure;
    const std::vector<std::string> expected = {"Selecting target ennemi", "NUMPAD1",
                                               "Emplialin is selected",
                                               "Odric le dieu casts Rolling Rock"};
    EXPECT_EQ(game.lines, expected);
    EXPECT_TRUE(has_text(test_double::last_frame(), "Your turn")) << "the help's card";
}

// During an enemy's held turn H ends the hold, as any key does, and tells of that turn; the
// enemy still acts, and the player's next turn comes as before.
TEST_F(KeyboardGame, TheHelpKeyDuringAnEnemysTurn) {
    choose_switch_at_start(true);
    test_support::pretend_screen_reader_runs(true);
    const test_double::Main_run game =
        run("key Enter\nkey I\nkey I\n"           // passes 10 and 20, then Emplialin's turn, held
            "key H\npick 0 of 3\nroll hit 0.8\n"  // the hold before its spell, ended by H
            "key X");                             // the hold after it, ended by another key
    EXPECT_NE(game.failure.find("player's turn"), std::string::npos) << game.failure;
    const std::vector<std::string> ennemy_turn = {"Emplialin's turn", "Emplialin casts Fire Ball"};
    EXPECT_TRUE(std::search(game.lines.begin(), game.lines.end(), ennemy_turn.begin(),
                            ennemy_turn.end()) != game.lines.end());
    const std::vector<std::string>& heard = speech_record();
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](const std::string& text) {
        return text.rfind("Emplialin's turn. Odric le dieu: health 50 of 50", 0) == 0;
    }));
}

// What a player hears of a whole game, from F2 to the menu after a defeat, with the window's
// account on and enemy turns in one frame each: each press first cancels what was still queued;
// an enemy's turn, what it did and the combat's result come before the next prompt, with no
// cancel between them.
TEST_F(KeyboardGame, AWholeGameHeard) {
    choose_switch_at_start(true);
    choose_pacing_at_start(false);
    const test_double::Main_run game =
        run("key F2\nkey Down\nkey Up\nkey Enter\n"
            "key B\n"                             // pass 10
            "key C\nkey Up\nkey Right\nkey Up\n"  // pass 20: Fire Ball
            "wait 1\npick 2 of 3\nroll hit 0.8\n"
            "key I\nkey I\nwait 1\npick 2 of 3\nroll hit 0.8\n"
            "key I\nkey I\nwait 1\npick 2 of 3\nroll hit 0.8\n"
            "key I\nkey I\nwait 1\npick 0 of 3\nroll hit 0.8\n"
            "wait 90\n"  // the result, held
            "key Escape");
    choose_pacing_at_start(std::nullopt);
    EXPECT_EQ(game.status, 0) << game.failure;
    const std::vector<std::string>& heard = speech_record();
    const auto at = [&heard](const std::string& start, std::size_t from = 0) {
        const auto found =
            std::find_if(heard.begin() + static_cast<std::ptrdiff_t>(from), heard.end(),
                         [&start](const std::string& text) { return text.rfind(start, 0) == 0; });
        EXPECT_NE(found, heard.end()) << "never said: " << start;
        return static_cast<std::size_t>(found - heard.begin());
    };
    const auto no_cancel_between = [&heard](std::size_t first, std::size_t last) {
        return std::find(heard.begin() + static_cast<std::ptrdiff_t>(first),
                         heard.begin() + static_cast<std::ptrdiff_t>(last),
                         CANCELLED) == heard.begin() + static_cast<std::ptrdiff_t>(last);
    };
    // Speech was off when F2 went down: nothing to cancel yet.
    const std::vector<std::string> menu = {"Speech on", CANCELLED,      "Options, 2 of 3",
                                           CANCELLED,   "Play, 1 of 3", CANCELLED};
    ASSERT_GE(heard.size(), menu.size());
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 6), menu);
    const std::size_t combat = at("A combat against Emplialin");
    const std::size_t first_turn =
        at("Your turn: B, print the spell book; C, cast a spell;", combat);
    // B: the window's own line, then the book, a spell a text.
    const std::size_t reads = at("Odric le dieu reads the spell book", first_turn);
    EXPECT_EQ(heard[reads - 1], CANCELLED) << "B cancels the prompt first";
    ASSERT_LT(reads + 6, heard.size());
    EXPECT_EQ(heard[reads + 1], "Fire Ball: Up Right Up, 10 damage, 5 mana, hits every enemy");
    EXPECT_EQ(heard[reads + 6], "Bubble: Up Up Up Up, 5 damage, 2 mana, hits one enemy");
    const std::size_t cast = at("Odric le dieu casts Fire Ball", reads);
    EXPECT_EQ(heard[cast - 2], CANCELLED) << "the last Up cancels what the Right said";
    EXPECT_EQ(heard[cast - 1], "Up");
    EXPECT_EQ(heard[cast + 1], "Emplialin loses 10 shield") << "what the cast did, said too";
    // Emplialin's turn, its spell and what it did, then the mage's prompt: nothing cancels them.
    const std::size_t ennemy = at("Emplialin's turn", cast);
    EXPECT_EQ(heard[ennemy + 1], "Emplialin casts Lightning");
    const std::size_t next_turn = at("Your turn: ", ennemy);
    EXPECT_TRUE(no_cancel_between(ennemy, next_turn));
    // The defeat, the result's card in words, then the menu, in full.
    const std::size_t dead = at("You are dead", next_turn);
    const std::size_t result = at("Defeat. Turns: ", dead);
    const std::size_t back = at("Main menu. Play, 1 of 3", result);
    EXPECT_TRUE(no_cancel_between(at("Emplialin casts Fire Ball", next_turn), back));
}

// With a screen reader running, speech is on from the start: the game's name and its help
// keys, then the menu with its focus.
TEST_F(KeyboardGame, AScreenReaderHearsTheGameFromTheStart) {
    test_support::pretend_screen_reader_runs(true);
    run("key Escape");
    const std::vector<std::string> expected = {
        "Combat Orvendal. H or F1 says where you are and which keys do what, on every screen",
        "Main menu. Play, 1 of 3"};
    EXPECT_EQ(speech_record(), expected);
}

}  // namespace
