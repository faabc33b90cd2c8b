// The real game in a real window: the combat-orvendal executable under an Xvfb server of
// each test's own, driven with xdotool and looked at with ImageMagick's import.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "pixels.h"
#include "processes.h"
#include "raylib.h"
#include "x11_window.h"

#ifndef ORVENDAL_GAME_EXECUTABLE
#error "ORVENDAL_GAME_EXECUTABLE must name the game's executable"
#endif

namespace {

using namespace std::chrono_literals;
using window_tests::Box;
using window_tests::Environment_changes;
using window_tests::Image_rgba;
using window_tests::Process;

constexpr int FILL_TOLERANCE = 8;
// Has to stay below the distance between a label and its fill, or the fill would count as ink:
// GRAY is 130 per channel away from BLACK.
constexpr int INK_TOLERANCE = 60;

// The menu's buttons at 1200 by 600, in window pixels.
struct Menu_button {
    const char* label;
    Rectangle rect;
    Color fill;
    Color ink;
};
// The three buttons share the centre x = 600, half the window's width: 525 + 150 / 2 for Play,
// 562.5 + 75 / 2 for the others. The pixel positions written out in the tests below depend on
// these rectangles.
const Menu_button PLAY{"Play", {525.0f, 262.5f, 150.0f, 75.0f}, BLUE, BLACK};
const Menu_button OPTIONS{"Options", {562.5f, 341.25f, 75.0f, 37.5f}, GRAY, BLACK};
const Menu_button QUIT{"Quit", {562.5f, 401.25f, 75.0f, 37.5f}, RED, WHITE};

// The environment variable, read at run time, wins over the path compiled in under the same name;
// an empty value counts as unset.
std::string game_executable() {
    const char* chosen = std::getenv("ORVENDAL_GAME_EXECUTABLE");
    return chosen != nullptr && chosen[0] != '\0' ? chosen : ORVENDAL_GAME_EXECUTABLE;
}

// Gives a file name stem, so it has to be called while a test is running: current_test_info is
// null otherwise. Parameterised names contain slashes, which would be taken for directories, so
// Menu/Real_window_ending.EndsTheProgramWithStatusZero/Escape becomes
// Menu_Real_window_ending_EndsTheProgramWithStatusZero_Escape.
std::string test_name() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

int centre_x(const Menu_button& button) {
    return static_cast<int>(button.rect.x + button.rect.width / 2);
}

int centre_y(const Menu_button& button) {
    return static_cast<int>(button.rect.y + button.rect.height / 2);
}

// Where the game's window lies on the X screen, as find_window measured it. Adding x and y turns a
// window position into a position in a screenshot of the root window.
struct Placement {
    unsigned long id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Reads xdotool's "--shell" answer: lines of NAME=value.
int shell_value(const std::string& output, const std::string& name) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        // Matching at position 0 and including the equals sign keeps a short name such as X from
        // matching inside another line; "X=40" then yields 40.
        if (line.rfind(name + "=", 0) == 0) {
            return std::atoi(line.c_str() + name.size() + 1);
        }
    }
    // A missing name gives -1, which as a width or height fails the size checks.
    return -1;
}

// SetUp returns normally only once the menu's pixels are on screen, so test bodies can send input
// at once. The order there matters: the server has to run before the game, and the window has to
// be found before a pixel can be looked up relative to it.
class Real_window : public ::testing::Test {
protected:
    void SetUp() override {
        // A missing Xvfb skips the test, whereas the other tools missing beside an installed Xvfb
        // is a failure.
        if (!window_tests::on_path("Xvfb")) {
            GTEST_SKIP() << "Xvfb is not installed (scripts/setup --test installs it)";
        }
        ASSERT_TRUE(window_tests::on_path("xdotool")) << "xdotool is not installed";
        ASSERT_TRUE(window_tests::on_path("import")) << "ImageMagick's import is not installed";
        ASSERT_TRUE(window_tests::start_xvfb(xvfb)) << "Xvfb did not start";
        stdout_path = test_name() + ".stdout";
        stderr_path = test_name() + ".stderr";
        game = window_tests::start({game_executable()}, environment(), stdout_path, stderr_path);
        ASSERT_GT(game.pid, 0) << "cannot start " << game_executable();
        ASSERT_TRUE(find_window()) << "no visible window named \"Combat Orvendal\"; stderr: "
                                   << window_tests::read_file(stderr_path);
        ASSERT_TRUE(wait_for_menu()) << "the menu was not drawn";
    }

