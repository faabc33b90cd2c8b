// The controls screen in a real window: the game under an Xvfb server of its own, Options
// clicked with xdotool, the screen looked at with ImageMagick's import.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

#include "pixels.h"
#include "processes.h"
#include "raylib.h"

#ifndef ORVENDAL_GAME_EXECUTABLE
#error "ORVENDAL_GAME_EXECUTABLE must name the game's executable"
#endif

namespace {

using namespace std::chrono_literals;
using window_tests::Box;
using window_tests::Image_rgba;

// Runs the real game on a virtual display and judges its screens by the pixels drawn. The fixture
// starts the server, then the game, finds the window and waits for the menu; the window's id and
// position found there serve every later click and pixel check. Clicks use window coordinates,
// while colours are read from pictures of the whole screen, so the window's position is added
// before reading. A change of screen is awaited by polling one pixel for blue.
constexpr int FILL_TOLERANCE = 8;
// Looser than the fill tolerance because smoothed glyph edges blend into the background.
constexpr int INK_TOLERANCE = 60;

// Window pixels at 1200 by 600.
const Rectangle BACK{562.5f, 539.25f, 75.0f, 37.5f};
const Rectangle TABLE_HEADER{48.0f, 304.5f, 1104.0f, 27.0f};
// The header ends at 304.5 + 27 = 331.5, and six rows reach down to 331 + 6 * 27 = 493.
const int TABLE_ROW_TOP = 331;  // under the header: six rows of 27 pixels
const int TABLE_ROW_HEIGHT = 27;
const int OPTIONS_X = 600;
const int OPTIONS_Y = 360;

// Gives each test its own file names: the dot and anything else not alphanumeric becomes an
// underscore, so outputs and screenshots of different tests do not overwrite each other.
std::string test_name() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        // The cast matters: isalnum is undefined for a negative char.
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

// Reads one number from NAME=value lines. For name "X" the line "X=120" matches at its start, and
// skipping 1 + 1 characters leaves "120". Without such a line the result is -1.
int shell_value(const std::string& output, const std::string& name) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(name + "=", 0) == 0) {
            return std::atoi(line.c_str() + name.size() + 1);
        }
    }
    return -1;
}

class Controls_window : public ::testing::Test {
protected:
    // The order is fixed: environment() needs the server's name, and the wait for the menu needs
    // the position that find_window() stores.
    void SetUp() override {
        if (!window_tests::on_path("Xvfb")) {
            GTEST_SKIP() << "Xvfb is not installed (scripts/setup --test installs it)";
        }
        ASSERT_TRUE(window_tests::on_path("xdotool")) << "xdotool is not installed";
        ASSERT_TRUE(window_tests::on_path("import")) << "ImageMagick's import is not installed";
        ASSERT_TRUE(window_tests::start_xvfb(xvfb)) << "Xvfb did not start";
        stdout_path = test_name() + ".stdout";
        stderr_path = test_name() + ".stderr";
        game = window_tests::start({ORVENDAL_GAME_EXECUTABLE}, environment(), stdout_path,
                                   stderr_path);
        ASSERT_GT(game.pid, 0);
        ASSERT_TRUE(find_window()) << "no window; stderr: " << window_tests::read_file(stderr_path);
        // This point lies on the Play button, so blue here means the menu is up.
        ASSERT_TRUE(wait_until_blue(530, 267, "menu")) << "the menu was not drawn";
    }

    // Also runs after a skip or a failed assertion in SetUp, when one or both processes may never
    // have started. The game goes first, while its display still exists.
    void TearDown() override {
        window_tests::stop(game);
        window_tests::stop_xvfb(xvfb);
    }

    // Shared by the game, xdotool and import, so that all of them use the same display.
    window_tests::Environment_changes environment() const {
        return {{"DISPLAY", xvfb.name()},
                {"DBUS_SESSION_BUS_ADDRESS", std::string("disabled:")},
                {"SDL_VIDEODRIVER", std::nullopt},
                {"WAYLAND_DISPLAY", std::nullopt}};
    }

