// A request to close the window, made while the game waits in each of its waits: the menu,
// the player's turn, the spell entry and the target choice. Nothing in a combat reads it, so
// the combat goes on to its end; the menu then sees the request at its next check and the
// program ends with status 0, after drawing exactly one menu frame. raylib's exit key
// (Escape) pressed in a combat is not remembered: the menu stays until "Quit".
#include <gtest/gtest.h>

#include <cstddef>
#include <iostream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "raylib.h"
#include "raylib_double.h"

int orvendal_main();

namespace {

using test_double::Draw;
using test_double::InputFrame;

InputFrame keys(std::vector<int> pressed) {
    InputFrame frame;
    frame.keys_pressed = std::move(pressed);
    return frame;
}

InputFrame click(float x, float y) {
    InputFrame frame;
    frame.left_pressed = true;
    frame.mouse = {x, y};
    return frame;
}

InputFrame close_request() {
    InputFrame frame;
    frame.close_requested = true;
    return frame;
}

InputFrame nothing() {
    return InputFrame{};
}

const InputFrame PLAY = click(600.0f, 300.0f);
const InputFrame QUIT = click(600.0f, 420.0f);

enum class Interruption { WindowClose, ExitKey };

struct Case {
    const char* name;
    // From the first menu frame to the wait, which then sees the interruption.
    std::vector<InputFrame> to_the_wait;
    // From the frame after the interruption to the end of the combat.
    std::vector<InputFrame> to_the_end;
    std::vector<std::string> lines_before_the_end;
};

// Names the case in test names and messages.
void PrintTo(const Case& wait, std::ostream* out) {
    *out << wait.name;
}

// The combat's second player turn, in the pass where the enemy acts too: a successful
// escape, then the enemy's turn (one frame) with a missed "Fire Ball".
const std::vector<InputFrame> ESCAPE_AT_THE_SECOND_TURN = {keys({KEY_E}), nothing()};
const std::vector<Draw> ESCAPE_DRAWS = {
    {Draw::Success, true, 0, 0.6f, 0},
    {Draw::Choice, false, 0, -1.0f, 3},
    {Draw::Success, false, 0, 0.8f, 0},
};
const std::vector<std::string> ESCAPE_LINES = {"Escape succesfully", "Emplialin's turn",
                                               "Emplialin fails Fire Ball"};

std::vector<InputFrame> then(std::vector<InputFrame> first, const std::vector<InputFrame>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

std::vector<std::string> then(std::vector<std::string> first,
                              const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

const Case COMBAT_WAITS[] = {
    {"PlayersTurn", {PLAY}, then({keys({KEY_I})}, ESCAPE_AT_THE_SECOND_TURN), ESCAPE_LINES},
    {"SpellEntry",
     {PLAY, keys({KEY_C})},
     then({keys({KEY_ENTER})}, ESCAPE_AT_THE_SECOND_TURN),
     ESCAPE_LINES},
    {"TargetChoice",
     {PLAY, keys({KEY_C}), keys({KEY_DOWN}), keys({KEY_UP}), keys({KEY_LEFT}), keys({KEY_ENTER})},
     then({keys({KEY_KP_1})}, ESCAPE_AT_THE_SECOND_TURN),
     then({"Selecting target ennemi", "NUMPAD1", "Emplialin is selected",
           "Odric le dieu casts Rolling Rock"},
          ESCAPE_LINES)},
};

struct Program_run {
    int status = -1;
    std::vector<std::string> lines;
    std::string failure;  // the double's message when the game waited past the script
};

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

Program_run run_program(const std::vector<InputFrame>& script, const std::vector<Draw>& draws) {
    test_double::reset();
    test_double::set_script(script);
    test_double::set_draws(draws);
    std::ostringstream output;
    std::streambuf* const previous = std::cout.rdbuf(output.rdbuf());
    Program_run run;
    try {
        run.status = orvendal_main();
    } catch (const test_double::ScriptExhausted& error) {
        run.failure = error.what;
    } catch (const test_double::BadCall& error) {
        run.failure = error.what;
    }
    std::cout.rdbuf(previous);
    run.lines = split_lines(output.str());
    return run;
}

bool shows_the_menu(const test_double::Frame& frame) {
    int buttons = 0;
    for (const test_double::DrawCall& call : frame.calls) {
        buttons += call.kind == test_double::Call::Text &&
                           (call.text == "Play" || call.text == "Options" || call.text == "Quit")
                       ? 1
                       : 0;
    }
    return buttons == 3 && frame.calls.size() == 7;
}

// The program ended where the script ends: every input and draw used, the window closed,
// and the last frame drawn is the menu.
void expect_clean_end(const Program_run& run, std::size_t frames) {
    ASSERT_EQ(run.failure, "") << "the game still waited after the script";
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(test_double::window_was_closed());
    EXPECT_EQ(test_double::input_frames_left(), 0u);
    EXPECT_EQ(test_double::draws_left(), 0u);
    EXPECT_EQ(test_double::frames_drawn(), frames);
    EXPECT_TRUE(shows_the_menu(test_double::last_frame()));
}

class CloseRequestTest : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override { test_double::reset(); }
};

TEST(CloseRequestInTheMenu, EndsTheProgramBeforeAnotherFrame) {
    const Program_run run = run_program({close_request()}, {});
    expect_clean_end(run, 1);
    EXPECT_TRUE(run.lines.empty());
    test_double::reset();
}

// The combat ends by itself; the menu is drawn once and sees the request at its next check.
TEST_P(CloseRequestTest, DuringACombatWaitEndsTheProgramOnceTheCombatIsOver) {
    const Case& wait = GetParam();
    const std::vector<InputFrame> script =
        then(then(wait.to_the_wait, {close_request()}), wait.to_the_end);

    const Program_run run = run_program(script, ESCAPE_DRAWS);

    // One frame per input frame of the script, and the menu frame after the combat.
    expect_clean_end(run, script.size() + 1);
    EXPECT_EQ(run.lines, wait.lines_before_the_end);
}

// Escape counts only in the menu frame whose input holds it: pressed during a combat, it is
// forgotten, and the program goes on in the menu until "Quit".
TEST_P(CloseRequestTest, ExitKeyDuringACombatWaitIsForgotten) {
    const Case& wait = GetParam();
    const std::vector<InputFrame> script =
        then(then(then(wait.to_the_wait, {keys({KEY_ESCAPE})}), wait.to_the_end), {QUIT});

    const Program_run run = run_program(script, ESCAPE_DRAWS);

    // The menu frame after the combat, and the frame of the pass that handled "Quit".
    expect_clean_end(run, script.size() + 1);
    EXPECT_EQ(run.lines, wait.lines_before_the_end);
}

INSTANTIATE_TEST_SUITE_P(Waits, CloseRequestTest, ::testing::ValuesIn(COMBAT_WAITS),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return info.param.name;
                         });

}  // namespace
