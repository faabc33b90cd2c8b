// A request to close the window, made while the game waits in each of its waits: the menu,
// the player's turn, the spell entry, the target choice and the frame before an enemy's turn.
// In a combat it ends the program in the frame that sees it: the window is closed and the
// program exits with status 0, printing nothing more. raylib's exit key (Escape) does
// nothing in a combat and closes the menu again once the combat is over.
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

// One of the combat's waits, with the script that leads to it and the lines printed by then.
struct Combat_wait {
    const char* name;
    // From the first menu frame to the wait, which then sees the interruption.
    std::vector<Input_frame> to_the_wait;
    std::vector<std::string> lines_before;
    // From the frame after the interruption to the end of the combat, when it goes on.
    std::vector<Input_frame> to_the_end;
    std::vector<std::string> lines_to_the_end;
};

// Names the wait in test names and messages.
// gtest looks for a PrintTo beside the type to name it in test names and failures.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(const Combat_wait& wait, std::ostream* out) {
    *out << wait.name;
}

// The combat's second player turn, in the pass where the enemy acts too: a successful
// escape, then the enemy's turn (one frame) with a missed "Fire Ball".
const std::vector<Input_frame> ESCAPE_AT_THE_SECOND_TURN = {keys({KEY_E}), nothing()};
const std::vector<Draw> escape_draws = {test_double::hit(0.6f), test_double::pick(0, 3),
                                        test_double::miss(0.8f)};
const std::vector<std::string> ESCAPE_LINES = {"Escape succesfully", "Emplialin's turn",
                                               "Emplialin fails Fire Ball"};

// The first list followed by the second.
template <typename Item>
std::vector<Item> then(std::vector<Item> first, const std::vector<Item>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

const std::vector<Input_frame> TO_THE_TARGET_CHOICE = {
    PLAY, keys({KEY_C}), keys({KEY_DOWN}), keys({KEY_UP}), keys({KEY_LEFT}), keys({KEY_ENTER})};

const std::vector<Combat_wait> key_waits = {
    {"PlayersTurn", {PLAY}, {}, then({keys({KEY_I})}, ESCAPE_AT_THE_SECOND_TURN), ESCAPE_LINES},
    {"SpellEntry",
     {PLAY, keys({KEY_C})},
     {},
     then({keys({KEY_ENTER})}, ESCAPE_AT_THE_SECOND_TURN),
     ESCAPE_LINES},
    {"TargetChoice",
     TO_THE_TARGET_CHOICE,
     {"Selecting target ennemi"},
     then({keys({KEY_KP_1})}, ESCAPE_AT_THE_SECOND_TURN),
     then({"NUMPAD1", "Emplialin is selected", "Odric le dieu casts Rolling Rock"}, ESCAPE_LINES)},
};

// Passes 10 and 20 pass the turn; the frame drawn before Emplialin's turn sees the request.
const Combat_wait BEFORE_AN_ENEMYS_TURN = {
    "BeforeAnEnemysTurn", {PLAY, keys({KEY_I}), keys({KEY_I})}, {}, {}, {}};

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

// The menu's frames checked are the rules' own.
class CloseRequestTest : public test_double::RulesFrames,
                         public ::testing::WithParamInterface<Combat_wait> {};
class ExitKeyTest : public CloseRequestTest {};

class CloseRequestInTheMenu : public test_double::FreshDouble {};

TEST_F(CloseRequestInTheMenu, EndsTheProgramBeforeAnotherFrame) {
    const Main_run run = run_program({close_request()}, {});
    expect_clean_end(run, 1);
    EXPECT_TRUE(run.lines.empty());
}

// The program ends in the frame that sees the request: the window closed after that frame,
// and nothing printed after the lines of the wait.
TEST_P(CloseRequestTest, DuringACombatEndsTheProgramInTheFrameThatSeesIt) {
    const Combat_wait& wait = GetParam();
    const std::vector<Input_frame> script = then(wait.to_the_wait, {close_request()});
    test_double::end_run_at_close_window(true);

    const Main_run run = run_program(script, {});

    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(run.closed_after_frame, script.size());
    EXPECT_TRUE(test_double::window_was_closed());
    EXPECT_EQ(test_double::input_frames_left(), 0u);
    EXPECT_FALSE(test_double::shows_the_menu(test_double::last_frame()));
    EXPECT_EQ(run.lines, wait.lines_before);
}

// The same, run to the real end of the program: it exits with status 0 and says nothing on
// standard error.
TEST_P(CloseRequestTest, DuringACombatExitsWithStatusZero) {
    const Combat_wait& wait = GetParam();
    test_double::set_script(then(wait.to_the_wait, {close_request()}));
    EXPECT_EXIT(orvendal_main(), ::testing::ExitedWithCode(0), "^$");
}

// Escape does nothing during a combat, whose waits go on; once the combat is over, the menu
// takes it again for a close request and the program ends before another frame.
TEST_P(ExitKeyTest, DuringACombatDoesNothingAndClosesTheMenuAfterwards) {
    const Combat_wait& wait = GetParam();
    const std::vector<Input_frame> script = then(
        then(then(wait.to_the_wait, {keys({KEY_ESCAPE})}), wait.to_the_end), {keys({KEY_ESCAPE})});

    const Main_run run = run_program(script, escape_draws);

    // The last input is that of the menu frame drawn after the combat.
    expect_clean_end(run, script.size());
    EXPECT_EQ(run.lines, then(wait.lines_before, wait.lines_to_the_end));
}

INSTANTIATE_TEST_SUITE_P(Waits, CloseRequestTest,
                         ::testing::ValuesIn(then(key_waits, {BEFORE_AN_ENEMYS_TURN})),
                         ::testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(Waits, ExitKeyTest, ::testing::ValuesIn(key_waits),
                         ::testing::PrintToStringParamName());

}  // namespace