    window_tests::Command_result xdotool(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), "xdotool");
        return window_tests::run(arguments, environment());
    }

    // With --window the coordinates count from the window's corner, so x and y of the fixture are
    // not added. The result is ignored; a lost click shows up as a timeout in the wait that
    // follows.
    void click(int x, int y) const {
        xdotool({"mousemove", "--window", std::to_string(id), std::to_string(x), std::to_string(y),
                 "click", "1"});
    }

    bool find_window() {
        // Gives up after 200 pauses of 50 ms, about 10 seconds plus the time of the searches, or
        // as soon as the game has ended.
        for (int attempt = 0; attempt < 200 && window_tests::running(game); ++attempt) {
            window_tests::Command_result found =
                xdotool({"search", "--onlyvisible", "--name", "^Combat Orvendal$"});
            if (found.status == 0 && !found.output.empty()) {
                // stoul stops at the first character that is not a digit, so with several ids, one
                // per line, the first is taken.
                id = std::stoul(found.output);
                window_tests::Command_result geometry =
                    xdotool({"getwindowgeometry", "--shell", std::to_string(id)});
                x = shell_value(geometry.output, "X");
                y = shell_value(geometry.output, "Y");
                return true;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    // The whole screen; also kept as a PNG to look at.
    Image_rgba screenshot(const std::string& name) const {
        const std::string path = test_name() + "_" + name;
        window_tests::run({"import", "-window", "root", path + ".png"}, environment());
        // A second capture, in the format read_ppm takes; it may show a later frame than the PNG.
        window_tests::run({"import", "-window", "root", "-depth", "8", path + ".ppm"},
                          environment());
        Image_rgba image;
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(window_tests::read_ppm(path + ".ppm", image)) << "no screenshot " << path;
        return image;
    }

    // Tries 50 times with 100 ms between, so at least 5 seconds. Each try overwrites the pictures
    // of that name, leaving the last one to look at after a failure.
    bool wait_until_blue(int window_x, int window_y, const std::string& name) const {
        for (int attempt = 0; attempt < 50; ++attempt) {
            const Image_rgba image = screenshot(name);
            if (window_tests::near_color(window_tests::pixel_at(image, x + window_x, y + window_y),
                                         BLUE, FILL_TOLERANCE)) {
                return true;
            }
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    Box on_screen(Box box) const { return {box.x0 + x, box.y0 + y, box.x1 + x, box.y1 + y}; }

    window_tests::Xvfb xvfb;
    window_tests::Process game;
    unsigned long id = 0;
    // Top left corner of the window on the screen, read once by find_window(); the checks rely on
    // the window staying there.
    int x = 0;
    int y = 0;
    std::string stdout_path;
    std::string stderr_path;
};

TEST_F(Controls_window, OptionsShowsTheSpellTableAndBackThenEscapeEnds) {
    click(OPTIONS_X, OPTIONS_Y);
    // Four pixels in from the corner, at (566, 543), the button's fill is visible clear of the
    // centred label.
    ASSERT_TRUE(
        wait_until_blue(static_cast<int>(BACK.x) + 4, static_cast<int>(BACK.y) + 4, "waiting"))
        << "no Back button after a click on Options";
    const Image_rgba image = screenshot("controls");

    // Back: a blue button with a black label in its middle; the menu is gone.
    const Box back = on_screen(window_tests::pixel_box(BACK));
    // The whole button covers 75 * 37.5, about 2812 pixels, so 1500 asks for over half in blue and
    // leaves room for the label.
    EXPECT_GT(
        window_tests::find_ink(image, window_tests::inset(back, 2), BLUE, FILL_TOLERANCE).count,
        1500);
    const window_tests::Ink label =
        window_tests::find_ink(image, window_tests::inset(back, 4), BLACK, INK_TOLERANCE);
    EXPECT_GT(label.count, 20) << "no label on Back";
    // The middle of the label's bounds must be the button's middle, 562.5 + 75 / 2 = 600.
    EXPECT_NEAR((label.bounds.x0 + label.bounds.x1) / 2.0f, x + 600.0f, 4.0f);
    EXPECT_FALSE(window_tests::near_color(window_tests::pixel_at(image, x + 530, y + 267), BLUE,
                                          FILL_TOLERANCE))
        << "Play is still drawn";

    // The table: a dark blue header with gold headings, then a row of text per spell, the
    // spell's name in white on the left and its combination in gold on the right.
    const Box header = on_screen(window_tests::pixel_box(TABLE_HEADER));
    // The header has 1104 * 27 = 29808 pixels; about two thirds must be plain fill, the rest is
    // left to the headings.
    EXPECT_GT(window_tests::find_ink(image, header, DARKBLUE, FILL_TOLERANCE).count, 20000);
    EXPECT_GT(window_tests::find_ink(image, header, GOLD, INK_TOLERANCE).count, 100);
    for (int row = 0; row < 6; ++row) {
        // Two pixels are left free above and below to keep out neighbouring rows: row 0 covers 333
        // to 356, and row 1 starts at 358.
        const int top = TABLE_ROW_TOP + row * TABLE_ROW_HEIGHT + 2;
        const Box names = on_screen({60, top, 340, top + TABLE_ROW_HEIGHT - 4});
        const Box combinations = on_screen({830, top, 1150, top + TABLE_ROW_HEIGHT - 4});
        EXPECT_GT(window_tests::find_ink(image, names, WHITE, INK_TOLERANCE).count, 30)
            << "no spell name in row " << row + 1;
        EXPECT_GT(window_tests::find_ink(image, combinations, GOLD, INK_TOLERANCE).count, 30)
            << "no combination in row " << row + 1;
    }
    // The title, white, centred at the top.
    const window_tests::Ink title =
        window_tests::find_ink(image, on_screen({400, 20, 800, 65}), WHITE, INK_TOLERANCE);
    EXPECT_GT(title.count, 50);
    EXPECT_NEAR((title.bounds.x0 + title.bounds.x1) / 2.0f, x + 600.0f, 6.0f);

    // The middle of Back: 539.25 + 37.5 / 2 = 558.
    click(600, 558);
    EXPECT_TRUE(wait_until_blue(530, 267, "menu_again")) << "Back did not bring the menu back";
    xdotool({"key", "Escape"});
    // Must hold before the exit status is looked at, which is only settled once the process has
    // ended.
    ASSERT_TRUE(window_tests::wait_for_end(game, 5s)) << "the game is still running";
    EXPECT_FALSE(game.signalled);
    // A missing status becomes -1 and so fails too.
    EXPECT_EQ(game.exit_status.value_or(-1), 0);
    EXPECT_EQ(window_tests::read_file(stdout_path), "");
}

// Escape on the controls screen itself ends the game with status 0.
TEST_F(Controls_window, EscapeOnTheControlsScreenEndsTheGame) {
    click(OPTIONS_X, OPTIONS_Y);
    ASSERT_TRUE(
        wait_until_blue(static_cast<int>(BACK.x) + 4, static_cast<int>(BACK.y) + 4, "controls"));
    xdotool({"key", "Escape"});
    ASSERT_TRUE(window_tests::wait_for_end(game, 5s)) << "the game is still running";
    EXPECT_FALSE(game.signalled);
    EXPECT_EQ(game.exit_status.value_or(-1), 0);
    EXPECT_EQ(window_tests::read_file(stderr_path), "");
}

}  // namespace
