// The fixture of the real-window tests: the combat-orvendal executable under an Xvfb server
// of each test's own, driven with xdotool and looked at with ImageMagick's import.
#ifndef ORVENDAL_TESTS_WINDOW_REAL_WINDOW_H
#define ORVENDAL_TESTS_WINDOW_REAL_WINDOW_H

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "color_text.h"
#include "pixels.h"
#include "processes.h"
#include "raylib.h"
#include "terminal_output.h"
#include "x11_window.h"

#ifndef ORVENDAL_GAME_EXECUTABLE
#error "ORVENDAL_GAME_EXECUTABLE must name the game's executable"
#endif

namespace window_tests {

using namespace std::chrono_literals;

// The menu's buttons at 1200 by 600, in window pixels.
struct Menu_button {
    const char* label;
    Rectangle rect;
    Color fill;
    Color ink;
};
inline const Menu_button PLAY{"Play", {525.0f, 262.5f, 150.0f, 75.0f}, BLUE, BLACK};
inline const Menu_button OPTIONS{"Options", {562.5f, 341.25f, 75.0f, 37.5f}, GRAY, BLACK};
inline const Menu_button QUIT{"Quit", {562.5f, 401.25f, 75.0f, 37.5f}, RED, WHITE};

// The build's game, or the one ORVENDAL_GAME_EXECUTABLE names (an installed one, say).
inline std::string game_executable() {
    const char* chosen = std::getenv("ORVENDAL_GAME_EXECUTABLE");
    return chosen != nullptr && chosen[0] != '\0' ? chosen : ORVENDAL_GAME_EXECUTABLE;
}

// "Suite_Test" of the running test, for the names of the files it leaves.
inline std::string test_name() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

inline int centre_x(const Menu_button& button) {
    return static_cast<int>(button.rect.x + button.rect.width / 2);
}

inline int centre_y(const Menu_button& button) {
    return static_cast<int>(button.rect.y + button.rect.height / 2);
}

// The game's window: its X id, its place on the screen and its size.
struct Placement {
    unsigned long id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Reads xdotool's "--shell" answer: lines of NAME=value.
inline int shell_value(const std::string& output, const std::string& name) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(name + "=", 0) == 0) {
            return std::atoi(line.c_str() + name.size() + 1);
        }
    }
    return -1;
}

// Whether the game under test was built on a real raylib (every target of
// orvendal_game_process_test defines ORVENDAL_GAME_ON_RAYLIB then): what only our SDL2 back
// end promises is skipped there.
inline bool on_raylib() {
#ifdef ORVENDAL_GAME_ON_RAYLIB
    return true;
#else
    return false;
#endif
}

// The start of a skip's message, on raylib, for a test of what only our back end promises.
// How long a test waits for the game to show what it expects before it fails. A test that
// passes never waits it out; it is long because the machines are shared, and a raylib window,
// drawn by a software OpenGL, takes seconds to show its first frame on a loaded two-core
// machine. How quickly the game answers is measured by the benchmarks, not here.
inline constexpr std::chrono::seconds LIVENESS_LIMIT{30};

inline const char* const ONLY_OUR_BACK_END =
    "only our SDL2 back end promises this (docs/differences.md): ";

// How long a test holds a mouse button or a key down. raylib reads the buttons' and keys'
// state once a frame (every 17 ms) and loses a press that comes up again within one; 50 ms
// is three frames, so a press counts on every back end.
inline const char* const PRESS_HELD_SECONDS = "0.05";

// xdotool's steps for one press held PRESS_HELD_SECONDS: "mousedown 1 sleep 0.05 mouseup 1",
// or the same with keydown and keyup and a key's name.
inline std::vector<std::string> held(const std::string& down, const std::string& up,
                                     const std::string& what) {
    return {down, what, "sleep", PRESS_HELD_SECONDS, up, what};
}

