// A request to close the window, made while the game waits in each of its waits: the menu,
// the player's turn, the spell entry and the target choice. Nothing in a combat reads it, so
// the combat goes on to its end; the menu then sees the request at its next check and the
// program ends with status 0, after drawing exactly one menu frame. raylib's exit key
// (Escape) pressed in a combat is not remembered: the menu stays until "Quit".
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "fresh_double.h"
#include "main_session.h"
#include "raylib.h"
#include "raylib_double.h"
#include "script_makers.h"

namespace {

using test_double::click;
using test_double::close_request;
using test_double::Draw;
using test_double::Input_frame;
using test_double::keys;
using test_double::Main_run;

Input_frame nothing() {
    return Input_frame{};
}

const Input_frame PLAY = click(600.0f, 300.0f);
const Input_frame QUIT = click(600.0f, 420.0f);

// One of the combat's waits, with the script that leads to it and the one that ends the
// combat after the interruption.
struct Combat_wait {
    const char* name;
    // From the first menu frame to the wait, which then sees the interruption.
    std::vector<Input_frame> to_the_wait;
    // From the frame after the interruption to the end of the combat.
    std::vector<Input_frame> to_the_end;
    std::vector<std::string> lines_before_the_end;
};

// Names the wait in test names and messages; gtest looks for a PrintTo beside the type.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(const Combat_wait& wait, std::ostream* out) {
    *out << wait.name;
}

// The combat's second player turn, in the pass where the enemy acts too: a successful
// escape, then the enemy's turn (one frame) with a missed "Fire Ball".
const std::vector<Input_frame> ESCAPE_AT_THE_SECOND_TURN = {keys({KEY_E}), nothing()};
const std::vector<Draw> ESCAPE_DRAWS = {test_double::hit(0.6f), test_double::pick(0, 3),
                                        test_double::miss(0.8f)};
const std::vector<std::string> ESCAPE_LINES = {"Escape succesfully", "Emplialin's turn",
                                               "Emplialin fails Fire Ball"};

// The first list followed by the second.
template <typename Item>
std::vector<Item> then(std::vector<Item> first, const std::vector<Item>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// Rows too long for one line each: laid out by hand, as clang-format's table alignment
// would push them past the column limit.
// clang-format off
const Combat_wait COMBAT_WAITS[] = {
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
// clang-format on

Main_run run_program(const std::vector<Input_frame>& script, const std::vector<Draw>& draws) {
    test_double::set_script(script);
    test_double::set_draws(draws);
    return test_double::run_main();
}

// The program ended where the script ends: every input and draw used, the window closed,
// and the last frame drawn is the menu.
void expect_clean_end(const Main_run& run, std::size_t frames) {
    ASSERT_EQ(run.failure, "") << "the game still waited after the script";
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(test_double::window_was_closed());
    EXPECT_EQ(test_double::input_frames_left(), 0u);
    EXPECT_EQ(test_double::draws_left(), 0u);
    EXPECT_EQ(test_double::frames_drawn(), frames);
    EXPECT_TRUE(test_double::shows_the_menu(test_double::last_frame()));
}

class CloseRequestTest : public test_double::FreshDouble,
                         public ::testing::WithParamInterface<Combat_wait> {};

class CloseRequestInTheMenu : public test_double::FreshDouble {};

TEST_F(CloseRequestInTheMenu, EndsTheProgramBeforeAnotherFrame) {
    const Main_run run = run_program({close_request()}, {});
    expect_clean_end(run, 1);
    EXPECT_TRUE(run.lines.empty());
}

// The combat ends by itself; the menu is drawn once and sees the request at its next check.
TEST_P(CloseRequestTest, DuringACombatWaitEndsTheProgramOnceTheCombatIsOver) {
    const Combat_wait& wait = GetParam();
    const std::vector<Input_frame> script =
        then(then(wait.to_the_wait, {close_request()}), wait.to_the_end);

    const Main_run run = run_program(script, ESCAPE_DRAWS);

    // One frame per input frame of the script, and the menu frame after the combat.
    expect_clean_end(run, script.size() + 1);
    EXPECT_EQ(run.lines, wait.lines_before_the_end);
}

// Escape counts only in the menu frame whose input holds it: pressed during a combat, it is
// forgotten, and the program goes on in the menu until "Quit".
TEST_P(CloseRequestTest, ExitKeyDuringACombatWaitIsForgotten) {
    const Combat_wait& wait = GetParam();
    const std::vector<Input_frame> script =
        then(then(then(wait.to_the_wait, {keys({KEY_ESCAPE})}), wait.to_the_end), {QUIT});

    const Main_run run = run_program(script, ESCAPE_DRAWS);

    // The menu frame after the combat, and the frame of the pass that handled "Quit".
    expect_clean_end(run, script.size() + 1);
    EXPECT_EQ(run.lines, wait.lines_before_the_end);
}

INSTANTIATE_TEST_SUITE_P(Waits, CloseRequestTest, ::testing::ValuesIn(COMBAT_WAITS),
                         ::testing::PrintToStringParamName());

}  // namespace
