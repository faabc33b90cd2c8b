// "Options" through the real main on the test double: the controls screen opens, keeps the
// menu's close check and Escape, and Back returns to a menu that plays and quits as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw_log.h"
#include "fresh_double.h"
#include "main_session.h"
#include "raylib.h"
#include "raylib_double.h"
#include "script_makers.h"

namespace {

using test_double::Call;
using test_double::Frame;
using test_double::has_rectangle;
using test_double::has_text;
using test_double::play;
using test_double::play_to_the_end;
using test_double::run_until_the_game_waits;
using test_double::shows_the_menu;
using test_double::texts_of;

// The centre of Back at 1200 by 600.
const char* const CLICK_BACK = "click 600 558";

class OptionsMenu : public test_double::FreshDouble {};

// The controls screen, with its title, a row of the spell book and its Back button.
bool is_controls(const Frame& frame) {
    return frame.calls[0].kind == Call::CLEAR && has_text(frame, "Controls") &&
           has_text(frame, "Lightning") && has_text(frame, "Down Up Left Up") &&
           has_text(frame, "Back") &&
           has_rectangle(frame, {562.5f, 558.0f - 18.75f, 75.0f, 37.5f}, BLUE) &&
           !has_text(frame, "Play") && !has_text(frame, "Quit");
}

// The player's blue panel of the combat screen, at 1200 by 600.
bool is_combat(const Frame& frame) {
    return has_rectangle(frame, {240.0f, 90.0f, 120.0f, 120.0f}, BLUE) &&
           has_text(frame, "Odric le dieu");
}

std::string describe(const Frame& frame) {
    std::string description;
    for (const std::string& text : texts_of(frame)) {
        description += " \"" + text + "\"";
    }
    return description;
}

TEST_F(OptionsMenu, OptionsShowsTheControlsAndBackReturnsToAMenuThatPlays) {
    play(std::string("click Options\n") + CLICK_BACK + "\nclick Play");
    const std::string wait = run_until_the_game_waits();

    EXPECT_NE(wait.find("player's turn"), std::string::npos) << wait;
    const std::vector<Frame>& frames = test_double::frames();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_TRUE(shows_the_menu(frames[0])) << describe(frames[0]);
    EXPECT_TRUE(is_controls(frames[1])) << describe(frames[1]);
    EXPECT_TRUE(shows_the_menu(frames[2]))
        << "the pass that took Back draws the menu again:" << describe(frames[2]);
    EXPECT_TRUE(is_combat(frames[3])) << describe(frames[3]);
}

// Presses where the menu's buttons were, or anywhere but on Back, leave the controls shown.
TEST_F(OptionsMenu, OnlyBackLeavesTheControls) {
    play("click Options\nclick Play\nclick Quit\nclick Options\nclick 10 10\nmove 600 558\nwait 1");
    const std::string wait = run_until_the_game_waits();

    EXPECT_NE(wait.find("left click"), std::string::npos) << wait;
    const std::vector<Frame>& frames = test_double::frames();
    ASSERT_EQ(frames.size(), 8u);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        EXPECT_TRUE(is_controls(frames[i])) << "frame " << i + 1 << ":" << describe(frames[i]);
    }
    EXPECT_TRUE(test_double::window_open());
}

// Back and forth: every menu shown is the first one again, and Quit still ends the game.
TEST_F(OptionsMenu, TheMenuComesBackWholeEveryTime) {
    play_to_the_end(std::string("click Options\n") + CLICK_BACK + "\nclick Options\nwait 2\n" +
                    CLICK_BACK + "\nclick Quit");

    const std::vector<Frame>& frames = test_double::frames();
    const bool menu[] = {true, false, true, false, false, false, true, true};
    ASSERT_EQ(frames.size(), std::size(menu));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(shows_the_menu(frames[i]), menu[i])
            << "frame " << i + 1 << ":" << describe(frames[i]);
        EXPECT_EQ(is_controls(frames[i]), !menu[i]) << "frame " << i + 1;
    }
}

// A session that ends the program from the controls screen, and the number of controls
// frames it draws.
struct Ending {
    const char* name;
    const char* script;
    std::size_t controls_frames;
};

// gtest looks for a PrintTo beside the type to name it in test names and failures.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

class ControlsEnding : public OptionsMenu, public ::testing::WithParamInterface<Ending> {};

// A close request or Escape on the controls screen ends the program with status 0: no
// further controls frame, the menu's last pass, then the window is closed.
TEST_P(ControlsEnding, EndsTheProgramWithStatusZero) {
    const Ending& ending = GetParam();
    play_to_the_end(ending.script);

    EXPECT_EQ(test_double::input_frames_left(), 0u);
    const std::vector<Frame>& frames = test_double::frames();
    ASSERT_EQ(frames.size(), ending.controls_frames + 2);
    for (std::size_t i = 1; i <= ending.controls_frames; ++i) {
        EXPECT_TRUE(is_controls(frames[i])) << "frame " << i + 1;
    }
    EXPECT_TRUE(shows_the_menu(frames.back())) << describe(frames.back());
}

INSTANTIATE_TEST_SUITE_P(CloseAndEscape, ControlsEnding,
                         ::testing::Values(Ending{"CloseRequest", "click Options\nclose", 1},
                                           Ending{"Escape", "click Options\nkey Escape", 1},
                                           Ending{"CloseAfterWaiting",
                                                  "click Options\nwait 3\nclose", 4}),
                         ::testing::PrintToStringParamName());

// Escape and a press on Back in the same frame: Escape wins, the game does not go back to
// the menu for good.
TEST_F(OptionsMenu, EscapeWinsOverBackInTheSameFrame) {
    test_double::Input_frame escape_and_back = test_double::click(600.0f, 558.0f);
    escape_and_back.keys_pressed = {KEY_ESCAPE};
    test_double::set_script({test_double::click(600.0f, 360.0f), escape_and_back});

    EXPECT_EQ(orvendal_main(), 0);
    EXPECT_TRUE(test_double::window_was_closed());
    EXPECT_EQ(test_double::frames_drawn(), 3u);
}

}  // namespace
