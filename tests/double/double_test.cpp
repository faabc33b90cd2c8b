// The scripted test double itself: what the game sees frame by frame, how a run that waits
// for more than the script holds fails, and the measuring and chance that tests set.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fresh_double.h"
#include "raylib.h"
#include "raylib_double.h"
#include "screen.h"
#include "script_makers.h"
#include "utilities.h"

namespace {

using test_double::Draw;
using test_double::hit;
using test_double::keys;
using test_double::miss;
using test_double::pick;

class DoubleTest : public test_double::FreshDouble {};

void draw_empty_frame() {
    BeginDrawing();
    EndDrawing();
}

TEST_F(DoubleTest, EachEndDrawingMovesToTheNextInputFrame) {
    test_double::set_script({keys({KEY_B, KEY_C}), keys({}), keys({KEY_UP})});

    EXPECT_FALSE(IsKeyPressed(KEY_B)) << "nothing is pressed before the first frame ends";

    draw_empty_frame();
    // The game sees the frame's input until the next EndDrawing, however often it asks:
    // two keys of one frame are both down, and a key is down in one frame only.
    for (int asked = 0; asked < 3; ++asked) {
        EXPECT_TRUE(IsKeyPressed(KEY_B));
        EXPECT_TRUE(IsKeyPressed(KEY_C));
        EXPECT_FALSE(IsKeyPressed(KEY_UP));
    }

    draw_empty_frame();
    EXPECT_FALSE(IsKeyPressed(KEY_B));
    EXPECT_FALSE(IsKeyPressed(KEY_C));

    draw_empty_frame();
    EXPECT_TRUE(IsKeyPressed(KEY_UP));
    EXPECT_EQ(test_double::input_frames_left(), 0u);

    // Once the script has run out, a new one is played from the next frame.
    draw_empty_frame();
    test_double::set_script({keys({KEY_E})});
    draw_empty_frame();
    EXPECT_TRUE(IsKeyPressed(KEY_E));
}

TEST_F(DoubleTest, MouseAndCloseFollowTheFrames) {
    test_double::set_script({test_double::click(600.0f, 420.0f), keys({}), keys({KEY_ESCAPE}),
                             test_double::close_request(), keys({})});

    draw_empty_frame();
    EXPECT_TRUE(IsMouseButtonPressed(MOUSE_BUTTON_LEFT));
    EXPECT_FALSE(IsMouseButtonPressed(MOUSE_BUTTON_RIGHT));
    EXPECT_FLOAT_EQ(GetMousePosition().x, 600.0f);
    EXPECT_FLOAT_EQ(GetMousePosition().y, 420.0f);
    EXPECT_FALSE(WindowShouldClose());

    draw_empty_frame();
    EXPECT_FALSE(IsMouseButtonPressed(MOUSE_BUTTON_LEFT)) << "a press counts in its frame only";

    draw_empty_frame();
    EXPECT_TRUE(WindowShouldClose()) << "Escape is the exit key";

    // A close request waits for the game to ask, even frames later.
    draw_empty_frame();
    draw_empty_frame();
    EXPECT_TRUE(WindowShouldClose());
    EXPECT_FALSE(WindowShouldClose()) << "a close request is answered once";
}

// As in raylib, SetExitKey chooses the key that asks to close, and KEY_NULL chooses none;
// a close request from the window manager is not a key and always counts.
TEST_F(DoubleTest, TheExitKeyIsTheOneSetExitKeyChose) {
    struct Case {
        const char* what;
        int exit_key;
        int pressed;
        bool closes;
    };
    const Case cases[] = {
        {"Escape by default", -1, KEY_ESCAPE, true},
        {"no exit key: Escape", KEY_NULL, KEY_ESCAPE, false},
        {"Q as the exit key: Q", KEY_Q, KEY_Q, true},
        {"Q as the exit key: Escape", KEY_Q, KEY_ESCAPE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_double::reset();
        if (c.exit_key >= 0) {
            SetExitKey(c.exit_key);
        }
        test_double::set_script({keys({c.pressed}), test_double::close_request()});
        draw_empty_frame();
        EXPECT_EQ(WindowShouldClose(), c.closes);
        draw_empty_frame();
        EXPECT_TRUE(WindowShouldClose());
    }
}

TEST_F(DoubleTest, ANewWindowsExitKeyIsEscapeAgain) {
    SetExitKey(KEY_NULL);
    test_support::open_game_window();
    test_double::set_script({keys({KEY_ESCAPE})});
    draw_empty_frame();
    EXPECT_TRUE(WindowShouldClose());
}

TEST_F(DoubleTest, CloseWindowEndsTheRunOnlyWhenATestAsks) {
    test_support::open_game_window();
    CloseWindow();
    EXPECT_TRUE(test_double::window_was_closed());

    test_support::open_game_window();
    test_double::end_run_at_close_window(true);
    draw_empty_frame();
    try {
        CloseWindow();
        FAIL() << "CloseWindow returned";
    } catch (const test_double::Window_closed& closed) {
        EXPECT_NE(closed.what.find("after frame 1"), std::string::npos) << closed.what;
    }
    EXPECT_TRUE(test_double::window_was_closed());
    EXPECT_FALSE(test_double::window_open());
}

TEST_F(DoubleTest, EveryFrameKeepsItsDrawCallsWithAllArguments) {
    BeginDrawing();
    ClearBackground(BLACK);
    DrawRectangleRec({1.0f, 2.0f, 3.0f, 4.0f}, RED);
    EndDrawing();
    BeginDrawing();
    DrawTextEx(GetFontDefault(), "35/50", {5.5f, 6.5f}, 20.0f, 2.0f, WHITE);
    EndDrawing();

    ASSERT_EQ(test_double::frames_drawn(), 2u);
    const auto& first = test_double::frames()[0].calls;
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].kind, test_double::Call::CLEAR);
    EXPECT_EQ(first[0].color.a, 255);
    EXPECT_EQ(first[1].kind, test_double::Call::RECTANGLE);
    EXPECT_FLOAT_EQ(first[1].rect.height, 4.0f);
    EXPECT_EQ(first[1].color.r, 230);

