// The account of the fight through the real main on the test double: a combat's result held
// over its last frame, then on the menu until the next combat starts, and the Options screen's
// switch turning the account on or off for the rest of the run.
#include <gtest/gtest.h>

#include <functional>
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
using test_double::shows_a_combat;
using test_double::shows_the_controls_screen;
using test_double::shows_the_menu;

// A short combat: Play, then E at the first turn, which escapes.
const char* const ESCAPED_COMBAT = "click Play\nkey E\nroll hit 0.6\n";
// A key that ends the result held over the combat's last frame.
const char* const END_THE_RESULT = "key Space\n";

// The centre of the switch's button at 1200 by 600, as the controls screen lays it out.
std::string click_on_the_switch() {
    const Button& button =
        create_controls_screen({}, test_support::screen_size()).account_switch.on;
    return "click " + std::to_string(button.rect.x + button.rect.width / 2) + " " +
           std::to_string(button.rect.y + button.rect.height / 2) + "\n";
}

const char* const CLICK_BACK = "click 600 558\n";

// The indices of the frames for which the test holds.
std::vector<std::size_t> frames_where(const std::vector<Frame>& frames,
                                      const std::function<bool(std::size_t)>& holds) {
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (holds(i)) {
            indices.push_back(i);
        }
    }
    return indices;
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

// The combat's last frame stays under its result; then the menu shows the same result, large,
// with the combat's tally, until the next Play.
TEST_F(AccountSession, TheMenuShowsTheLastResultUntilTheNextCombat) {
    const std::vector<Frame>& frames =
        run(true, std::string(ESCAPED_COMBAT) + END_THE_RESULT + "wait 2\n" + ESCAPED_COMBAT +
                      END_THE_RESULT + "click Quit\n");
    // Frames: the menu, the combat's turn, its result, three menus, the next combat's turn and
    // result, two menus.
    ASSERT_EQ(frames.size(), 10u);
    EXPECT_TRUE(shows_the_menu(frames[0])) << "no combat has ended yet";
    for (std::size_t i : {2, 7}) {
        ASSERT_TRUE(shows_a_combat(frames[i]));
        EXPECT_TRUE(has_text(frames[i], "Escaped")) << "result " << i;
        EXPECT_TRUE(has_text(frames[i], "Any key or click: back to the menu."));
    }
    for (std::size_t i : {3, 4, 5, 8, 9}) {
        EXPECT_FALSE(shows_a_combat(frames[i]));
        EXPECT_TRUE(has_text(frames[i], "Escaped")) << "menu " << i;
        EXPECT_TRUE(has_text(frames[i], "Turns: 1      Spells cast: 0")) << "menu " << i;
        EXPECT_TRUE(has_text(frames[i], "Damage dealt: 0      Damage taken: 0"));
        EXPECT_FALSE(has_text(frames[i], "Any key or click: back to the menu."));
        EXPECT_TRUE(has_text(frames[i], "Play"));
    }
    ASSERT_TRUE(shows_a_combat(frames[6]));
    EXPECT_FALSE(has_text(frames[6], "Escaped")) << "the menu's result outlasts its Play";
}

// The result stays about a second and a half, 90 frames, or until a key or a click, which goes
// no further: the click that ends it on Play's place starts no combat, an Enter nothing.
TEST_F(AccountSession, AKeyOrAClickEndsTheResultAndGoesNoFurther) {
    struct Case {
        const char* ending;
        std::size_t result_frames;
    };
    const Case cases[] = {{"key Enter\n", 1}, {"click Play\n", 1}, {"wait 90\n", 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        test_double::reset();
        const std::vector<Frame>& frames =
            run(true, std::string(ESCAPED_COMBAT) + c.ending + "wait 1\nclick Quit\n");
        const std::vector<std::size_t> results = frames_where(frames, [&](std::size_t i) {
            return has_text(frames[i], "Any key or click: back to the menu.");
        });
        EXPECT_EQ(results.size(), c.result_frames);
        // The menu, the combat's turn, its result, then menus alone to the end.
        ASSERT_EQ(frames.size(), 2 + c.result_frames + 3);
        for (std::size_t i = 2 + c.result_frames; i < frames.size(); ++i) {
            EXPECT_FALSE(shows_a_combat(frames[i])) << "frame " << i << ": a combat again";
        }
    }
}

TEST_F(AccountSession, SwitchedOffTheMenuAndTheCombatAreTheRulesOwn) {
    const std::vector<Frame>& frames = run(false, std::string(ESCAPED_COMBAT) + "click Quit\n");
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_TRUE(shows_the_menu(frames[2])) << "no result held after the combat";
    EXPECT_TRUE(shows_the_menu(frames[3]));
    EXPECT_FALSE(has_text(frames[1], "Messages"));
    EXPECT_FALSE(has_text(frames[1], "Your turn: press one key"));
}

// The switch's label follows it; a click turns it for the rest of the run, whatever it
// started as, and the combats that follow show the account, and hold their result, or not,
// accordingly.
TEST_F(AccountSession, TheOptionsSwitchTurnsTheAccountForTheRestOfTheRun) {
    for (bool at_start : {true, false}) {
        SCOPED_TRACE(at_start ? "on at start" : "off at start");
        test_double::reset();
        const std::string turned =
            at_start ? "Messages in the window: off" : "Messages in the window: on";
        const std::string first_result = at_start ? "" : END_THE_RESULT;
        const std::string second_result = at_start ? END_THE_RESULT : "";
        std::string session = "click Options\n";
        session.append(click_on_the_switch()).append(CLICK_BACK).append(ESCAPED_COMBAT);
        session.append(first_result).append("click Options\n").append(click_on_the_switch());
        session.append(CLICK_BACK).append(ESCAPED_COMBAT).append(second_result);
        const std::vector<Frame>& frames = run(at_start, session + "click Quit\n");
        // The menu, Options twice (the switch turned in the second), the menu, a combat (and
        // its result when on), the menu, Options twice, the menu, a combat (and its result),
        // the menu twice.
        ASSERT_EQ(frames.size(), 13u);
        const std::vector<std::size_t> options = frames_where(
            frames, [&](std::size_t i) { return shows_the_controls_screen(frames[i]); });
        ASSERT_EQ(options.size(), 4u);
        EXPECT_FALSE(has_text(frames[options[0]], turned));
        EXPECT_TRUE(has_text(frames[options[1]], turned));
        EXPECT_TRUE(has_text(frames[options[2]], turned));
        EXPECT_FALSE(has_text(frames[options[3]], turned));
        const std::vector<std::size_t> combats = frames_where(frames, [&](std::size_t i) {
            return shows_a_combat(frames[i]) && !shows_a_combat(frames[i - 1]);
        });
        ASSERT_EQ(combats.size(), 2u);
        EXPECT_EQ(has_text(frames[combats[0]], "Messages"), !at_start);
        EXPECT_EQ(shows_the_menu(frames[combats[0] + 1]), at_start) << "a result held when off";
        EXPECT_EQ(has_text(frames[combats[1]], "Messages"), at_start);
        EXPECT_EQ(shows_the_menu(frames[combats[1] + 1]), !at_start);
    }
}

}  // namespace
