// The whole game, with its real random draws, on a machine whose entropy source cannot be
// used: every draw still gives an outcome and the game plays on, combat after combat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw_log.h"
#include "failing_device.h"
#include "main_session.h"
#include "raylib.h"
#include "raylib_double.h"

using failing_device::Fault;

namespace {

const int COMBATS = 20;
const Vector2 PLAY = {600.0f, 300.0f};
const Vector2 QUIT = {600.0f, 420.0f};

// A player who starts COMBATS combats and then quits. In a combat the first turn is passed,
// so that the enemy acts in the pass of the second turn, and then every turn tries to escape.
struct Player_script {
    int combats_started = 0;
    bool first_turn = true;

    bool next(test_double::Input_frame& input) {
        input = test_double::Input_frame{};
        if (test_double::has_text(test_double::last_frame(), "Play")) {  // the menu
            input.left_pressed = true;
            input.mouse = combats_started < COMBATS ? PLAY : QUIT;
            combats_started += combats_started < COMBATS ? 1 : 0;
            first_turn = true;
        } else {
            input.keys_pressed = {first_turn ? KEY_I : KEY_E};
            first_turn = false;
        }
        return true;
    }
};

int count_lines_ending_with(const std::vector<std::string>& lines, const std::string& end) {
    int count = 0;
    for (const std::string& line : lines) {
        const bool ends = line.size() >= end.size() &&
                          line.compare(line.size() - end.size(), end.size(), end) == 0;
        count += ends ? 1 : 0;
    }
    return count;
}

class DeviceFailureGameTest : public ::testing::TestWithParam<Fault> {
protected:
    void SetUp() override {
        failing_device::reset();
        failing_device::fault = GetParam();
        test_double::reset();
    }
    void TearDown() override {
        failing_device::reset();
        test_double::reset();
    }
};

TEST_P(DeviceFailureGameTest, EveryDrawStillDecidesAndTheGamePlaysOn) {
    Player_script script;
    test_double::set_frame_log_limit(1);
    test_double::set_input_source(
        [&script](test_double::Input_frame& input) { return script.next(input); });
    const test_double::Main_run run = test_double::run_main();

    ASSERT_EQ(run.failure, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(script.combats_started, COMBATS);

    const std::vector<std::string>& lines = run.lines;
    const int escapes = count_lines_ending_with(lines, "Escape succesfully");
    const int failed_escapes = count_lines_ending_with(lines, "Escape not succesfully");
    const int ennemy_turns = count_lines_ending_with(lines, "'s turn");
    const int ends = escapes + count_lines_ending_with(lines, "You are dead") +
                     count_lines_ending_with(lines, "You won");
    EXPECT_GE(ends, COMBATS) << "every combat ends by one of its events";
    EXPECT_GT(escapes, 0);
    EXPECT_GT(ennemy_turns, 0);

    // One device per draw: each escape roll, and each enemy turn's spell pick and precision
    // roll. Every one of them failed, and still gave its outcome.
    const int draws = escapes + failed_escapes + 2 * ennemy_turns;
    EXPECT_EQ(failing_device::devices_made, draws);
    if (GetParam() == Fault::CANNOT_BE_READ) {
        EXPECT_EQ(failing_device::device_reads, draws);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, DeviceFailureGameTest,
                         ::testing::Values(Fault::CANNOT_BE_MADE, Fault::CANNOT_BE_READ),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             return info.param == Fault::CANNOT_BE_MADE ? "CannotBeMade"
                                                                        : "CannotBeRead";
                         });

}  // namespace
