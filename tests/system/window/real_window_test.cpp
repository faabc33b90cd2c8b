// The real game in a real window: its title and size, the menu on screen, every way to end
// it from the menu, and what it does without a display.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "color_text.h"
#include "real_window.h"

namespace {

using namespace std::chrono_literals;
using namespace window_tests;

TEST_F(RealWindow, IsTitledCombatOrvendalAt1200By600AndCannotBeResized) {
    EXPECT_EQ(xdotool({"getwindowname", std::to_string(window.id)}).output, "Combat Orvendal\n");
    EXPECT_EQ(window.width, 1200);
    EXPECT_EQ(window.height, 600);
    window_tests::Size_hints hints = window_tests::read_size_hints(xvfb.name(), window.id);
    ASSERT_TRUE(hints.read) << "no WM_NORMAL_HINTS";
    EXPECT_TRUE(hints.has_min && hints.has_max);
    EXPECT_EQ(hints.min_width, 1200);
    EXPECT_EQ(hints.min_height, 600);
    EXPECT_EQ(hints.max_width, 1200);
    EXPECT_EQ(hints.max_height, 600);
}

TEST_F(RealWindow, ScreenshotShowsTheMenuOnBlack) {
    expect_menu_on_black(screenshot("menu"));
}

TEST_F(RealWindow, ClicksBesideQuitLeaveTheMenuShown) {
    click_at(600, 445);            // just below Quit
    click_at(560, 420);            // just left of Quit
    click_at(100, 500);            // on the background
    press_keys({"q", "x", "F3"});  // keys no menu reads (its own: keyboard_window_test.cpp)
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(window_tests::running(game));
    Image_rgba image = screenshot("after_clicks");
    EXPECT_TRUE(window_tests::near_color(screen_pixel(image, 530, 267), BLUE, FILL_TOLERANCE));
    EXPECT_TRUE(window_tests::near_color(screen_pixel(image, 565, 405), RED, FILL_TOLERANCE));
    press_keys({"Escape"});
    expect_ended_with_success();
}

// The ways a player ends the program from the menu, each ending with status 0.
class RealWindowEnding;

struct Ending {
    const char* name;
    std::function<void(RealWindowEnding&)> act;
    bool quick = false;  // a press shorter than a frame
};

// gtest looks for a PrintTo beside the type to name it in test names and failures.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

// xdotool's steps for a press, held a tenth of a second unless quick, then its release.
std::vector<std::string> press_then_release(std::vector<std::string> press,
                                            const std::vector<std::string>& release, bool quick) {
    if (!quick) {
        press.insert(press.end(), {"sleep", "0.1"});
    }
    press.insert(press.end(), release.begin(), release.end());
    return press;
}

class RealWindowEnding : public RealWindow, public ::testing::WithParamInterface<Ending> {
public:
    void click_quit(bool quick) {
        xdotool(press_then_release(
            {"mousemove", "--window", std::to_string(window.id), std::to_string(centre_x(QUIT)),
             std::to_string(centre_y(QUIT)), "mousedown", "1"},
            {"mouseup", "1"}, quick));
    }
    void press_escape(bool quick) {
        xdotool(press_then_release({"keydown", "Escape"}, {"keyup", "Escape"}, quick));
    }
    void close_button() {
        ASSERT_TRUE(window_tests::accepts_close_requests(xvfb.name(), window.id));
        ASSERT_TRUE(window_tests::send_close_request(xvfb.name(), window.id));
    }
};

TEST_P(RealWindowEnding, EndsTheProgramWithStatusZero) {
    if (on_raylib() && GetParam().quick) {
        GTEST_SKIP() << ONLY_OUR_BACK_END
                     << "raylib loses a press that goes down and up "
                        "within one frame";
    }
    GetParam().act(*this);
    expect_ended_with_success();
}

INSTANTIATE_TEST_SUITE_P(
    Menu, RealWindowEnding,
    ::testing::Values(
        Ending{"ClickOnQuit", [](RealWindowEnding& w) { w.click_quit(false); }},
        Ending{"QuickClickOnQuit", [](RealWindowEnding& w) { w.click_quit(true); }, true},
        Ending{"Escape", [](RealWindowEnding& w) { w.press_escape(false); }},
        Ending{"QuickEscapeTap", [](RealWindowEnding& w) { w.press_escape(true); }, true},
        Ending{"CloseRequest", [](RealWindowEnding& w) { w.close_button(); }}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

// Without any display the game must not run invisibly: one line on standard error, a
// non-zero status and nothing on standard output.
TEST(NoDisplay, TheGameSaysSoInOneLineAndFails) {
    std::string out = test_name() + ".stdout";
    std::string err = test_name() + ".stderr";
    Process game = window_tests::start({game_executable()},
                                       {{"DISPLAY", std::nullopt},
                                        {"WAYLAND_DISPLAY", std::nullopt},
                                        {"SDL_VIDEODRIVER", std::nullopt},
                                        {"DBUS_SESSION_BUS_ADDRESS", std::string("disabled:")}},
                                       out, err);
    ASSERT_GT(game.pid, 0);
    bool ended = window_tests::wait_for_end(game, 10s);
    window_tests::stop(game);
    ASSERT_TRUE(ended) << "the game runs without a display";
    EXPECT_FALSE(game.signalled) << "the game crashed";
    EXPECT_NE(game.exit_status.value_or(0), 0);
    EXPECT_EQ(window_tests::read_file(out), "");
    std::string message = window_tests::read_file(err);
    EXPECT_NE(message.find("display"), std::string::npos) << message;
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(message.back(), '\n');
    EXPECT_EQ(message.find('\n'), message.size() - 1) << "more than one line: " << message;
}

}  // namespace
