// The main menu as the real main runs it on the test double: what each frame draws, and
// which clicks, presses and close requests end the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "color_text.h"
#include "fresh_double.h"
#include "library_log.h"
#include "main_session.h"
#include "raylib.h"
#include "raylib_double.h"

namespace {

using test_double::Call;
using test_double::Draw_call;
using test_double::play;
using test_double::run_until_the_game_waits;

class MenuTest : public test_double::FreshDouble {};

Draw_call rectangle(Rectangle rect, Color color) {
    Draw_call call;
    call.kind = Call::RECTANGLE;
    call.rect = rect;
    call.color = color;
    return call;
}

Draw_call text(const char* characters, Vector2 position, float size, Color color) {
    Draw_call call;
    call.kind = Call::TEXT;
    call.text = characters;
    call.position = position;
    call.size = size;
    call.spacing = 2.0f;
    call.color = color;
    return call;
}

// The menu at 1200 by 600 with the double's measuring (code points * size / 2): a black
// frame, then each button's rectangle and its centred label, Play, Options, Quit.
std::vector<Draw_call> menu_frame() {
    Draw_call clear;
    clear.kind = Call::CLEAR;
    clear.color = BLACK;
    return {clear,
            rectangle({525.0f, 262.5f, 150.0f, 75.0f}, BLUE),
            text("Play", {600.0f - 25.0f, 287.5f}, 25.0f, BLACK),
            rectangle({562.5f, 341.25f, 75.0f, 37.5f}, GRAY),
            text("Options", {600.0f - 35.0f, 350.0f}, 20.0f, BLACK),
            rectangle({562.5f, 401.25f, 75.0f, 37.5f}, RED),
            text("Quit", {600.0f - 20.0f, 410.0f}, 20.0f, WHITE)};
}

std::string describe(const Draw_call& call) {
    const std::string colour = " colour " + test_support::describe(call.color);
    switch (call.kind) {
        case Call::CLEAR:
            return "clear" + colour;
        case Call::RECTANGLE:
            return "rectangle " + std::to_string(call.rect.x) + " " + std::to_string(call.rect.y) +
                   " " + std::to_string(call.rect.width) + " " + std::to_string(call.rect.height) +
                   colour;
        case Call::TEXT:
            return "text \"" + call.text + "\" at " + std::to_string(call.position.x) + " " +
                   std::to_string(call.position.y) + " size " + std::to_string(call.size) +
                   " spacing " + std::to_string(call.spacing) + colour;
    }
    return "?";
}

std::vector<std::string> describe(const std::vector<Draw_call>& calls) {
    std::vector<std::string> lines;
    lines.reserve(calls.size());
    for (const Draw_call& call : calls) {
        lines.push_back(describe(call));
    }
    return lines;
}

void expect_menu_frames(std::size_t count) {
    ASSERT_EQ(test_double::frames_drawn(), count);
    const std::vector<std::string> menu = describe(menu_frame());
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(describe(test_double::frames()[i].calls), menu) << "frame " << i + 1;
    }
}

TEST_F(MenuTest, OpensTheWindowAndDrawsTheThreeButtons) {
    play("");
    const std::string wait = run_until_the_game_waits();

    EXPECT_NE(wait.find("menu: left click"), std::string::npos) << wait;
    EXPECT_EQ(test_double::window_title(), "Combat Orvendal");
    EXPECT_EQ(test_double::window_width(), 1200);
    EXPECT_EQ(test_double::window_height(), 600);
    EXPECT_EQ(test_double::target_fps(), 60);
    EXPECT_EQ(test_double::trace_log_level(), LOG_WARNING);
    EXPECT_EQ(test_double::trace_log_callback(), &write_library_log);
    expect_menu_frames(1);
}

// A session from the first menu frame on, and the number of frames it draws.
struct Session {
    const char* name;
    const char* script;
    std::size_t frames;
};

// gtest looks for a PrintTo beside the type to name it in test names and failures.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(const Session& session, std::ostream* out) {
    *out << session.name;
}

class MenuUnchanged : public MenuTest, public ::testing::WithParamInterface<Session> {};

// After the session the menu still waits, and every frame drawn is the first one again.
TEST_P(MenuUnchanged, EveryFrameIsTheSameMenu) {
    const Session& session = GetParam();
    play(session.script);
    run_until_the_game_waits();
    expect_menu_frames(session.frames);
    EXPECT_TRUE(test_double::window_open());
}

const Session unchanged_sessions[] = {
    {"OutsideEveryButton", "click 10 10\nwait 2", 4},
    {"BetweenOptionsAndQuit", "click 600 390\nwait 2", 4},
    {"RightEdgeOfQuit", "click 637.5 420\nwait 2", 4},
    {"OverQuitWithoutPress", "move Quit\nwait 2", 4},
    {"PressElsewhereReleaseOnQuit", "click 10 10\nrelease Quit\nwait 1", 4},
};

INSTANTIATE_TEST_SUITE_P(Clicks, MenuUnchanged, ::testing::ValuesIn(unchanged_sessions),
                         ::testing::PrintToStringParamName());

class MenuEnds : public MenuTest, public ::testing::WithParamInterface<Session> {};

// main returns 0 with the window closed, after exactly the frames given.
TEST_P(MenuEnds, MainReturnsZero) {
    const Session& session = GetParam();
    test_double::play_to_the_end(session.script);
    expect_menu_frames(session.frames);
}

// A press on Quit is seen after the first frame; that pass still draws its frame. A close
// request or Escape is seen by the loop's check, before any further frame.
const Session ending_sessions[] = {
    {"QuitClicked", "click Quit", 2},
    {"QuitPressedReleasedElsewhere", "click Quit\nrelease 10 10", 2},
    {"QuitTopLeftCorner", "click 562.5 401.25", 2},
    {"QuitAfterAMissedClick", "click 10 10\nwait 1\nclick Quit", 4},
    {"CloseRequest", "close", 1},
    {"Escape", "key Escape", 1},
    {"CloseAfterThreeFrames", "wait 3\nclose", 4},
};

INSTANTIATE_TEST_SUITE_P(QuitAndClose, MenuEnds, ::testing::ValuesIn(ending_sessions),
                         ::testing::PrintToStringParamName());

}  // namespace
