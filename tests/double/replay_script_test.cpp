// Reading replay files: what a line of a player's session becomes for the double.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "raylib.h"
#include "raylib_double.h"

namespace {

using test_double::Draw;
using test_double::parse_replay;
using test_double::Replay;

// Points named for the replays of these tests; the game's are set by tests/game/replays.
const std::vector<test_double::Named_point> test_points = {{"Middle", {600.0f, 300.0f}},
                                                           {"Corner", {10.0f, 20.0f}}};

// A setting for the replays of these tests, that notes each value it is given.
std::vector<std::string> chosen_speeds;

class ReplayScript : public ::testing::Test {
protected:
    void SetUp() override {
        test_double::set_named_points([] { return test_points; });
        test_double::set_replay_settings(
            {{"speed", {"slow", "fast"}, "slow", [](const std::string& value) {
                  chosen_speeds.push_back(value);
              }}});
        chosen_speeds.clear();
    }
    void TearDown() override {
        test_double::set_named_points(nullptr);
        test_double::set_replay_settings({});
    }
};

TEST_F(ReplayScript, ASessionBecomesFramesChanceAndExpectations) {
    const Replay replay = parse_replay(
        "# Rolling Rock on Emplialin\n"
        "click middle          # a named point, case ignored\n"
        "keys B C\n"
        "hold Up 3\n"
        "wait 2\n"
        "key kp1\n"
        "roll hit 0.6\n"
        "pick 2 of 3\n"
        "> Selecting target ennemi\n"
        ">\n"
        "> Elements : Fire \u23CE\n"
        "> # not a comment\n"
        "see \"35/50\"   # in the frame after keypad 1\n"
        "close\n"
        "exit 0\n");
    ASSERT_EQ(replay.error, "");

    ASSERT_EQ(replay.frames.size(), 9u);
    EXPECT_TRUE(replay.frames[0].left_pressed);
    EXPECT_FLOAT_EQ(replay.frames[0].mouse.x, 600.0f);
    EXPECT_FLOAT_EQ(replay.frames[0].mouse.y, 300.0f);
    EXPECT_EQ(replay.frames[1].keys_pressed, (std::vector<int>{KEY_B, KEY_C}));
    EXPECT_FALSE(replay.frames[1].left_pressed) << "a click is one frame";
    EXPECT_FLOAT_EQ(replay.frames[1].mouse.x, 600.0f) << "the mouse stays where it was";

    // A held key goes down once, then stays down without a new press.
    EXPECT_EQ(replay.frames[2].keys_pressed, std::vector<int>{KEY_UP});
    EXPECT_TRUE(replay.frames[3].keys_pressed.empty());
    EXPECT_TRUE(replay.frames[4].keys_pressed.empty());
    EXPECT_TRUE(replay.frames[5].keys_pressed.empty());
    EXPECT_TRUE(replay.frames[6].keys_pressed.empty());
    EXPECT_EQ(replay.frames[7].keys_pressed, std::vector<int>{KEY_KP_1});
    EXPECT_TRUE(replay.frames[8].close_requested);
    EXPECT_EQ(replay.frame_lines.front(), 2);
    EXPECT_EQ(replay.frame_lines.back(), 14);

    ASSERT_EQ(replay.draws.size(), 2u);
    EXPECT_EQ(replay.draws[0].kind, Draw::SUCCESS);
    EXPECT_TRUE(replay.draws[0].success);
    EXPECT_FLOAT_EQ(replay.draws[0].probability, 0.6f);
    EXPECT_EQ(replay.draws[1].kind, Draw::CHOICE);
    EXPECT_EQ(replay.draws[1].index, 2);
    EXPECT_EQ(replay.draws[1].size, 3);

    EXPECT_EQ(replay.output, (std::vector<std::string>{"Selecting target ennemi", "",
                                                       "Elements : Fire ", "# not a comment"}));

    // Eight input frames came before the expectation: the game sees the eighth after its
    // eighth frame and shows what it did in the ninth.
    ASSERT_EQ(replay.expected_texts.size(), 1u);
    EXPECT_EQ(replay.expected_texts[0].frame, 9u);
    EXPECT_EQ(replay.expected_texts[0].text, "35/50");
    EXPECT_EQ(replay.exit_status, 0);
}

TEST_F(ReplayScript, PointsAndExitStatus) {
    const Replay replay = parse_replay("wait 2\nkey KP1\nclick 10.5 20\nexit 3\n");
    ASSERT_EQ(replay.error, "");
    ASSERT_EQ(replay.frames.size(), 4u);
    EXPECT_EQ(replay.frames[2].keys_pressed, std::vector<int>{KEY_KP_1});
    EXPECT_FLOAT_EQ(replay.frames[3].mouse.x, 10.5f);
    EXPECT_FLOAT_EQ(replay.frames[3].mouse.y, 20.0f);
    EXPECT_EQ(replay.exit_status, 3);
}

// A replay's setting is checked as it is read, and given, with every other setting's default,
// when the replay is chosen: the last `set` of a name counts.
TEST_F(ReplayScript, SettingsAreCheckedThenChosenWhenTheReplayIsChosen) {
    const Replay plain = parse_replay("wait 1\n");
    const Replay fast = parse_replay("set Speed FAST\nset speed slow\nset speed fast\nwait 1\n");
    ASSERT_EQ(fast.error, "");
    EXPECT_EQ(fast.frames.size(), 1u) << "a setting is no frame of input";
    EXPECT_TRUE(chosen_speeds.empty()) << "chosen before the replay is";
    test_double::choose_replay_settings(plain);
    test_double::choose_replay_settings(fast);
    EXPECT_EQ(chosen_speeds, (std::vector<std::string>{"slow", "fast"}));
}

TEST_F(ReplayScript, AMistakeNamesItsLine) {
    struct Case {
        const char* text;
        int line;
        const char* says;
    };
    const Case cases[] = {{"wait 1\nkey Upp\n", 2, "unknown key"},
                          {"click Start\n", 1, "unknown point \"Start\" (Middle, Corner, or X Y)"},
                          {"\n\nhold Up 0\n", 3, "at least 1"},
                          {"roll maybe\n", 1, "hit or miss"},
                          {"pick 3 of 3\n", 1, "greater"},
                          {"see \"35/50\n", 1, "closing quote"},
                          {"jump\n", 1, "unknown command"},
                          {"key B C\n", 1, "`keys`"},
                          {"move 1 2 3\n", 1, "X Y"},
                          {"set speed\n", 1, "its value"},
                          {"wait 1\nset speed warp\n", 2, "slow or fast, not \"warp\""},
                          {"set colour red\n", 1, "unknown setting \"colour\" (speed)"}};
    for (const Case& c : cases) {
        const Replay replay = parse_replay(c.text);
        EXPECT_EQ(replay.error_line, c.line) << c.text;
        EXPECT_NE(replay.error.find(c.says), std::string::npos) << c.text << ": " << replay.error;
    }
}

}  // namespace