    // Runs after a skip or a failed assertion in SetUp too, so both stop functions can be handed
    // something that never started. The game goes first, so that it does not lose its display
    // while still running.
    void TearDown() override {
        window_tests::stop(game);
        window_tests::stop_xvfb(xvfb);
    }

    // Shared by the game, xdotool and import, so that they all meet on this test's server.
    // SDL_VIDEODRIVER and WAYLAND_DISPLAY are cleared because inherited values could lead SDL away
    // from X11.
    Environment_changes environment() const {
        return {{"DISPLAY", xvfb.name()},
                {"DBUS_SESSION_BUS_ADDRESS", std::string("disabled:")},
                {"SDL_VIDEODRIVER", std::nullopt},
                {"WAYLAND_DISPLAY", std::nullopt}};
    }

    window_tests::Command_result xdotool(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), "xdotool");
        return window_tests::run(arguments, environment());
    }

    bool find_window() {
        // Sleeps up to 200 times 50 ms, about 10 s plus the time of the xdotool runs, and gives up
        // early when the game dies.
        for (int attempt = 0; attempt < 200 && window_tests::running(game); ++attempt) {
            window_tests::Command_result found =
                xdotool({"search", "--onlyvisible", "--name", "^Combat Orvendal$"});
            if (found.status == 0 && !found.output.empty()) {
                // stoul stops at the first newline, so the first id is taken if several windows
                // match.
                window.id = std::stoul(found.output);
                window_tests::Command_result geometry =
                    xdotool({"getwindowgeometry", "--shell", std::to_string(window.id)});
                // Measured once: the later position sums hold as long as the window stays where it
                // is.
                window.x = shell_value(geometry.output, "X");
                window.y = shell_value(geometry.output, "Y");
                window.width = shell_value(geometry.output, "WIDTH");
                window.height = shell_value(geometry.output, "HEIGHT");
                return true;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    // The whole screen, as ImageMagick's import sees it; also kept as a PNG to look at.
    Image_rgba screenshot(const std::string& name) const {
        std::string path = test_name() + "_" + name;
        // Two separate captures, the PNG for people and the PPM for read_ppm, so they can differ
        // if the screen changes in between.
        window_tests::run({"import", "-window", "root", path + ".png"}, environment());
        window_tests::run({"import", "-window", "root", "-depth", "8", path + ".ppm"},
                          environment());
        Image_rgba image;
        // Not fatal: the test is marked as failed but goes on with whatever image holds.
        EXPECT_TRUE(window_tests::read_ppm(path + ".ppm", image)) << "no screenshot " << path;
        return image;
    }

    Color screen_pixel(const Image_rgba& image, int window_x, int window_y) const {
        return window_tests::pixel_at(image, window.x + window_x, window.y + window_y);
    }

    bool wait_for_menu() {
        for (int attempt = 0; attempt < 50; ++attempt) {
            Image_rgba image = screenshot("first_frame");
            // (530, 267) is just inside Play's top left corner at (525, 262.5), away from the
            // centred label. Retries overwrite the same first_frame files.
            if (window_tests::near_color(screen_pixel(image, 530, 267), BLUE, FILL_TOLERANCE)) {
                return true;
            }
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    // On screen: the button's window rectangle moved to where the window lies.
    Box on_screen(Rectangle rect) const {
        Box box = window_tests::pixel_box(rect);
        return Box{box.x0 + window.x, box.y0 + window.y, box.x1 + window.x, box.y1 + window.y};
    }

    void expect_ended_with_success() {
        // The assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(window_tests::wait_for_end(game, 5s)) << "the game is still running";
        EXPECT_FALSE(game.signalled);
        // A game without an exit status counts as -1 and so fails here instead of throwing.
        EXPECT_EQ(game.exit_status.value_or(-1), 0);
        EXPECT_EQ(window_tests::read_file(stdout_path), "");
        // A clean ending is also a silent one: a single warning on standard error fails the test.
        EXPECT_EQ(window_tests::read_file(stderr_path), "");
    }

    window_tests::Xvfb xvfb;
    Process game;
    Placement window;
    std::string stdout_path;
    std::string stderr_path;
};

TEST_F(Real_window, IsTitledCombatOrvendalAt1200By600AndCannotBeResized) {
    // xdotool ends the name with a newline, hence the one expected here.
    EXPECT_EQ(xdotool({"getwindowname", std::to_string(window.id)}).output, "Combat Orvendal\n");
    EXPECT_EQ(window.width, 1200);
    EXPECT_EQ(window.height, 600);
    window_tests::Size_hints hints = window_tests::read_size_hints(xvfb.name(), window.id);
    ASSERT_TRUE(hints.read) << "no WM_NORMAL_HINTS";
    // Equal minimum and maximum sizes are how an X client asks for a fixed size; without the flags
    // the numbers below would mean nothing.
    EXPECT_TRUE(hints.has_min && hints.has_max);
    EXPECT_EQ(hints.min_width, 1200);
    EXPECT_EQ(hints.min_height, 600);
    EXPECT_EQ(hints.max_width, 1200);
    EXPECT_EQ(hints.max_height, 600);
}

TEST_F(Real_window, ScreenshotShowsTheMenuOnBlack) {
    Image_rgba image = screenshot("menu");
    for (const Menu_button& button : {PLAY, OPTIONS, QUIT}) {
        SCOPED_TRACE(button.label);
        Box box = on_screen(button.rect);
        // One pixel in from the edge, since fractional rectangles such as Play's top at 262.5 do
        // not fall on whole pixels. x1 and y1 lie just past the box, hence the - 1 in the corners
        // below.
        Box fill = window_tests::inset(box, 1);
        for (auto [x, y] : {std::pair{fill.x0, fill.y0}, std::pair{fill.x1 - 1, fill.y1 - 1},
                            std::pair{fill.x0, fill.y1 - 1}, std::pair{fill.x1 - 1, fill.y0}}) {
            Color seen = window_tests::pixel_at(image, x, y);
            EXPECT_TRUE(window_tests::near_color(seen, button.fill, FILL_TOLERANCE))
                << "at " << x << "," << y << ": " << window_tests::describe(seen);
        }
        window_tests::Ink ink = window_tests::find_ink(image, box, button.ink, INK_TOLERANCE);
        // More than 20 pixels, so a few stray ones do not pass for a label.
        EXPECT_GT(ink.count, 20) << "no label";
        // The middle of the ink has to be within 3 pixels of the button's centre, which is how the
        // label's horizontal centring is checked.
        EXPECT_NEAR((ink.bounds.x0 + ink.bounds.x1) / 2.0f, window.x + centre_x(button), 3.0f);
    }
    // Two points near the window's corners, one above Play, two in the gaps and one left of Quit.
    // Play ends at 337.5 and Options starts at 341.25, so y = 339 falls in a gap under 4 pixels
    // high; 390 lies between Options' end at 378.75 and Quit's start at 401.25.
    for (auto [x, y] : {std::pair{5, 5}, std::pair{1194, 594}, std::pair{600, 200},
                        std::pair{600, 339}, std::pair{600, 390}, std::pair{300, 420}}) {
        EXPECT_TRUE(window_tests::near_color(screen_pixel(image, x, y), BLACK, FILL_TOLERANCE))
            << "background at " << x << "," << y;
    }
}

TEST_F(Real_window, ClicksBesideQuitLeaveTheMenuShown) {
    std::string id = std::to_string(window.id);
    // Quit covers x from 562.5 and y up to 438.75, so 445 and 560 miss it by a few pixels.
    xdotool({"mousemove", "--window", id, "600", "445", "click", "1"});  // just below Quit
    xdotool({"mousemove", "--window", id, "560", "420", "click", "1"});  // just left of Quit
    xdotool({"mousemove", "--window", id, "100", "500", "click", "1"});  // on the background
    xdotool({"key", "q", "Return", "space"});
    // Leaves the game time to react, as an ending set off by this input would not show at once.
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(window_tests::running(game));
    Image_rgba image = screenshot("after_clicks");
    EXPECT_TRUE(window_tests::near_color(screen_pixel(image, 530, 267), BLUE, FILL_TOLERANCE));
    EXPECT_TRUE(window_tests::near_color(screen_pixel(image, 565, 405), RED, FILL_TOLERANCE));
    // Shows that the game was still taking input, not merely hanging with the menu on screen.
    xdotool({"key", "Escape"});
    expect_ended_with_success();
}

// The ways a player ends the program from the menu, each ending with status 0.
struct Ending {
    const char* name;
    // Takes the base fixture because the derived one is declared later, with Ending as its
    // parameter type; the table below casts back, which holds since its entries run in
    // Real_window_ending tests.
    std::function<void(Real_window&)> act;
};

// GoogleTest finds this by argument type and prints the name in its messages instead of the
// struct's raw bytes.
void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

class Real_window_ending : public Real_window, public ::testing::WithParamInterface<Ending> {
public:
    // Press and release go into a single xdotool run, so that no process start comes between them.
    // Quick leaves no pause, so both can reach the game within one frame; otherwise the button is
    // held for 0.1 s. The target is Quit's centre, (600, 420).
    void click_quit(bool quick) {
        std::vector<std::string> steps = {"mousemove",
                                          "--window",
                                          std::to_string(window.id),
                                          std::to_string(centre_x(QUIT)),
                                          std::to_string(centre_y(QUIT)),
                                          "mousedown",
                                          "1"};
        if (!quick) {
            steps.insert(steps.end(), {"sleep", "0.1"});
        }
        steps.insert(steps.end(), {"mouseup", "1"});
        xdotool(steps);
    }
    // Same quick and held variants as click_quit, but without a window id: the key goes to
    // whatever has the focus.
    void press_escape(bool quick) {
        std::vector<std::string> steps = {"keydown", "Escape"};
        if (!quick) {
            steps.insert(steps.end(), {"sleep", "0.1"});
        }
        steps.insert(steps.end(), {"keyup", "Escape"});
        xdotool(steps);
    }
    void close_button() {
        // Checked first, so that a window not listing the protocol is reported as such and not as
        // a game that ignored the request.
        ASSERT_TRUE(window_tests::accepts_close_requests(xvfb.name(), window.id));
        ASSERT_TRUE(window_tests::send_close_request(xvfb.name(), window.id));
    }
};

TEST_P(Real_window_ending, EndsTheProgramWithStatusZero) {
    GetParam().act(*this);
    expect_ended_with_success();
}

INSTANTIATE_TEST_SUITE_P(
    Menu, Real_window_ending,
    ::testing::Values(
        Ending{"ClickOnQuit",
               [](Real_window& w) { static_cast<Real_window_ending&>(w).click_quit(false); }},
        Ending{"QuickClickOnQuit",
               [](Real_window& w) { static_cast<Real_window_ending&>(w).click_quit(true); }},
        Ending{"Escape",
               [](Real_window& w) { static_cast<Real_window_ending&>(w).press_escape(false); }},
        Ending{"QuickEscapeTap",
               [](Real_window& w) { static_cast<Real_window_ending&>(w).press_escape(true); }},
        Ending{"CloseRequest",
               [](Real_window& w) { static_cast<Real_window_ending&>(w).close_button(); }}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

// Without any display the game must not run invisibly: one line on standard error, a
// non-zero status and nothing on standard output.
TEST(No_display, TheGameSaysSoInOneLineAndFails) {
    // This test has no fixture and starts no server, so it names its output files itself.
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
    // Comes before the assertion on ended, which would otherwise return and leave a game that is
    // still running behind.
    window_tests::stop(game);
    ASSERT_TRUE(ended) << "the game runs without a display";
    EXPECT_FALSE(game.signalled) << "the game crashed";
    // The fallback is 0 here, the opposite of expect_ended_with_success, so that a missing status
    // fails this check as well.
    EXPECT_NE(game.exit_status.value_or(0), 0);
    EXPECT_EQ(window_tests::read_file(out), "");
    std::string message = window_tests::read_file(err);
    EXPECT_NE(message.find("display"), std::string::npos) << message;
    // Fatal, because calling back() on an empty string is undefined.
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(message.back(), '\n');
    // The first newline has to be the last character: "no display\n" has size 11 and its newline
    // at 10.
    EXPECT_EQ(message.find('\n'), message.size() - 1) << "more than one line: " << message;
}

}  // namespace