// The game's environment on a test's own X display: nothing else to draw on, SDL's driver left
// to SDL, no session bus.
inline Environment_changes environment_on(const std::string& display) {
    return {{"DISPLAY", display},
            {"DBUS_SESSION_BUS_ADDRESS", std::string("disabled:")},
            {"SDL_VIDEODRIVER", std::nullopt},
            {"WAYLAND_DISPLAY", std::nullopt}};
}

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!window_tests::on_path("Xvfb")) {
            GTEST_SKIP() << "Xvfb is not installed (scripts/setup --test installs it)";
        }
        ASSERT_TRUE(window_tests::on_path("xdotool")) << "xdotool is not installed";
        ASSERT_TRUE(window_tests::on_path("import")) << "ImageMagick's import is not installed";
        ASSERT_TRUE(window_tests::start_xvfb(xvfb, xvfb_screen, xvfb_options))
            << "Xvfb did not start";
        for (const std::vector<std::string>& command : before_game) {
            ASSERT_EQ(window_tests::run(command, environment()).status, 0)
                << "failed on the display: " << command.front();
        }
        stdout_path = test_name() + ".stdout";
        stderr_path = test_name() + ".stderr";
        if (stdout_on_terminal) {
            ASSERT_TRUE(window_tests::open_terminal_output(stdout_terminal, stdout_path))
                << "no pseudo-terminal for the game's standard output";
            // The shell opens the terminal on the game's standard output, then becomes the game.
            std::vector<std::string> command = {"sh", "-c", "exec \"$@\" >\"$0\"",
                                                stdout_terminal.terminal.slave_path};
            command.insert(command.end(), game_command.begin(), game_command.end());
            game = window_tests::start(command, environment(), "", stderr_path);
        } else {
            game = window_tests::start(game_command, environment(), stdout_path, stderr_path);
        }
        ASSERT_GT(game.pid, 0) << "cannot start " << game_executable();
        before_looking();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(find_window()) << "no visible window named \"Combat Orvendal\"; stderr: "
                                   << window_tests::read_file(stderr_path);
        ASSERT_TRUE(wait_for_first_menu());
    }

    void TearDown() override {
        window_tests::stop(game);
        window_tests::close_terminal_output(stdout_terminal);
        window_tests::stop_xvfb(xvfb);
    }

    // What a test waits for between the game's start and the first look at the display (each
    // look, by xdotool or import, is a client of the X server); by default, nothing.
    virtual void before_looking() {}

    Environment_changes environment() const {
        Environment_changes changes = environment_on(xvfb.name());
        for (const auto& [name, value] : environment_changes) {
            changes[name] = value;
        }
        return changes;
    }

    window_tests::Command_result xdotool(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), "xdotool");
        return window_tests::run(arguments, environment());
    }

    // Waits for the game's window to be visible, then reads where it lies.
    bool find_window() {
        const auto deadline = std::chrono::steady_clock::now() + LIVENESS_LIMIT;
        while (std::chrono::steady_clock::now() < deadline && window_tests::running(game)) {
            if (look_for_window()) {
                return true;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    // Looks once for the game's visible window and, when there is one, reads where it lies.
    bool look_for_window() {
        const window_tests::Command_result found =
            xdotool({"search", "--onlyvisible", "--name", "^Combat Orvendal$"});
        if (found.status != 0 || found.output.empty()) {
            return false;
        }
        window = placement_of(std::stoul(found.output));
        return true;
    }

    Placement placement_of(unsigned long id) const {
        const window_tests::Command_result geometry =
            xdotool({"getwindowgeometry", "--shell", std::to_string(id)});
        return Placement{id, shell_value(geometry.output, "X"), shell_value(geometry.output, "Y"),
                         shell_value(geometry.output, "WIDTH"),
                         shell_value(geometry.output, "HEIGHT")};
    }

    // The whole screen, as ImageMagick's import sees it; also kept as a PNG to look at.
    Image_rgba screenshot(const std::string& name) const {
        std::string path = test_name() + "_" + name;
        window_tests::run({"import", "-window", "root", path + ".png"}, environment());
        window_tests::run({"import", "-window", "root", "-depth", "8", path + ".ppm"},
                          environment());
        Image_rgba image;
        EXPECT_TRUE(window_tests::read_ppm(path + ".ppm", image)) << "no screenshot " << path;
        return image;
    }

    Color screen_pixel(const Image_rgba& image, int window_x, int window_y) const {
        return window_tests::pixel_at(image, window.x + window_x, window.y + window_y);
    }

    // Waits until the window's pixel at (x, y) shows colour; name is the screenshot's.
    bool wait_for_pixel(int x, int y, Color color, const std::string& name) const {
        const auto deadline = std::chrono::steady_clock::now() + LIVENESS_LIMIT;
        while (std::chrono::steady_clock::now() < deadline) {
            if (window_tests::near_color(screen_pixel(screenshot(name), x, y), color,
                                         FILL_TOLERANCE)) {
                return true;
            }
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    // Waits for the menu's first frame. raylib shows its window where the system puts it and
    // moves it to the middle of the screen only once its OpenGL is ready, and wine may make the
    // X window anew for OpenGL: the window is looked for again at every look, so that one found
    // before its move or its remaking is looked at where it ends up. On failure, what was on
    // the screen, and what the game had said.
    ::testing::AssertionResult wait_for_first_menu() {
        const auto deadline = std::chrono::steady_clock::now() + LIVENESS_LIMIT;
        Color seen = BLANK;
        while (std::chrono::steady_clock::now() < deadline && window_tests::running(game)) {
            look_for_window();
            seen = screen_pixel(screenshot("first_frame"), 530, 267);
            if (window_tests::near_color(seen, BLUE, FILL_TOLERANCE)) {
                return ::testing::AssertionSuccess();
            }
            std::this_thread::sleep_for(100ms);
        }
        const window_tests::Command_result windows =
            xdotool({"search", "--onlyvisible", "--name", ".", "getwindowname", "%@",
                     "getwindowgeometry", "%@"});
        return ::testing::AssertionFailure()
               << "the menu was not drawn: inside \"Play\" the screen shows "
               << test_support::describe(seen) << ", the window being at " << window.x << ","
               << window.y << " (" << window.width << "x" << window.height << ")"
               << (window_tests::running(game) ? "" : "; the game has ended")
               << "\nvisible windows:\n"
               << windows.output << "standard output:\n"
               << window_tests::read_file(stdout_path) << "standard error:\n"
               << window_tests::read_file(stderr_path);
    }

    // Waits for a pixel inside "Play" to be blue: the menu is shown.
    bool wait_for_menu(const std::string& name = "first_frame") const {
        return wait_for_pixel(530, 267, BLUE, name);
    }

    // A left click at a point of the window, held long enough for every back end.
    void click_at(int x, int y) const {
        std::vector<std::string> arguments = {"mousemove", "--window", std::to_string(window.id),
                                              std::to_string(x), std::to_string(y)};
        const std::vector<std::string> press = held("mousedown", "mouseup", "1");
        arguments.insert(arguments.end(), press.begin(), press.end());
        xdotool(arguments);
    }

    // Each key pressed in turn, held long enough for every back end, with a pause of
    // gap_seconds before the next.
    void press_keys(const std::vector<std::string>& keys, const char* gap_seconds = "0") const {
        std::vector<std::string> arguments;
        for (const std::string& key : keys) {
            const std::vector<std::string> press = held("keydown", "keyup", key);
            arguments.insert(arguments.end(), press.begin(), press.end());
            arguments.insert(arguments.end(), {"sleep", gap_seconds});
        }
        xdotool(arguments);
    }

    void click(const Menu_button& button) const { click_at(centre_x(button), centre_y(button)); }

    // On screen: a box of window pixels moved to where the window lies.
    Box on_screen(Box box) const {
        return Box{box.x0 + window.x, box.y0 + window.y, box.x1 + window.x, box.y1 + window.y};
    }

    Box on_screen(Rectangle rect) const { return on_screen(window_tests::pixel_box(rect)); }

    // The menu's three buttons, each filled to its corners with its label in its middle, on
    // a black window.
    void expect_menu_on_black(const Image_rgba& image) const {
        for (const Menu_button& button : {PLAY, OPTIONS, QUIT}) {
            SCOPED_TRACE(button.label);
            Box box = on_screen(button.rect);
            Box fill = window_tests::inset(box, 1);
            for (auto [x, y] : {std::pair{fill.x0, fill.y0}, std::pair{fill.x1 - 1, fill.y1 - 1},
                                std::pair{fill.x0, fill.y1 - 1}, std::pair{fill.x1 - 1, fill.y0}}) {
                Color seen = window_tests::pixel_at(image, x, y);
                EXPECT_TRUE(window_tests::near_color(seen, button.fill, FILL_TOLERANCE))
                    << "at " << x << "," << y << ": " << test_support::describe(seen);
            }
            window_tests::Ink ink = window_tests::find_ink(image, box, button.ink, INK_TOLERANCE);
            EXPECT_GT(ink.count, 20) << "no label";
            EXPECT_NEAR((ink.bounds.x0 + ink.bounds.x1) / 2.0f, window.x + centre_x(button), 3.0f);
        }
        for (auto [x, y] : {std::pair{5, 5}, std::pair{1194, 594}, std::pair{600, 200},
                            std::pair{600, 339}, std::pair{600, 390}, std::pair{300, 420}}) {
            EXPECT_TRUE(window_tests::near_color(screen_pixel(image, x, y), BLACK, FILL_TOLERANCE))
                << "background at " << x << "," << y;
        }
    }

    // Ended within the time with status 0, having printed only what is given and nothing on
    // standard error. The time is generous: the machines are shared, and a raylib window's
    // software OpenGL can be slow to close under load; how quickly a close request is answered
    // is measured by the benchmarks, not here.
    void expect_ended_with_success(const std::string& printed = "",
                                   std::chrono::milliseconds within = 5s) {
        ASSERT_TRUE(window_tests::wait_for_end(game, within))
            << "the game is still running; output:\n"
            << window_tests::read_file(stdout_path);
        EXPECT_FALSE(game.signalled);
        EXPECT_EQ(game.exit_status.value_or(-1), 0);
        EXPECT_EQ(window_tests::read_file(stdout_path), printed);
        EXPECT_EQ(window_tests::read_file(stderr_path), "");
    }

    // What a test of another environment sets in its constructor: the X screen and the
    // server's options, the command that starts the game (a shell around it, say), changes to
    // the environment above and commands to run on the display first.
    std::string xvfb_screen = "1280x720x24";
    std::vector<std::string> xvfb_options;  // more arguments of the X server
    std::vector<std::string> game_command = {game_executable()};
    Environment_changes environment_changes;
    // Commands run on the display once it is up, before the game starts (setxkbmap, say).
    std::vector<std::vector<std::string>> before_game;
    // The game's standard output on a pseudo-terminal, copied into stdout_path: the game is
    // then played as from a terminal, where the window tells nothing of the fight (its
    // screens are the rules' own). Otherwise standard output is the file itself.
    bool stdout_on_terminal = false;

    window_tests::Xvfb xvfb;
    window_tests::Terminal_output stdout_terminal;
    Process game;
    Placement window;
    std::string stdout_path;
    std::string stderr_path;
};

}  // namespace window_tests

#endif  // ORVENDAL_TESTS_WINDOW_REAL_WINDOW_H
