// The account of the fight through the real main on the test double: the menu tells how the
// last combat ended until the next one starts, and the Options screen's switch turns the
// account on or off for the rest of the run.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "controls_screen.h"
#include "draw_log.h"
#include "fight_log.h"
#include "fresh_double.h"
#include "main_session.h"
#include "raylib.h"
#include "raylib_double.h"
#include "screen.h"

namespace {

using test_double::Frame;
using test_double::has_text;
using test_double::shows_the_menu;

// A short combat: Play, then E at the first turn, which escapes.
const char* const ESCAPED_COMBAT = "click Play\nkey E\nroll hit 0.6\n";

// The centre of the switch's button at 1200 by 600, as the controls screen lays it out.
std::string click_on_the_switch() {
    const Button& button =
        create_controls_screen({}, test_support::screen_size()).account_switch.on;
    return "click " + std::to_string(button.rect.x + button.rect.width / 2) + " " +
           std::to_string(button.rect.y + button.rect.height / 2) + "\n";
}

const char* const CLICK_BACK = "click 600 558\n";
const char* const HOW_IT_ENDED = "How the last combat ended";

// The player's panel of the combat screen, at 1200 by 600.
bool is_combat(const Frame& frame) {
    return test_double::has_rectangle(frame, {240.0f, 90.0f, 120.0f, 120.0f}, BLUE);
}

class AccountSession : public test_double::FreshDouble {
protected:
    void TearDown() override {
        choose_switch_at_start(std::nullopt);
        set_window_tells_the_fight(false);
        FreshDouble::TearDown();
    }

    // Plays the session, written as in a replay file with its chance, to the program's end,
    // with the switch at start as given; the frames drawn.
    const std::vector<Frame>& run(std::optional<bool> switch_at_start, const std::string& session) {
        choose_switch_at_start(switch_at_start);
        const test_double::Replay replay = test_double::parse_replay(session);
        EXPECT_EQ(replay.error, "") << "line " << replay.error_line;
        test_double::set_script(replay.frames);
        test_double::set_draws(replay.draws);
        const test_support::Cout_capture out;
        EXPECT_EQ(orvendal_main(), 0);
        EXPECT_EQ(test_double::input_frames_left(), 0u);
        return test_double::frames();
    }
};

TEST_F(AccountSession, TheMenuTellsHowTheLastCombatEndedUntilTheNextOne) {
    const std::vector<Frame>& frames =
        run(true, std::string(ESCAPED_COMBAT) + "wait 2\n" + ESCAPED_COMBAT + "click Quit\n");
    // Frames: the menu, the combat's turn, three menus, the next combat's turn, two menus.
    ASSERT_EQ(frames.size(), 8u);
    EXPECT_TRUE(shows_the_menu(frames[0])) << "no combat has ended yet";
    for (std::size_t i : {2, 3, 4, 6, 7}) {
        EXPECT_TRUE(has_text(frames[i], HOW_IT_ENDED)) << "menu " << i;
        EXPECT_TRUE(has_text(frames[i], "Escape succesfully")) << "menu " << i;
        EXPECT_TRUE(has_text(frames[i], "Play"));
    }
    ASSERT_TRUE(is_combat(frames[5]));
    EXPECT_FALSE(has_text(frames[5], HOW_IT_ENDED)) << "the menu's words outlast its Play";
}

TEST_F(AccountSession, SwitchedOffTheMenuAndTheCombatAreTheRulesOwn) {
    const std::vector<Frame>& frames = run(false, std::string(ESCAPED_COMBAT) + "click Quit\n");
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_TRUE(shows_the_menu(frames[2]));
    EXPECT_TRUE(shows_the_menu(frames[3]));
    EXPECT_FALSE(has_text(frames[1], "Messages"));
    EXPECT_FALSE(has_text(frames[1], "Your turn: press one key"));
}

// The switch's label follows it; a click turns it for the rest of the run, whatever it
// started as, and the combats that follow show the account, or not, accordingly.
TEST_F(AccountSession, TheOptionsSwitchTurnsTheAccountForTheRestOfTheRun) {
    for (bool at_start : {true, false}) {
        SCOPED_TRACE(at_start ? "on at start" : "off at start");
        test_double::reset();
        const std::string turned =
            at_start ? "Messages in the window: off" : "Messages in the window: on";
        const std::vector<Frame>& frames =
            run(at_start, "click Options\n" + click_on_the_switch() + CLICK_BACK + ESCAPED_COMBAT +
                              "click Options\n" + click_on_the_switch() + CLICK_BACK +
                              ESCAPED_COMBAT + "click Quit\n");
        // The menu, Options twice (the switch turned in the second), the menu, a combat, the
        // menu, Options twice, the menu, a combat, the menu twice.
        ASSERT_EQ(frames.size(), 12u);
        EXPECT_FALSE(has_text(frames[1], turned));
        EXPECT_TRUE(has_text(frames[2], turned));
        ASSERT_TRUE(is_combat(frames[4]));
        EXPECT_EQ(has_text(frames[4], "Messages"), !at_start);
        EXPECT_EQ(shows_the_menu(frames[5]), at_start);
        EXPECT_TRUE(has_text(
            frames[7], at_start ? "Messages in the window: on" : "Messages in the window: off"));
        ASSERT_TRUE(is_combat(frames[9]));
        EXPECT_EQ(has_text(frames[9], "Messages"), at_start);
    }
}

}  // namespace