    const auto& second = test_double::last_frame().calls;
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].kind, test_double::Call::TEXT);
    EXPECT_EQ(second[0].text, "35/50");
    EXPECT_FLOAT_EQ(second[0].position.x, 5.5f);
    EXPECT_FLOAT_EQ(second[0].position.y, 6.5f);
    EXPECT_FLOAT_EQ(second[0].size, 20.0f);
    EXPECT_FLOAT_EQ(second[0].spacing, 2.0f);
    EXPECT_EQ(second[0].color.g, 255);

    test_double::set_frame_log_limit(1);
    draw_empty_frame();
    EXPECT_EQ(test_double::frames().size(), 1u);
    EXPECT_EQ(test_double::frames_drawn(), 3u);
}

// A waiting loop of a program: the keys it polls in its order, whether it is a menu's (the
// close check and the left button), and how the double names it when it waits in vain.
struct Wait {
    const char* name;
    std::vector<int> keys;
    bool menu;
    const char* message;
};

// gtest looks for a PrintTo beside the type to name it in test names and failures.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(const Wait& wait, std::ostream* out) {
    *out << wait.name;
}

// One pass of the waiting loop: a frame drawn, then its input polled as a program does.
void wait_one_frame(const Wait& wait) {
    BeginDrawing();
    EndDrawing();
    if (wait.menu) {
        if (!WindowShouldClose() && IsMouseButtonPressed(MOUSE_BUTTON_LEFT)) {
            GetMousePosition();
        }
    }
    for (int key : wait.keys) {
        if (IsKeyPressed(key)) {
            return;
        }
    }
}

// The waits named for these tests: the double itself knows no program's waits.
class ExhaustedWait : public DoubleTest, public ::testing::WithParamInterface<Wait> {
protected:
    void SetUp() override {
        DoubleTest::SetUp();
        test_double::set_wait_names(
            {{{KEY_B, KEY_C}, false, "a turn: B C"}, {{KEY_TAB}, true, "a form: click or Tab"}});
    }
    void TearDown() override {
        test_double::set_wait_names({});
        DoubleTest::TearDown();
    }
};

// The program plays two scripted frames, then the script has nothing more: the run fails at
// the start of the frame after the one in which the program waited in vain, naming the wait.
TEST_P(ExhaustedWait, FailsNamingTheWait) {
    const Wait& wait = GetParam();
    test_double::set_script({keys({}), keys({})});
    try {
        for (int frame = 0; frame < 10; ++frame) {
            wait_one_frame(wait);
        }
        FAIL() << "the run went on past the script";
    } catch (const test_double::Script_exhausted& exhausted) {
        EXPECT_NE(exhausted.what.find(wait.message), std::string::npos) << exhausted.what;
    }
    EXPECT_EQ(test_double::frames_drawn(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, ExhaustedWait,
    ::testing::Values(Wait{"NamedKeysInAnotherOrder", {KEY_C, KEY_B}, false, "(a turn: B C)"},
                      Wait{"NamedKeysAndClick", {KEY_TAB}, true, "(a form: click or Tab)"},
                      // The same keys without the click are another wait.
                      Wait{"NamedKeysWithoutTheirClick", {KEY_TAB}, false, "(keys Tab)"},
                      Wait{"SomeOfTheNamedKeys", {KEY_B}, false, "(keys B)"},
                      Wait{"UnnamedClick", {}, true, "(left click)"},
                      Wait{"UnnamedKeys", {KEY_A, KEY_ENTER}, false, "(keys A Enter)"}),
    ::testing::PrintToStringParamName());

TEST_F(DoubleTest, ExitModeReportsTheWaitAndEndsWithStatus3) {
    test_double::on_exhausted(test_double::Exhausted::EXIT);
    const Wait turn{"Turn", {KEY_B, KEY_C, KEY_I, KEY_E}, false, ""};
    EXPECT_EXIT(
        {
            for (int frame = 0; frame < 100; ++frame) {
                wait_one_frame(turn);
            }
        },
        ::testing::ExitedWithCode(3), "waits for input \\(keys B C I E\\)");
}

TEST_F(DoubleTest, AWaitingLoopThatNeverEndsAFrameFails) {
    test_double::set_script({keys({})});
    EXPECT_THROW(
        {
            while (!IsKeyPressed(KEY_B)) {
            }
        },
        test_double::Bad_call);
}

TEST_F(DoubleTest, AFrameBegunInsideAFrameFails) {
    BeginDrawing();
    EXPECT_THROW(BeginDrawing(), test_double::Bad_call);
}

// Event waiting is recorded frame by frame and changes nothing of how the script plays.
TEST_F(DoubleTest, EachFrameRecordsWhetherItWaitedForEvents) {
    test_double::set_script({keys({KEY_B}), keys({KEY_C}), keys({KEY_I})});
    EnableEventWaiting();
    draw_empty_frame();
    EXPECT_TRUE(IsKeyPressed(KEY_B));
    draw_empty_frame();
    EXPECT_TRUE(IsKeyPressed(KEY_C));
    DisableEventWaiting();
    draw_empty_frame();
    EXPECT_TRUE(IsKeyPressed(KEY_I));
    std::vector<bool> waited;
    for (const test_double::Frame& frame : test_double::frames()) {
        waited.push_back(frame.event_waiting);
    }
    EXPECT_EQ(waited, (std::vector<bool>{true, true, false}));
}

// A frame that sleeps until an event, after which the game looks at no input, would hang a
// real window until some event came: the next frame, or the window's closing, fails the run.
TEST_F(DoubleTest, AFrameThatWaitsForEventsNobodyLooksAtFails) {
    test_double::set_script({keys({}), keys({})});
    EnableEventWaiting();
    draw_empty_frame();
    EXPECT_THROW(BeginDrawing(), test_double::Bad_call);

    test_double::reset();
    EnableEventWaiting();
    draw_empty_frame();
    EXPECT_THROW(CloseWindow(), test_double::Bad_call);

    // Looking at anything, the close request included, is what the wait was for.
    test_double::reset();
    EnableEventWaiting();
    draw_empty_frame();
    EXPECT_FALSE(WindowShouldClose());
    EXPECT_NO_THROW(CloseWindow());
}

TEST_F(DoubleTest, MeasureTextCountsCodePointsUnlessATestDecides) {
    struct Case {
        const char* text;
        int size;
        int width;
    };
    // Width = code points * max(size, 10) / 2, truncated.
    const Case cases[] = {{"Play", 25, 50},          {"Options", 20, 70}, {"Coindithaï", 15, 75},
                          {"Odric le dieu", 15, 97}, {"ab", 4, 10},       {"", 20, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(MeasureText(c.text, c.size), c.width) << c.text << " at " << c.size;
    }
    EXPECT_EQ(MeasureText(nullptr, 20), 0);

    test_double::set_measure_text(
        [](const std::string& text, int size) { return text == "Play" && size == 25 ? 45 : 7; });
    EXPECT_EQ(MeasureText("Play", 25), 45);
    EXPECT_EQ(MeasureText("Quit", 20), 7);

    test_double::reset_measure_text();
    EXPECT_EQ(MeasureText("Play", 25), 50);
}

TEST_F(DoubleTest, ScriptedChanceIsHandedOutInOrderAndChecked) {
    test_double::set_draws({hit(0.6f), pick(2, 3), miss()});

    EXPECT_TRUE(random_success(0.6f));
    EXPECT_EQ(random_choice({0, 0, 0}), 2);
    EXPECT_FALSE(random_success(0.8f)) << "a draw without a probability takes any";
    EXPECT_EQ(test_double::draws_left(), 0u);
    EXPECT_THROW(random_success(0.8f), test_double::Script_exhausted);

    struct Mismatch {
        const char* name;
        Draw draw;
        bool ask_success;
    };
    const Mismatch mismatches[] = {{"a roll where the game picks", hit(0.6f), false},
                                   {"a pick where the game rolls", pick(2, 3), true},
                                   {"another probability", hit(0.7f), true},
                                   {"another number of items", pick(2, 3), false},
                                   {"an index beyond the items", pick(2), false}};
    for (const Mismatch& mismatch : mismatches) {
        test_double::set_draws({mismatch.draw});
        if (mismatch.ask_success) {
            EXPECT_THROW(random_success(0.6f), test_double::Script_exhausted) << mismatch.name;
        } else {
            EXPECT_THROW(random_choice({0, 0}), test_double::Script_exhausted) << mismatch.name;
        }
    }
}

TEST_F(DoubleTest, ChanceFromASourceOnceTheQueueIsEmpty) {
    test_double::set_draws({miss()});
    std::vector<float> asked;
    test_double::set_random_source(
        [&asked](float probability) {
            asked.push_back(probability);
            return true;
        },
        [](int size) { return size - 1; });

    EXPECT_FALSE(random_success(0.5f));
    EXPECT_TRUE(random_success(0.25f));
    EXPECT_EQ(random_choice({0, 0, 0, 0}), 3);
    EXPECT_EQ(asked, std::vector<float>{0.25f});
}

}  // namespace
