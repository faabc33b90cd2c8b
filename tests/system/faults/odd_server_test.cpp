// The game on X servers unlike the tests' usual one:
// - one that resets when its last client leaves, as one started without -noreset does (a
//   display manager's, a bare startx): a client that connects while the server resets fails,
//   so the game must never leave the server without a client of its own between its first
//   connection and its window;
// - a screen smaller than the window.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "real_window.h"

namespace {

using namespace std::chrono_literals;
using namespace window_tests;

// The clients that the server's log (-audit 2) shows connected so far.
int connections_logged(const std::string& log) {
    std::istringstream lines(read_file(log));
    int count = 0;
    std::string line;
    while (std::getline(lines, line)) {
        count += line.find(" connected from ") != std::string::npos ? 1 : 0;
    }
    return count;
}

// This server ends at its first reset (-terminate): a game that lets it reset while it starts
// is left without a display, and a raylib build crashed there (status 139). No other client
// connects before the game has made both its connections, the check's or SDL's first and its
// window's: a test's own client would keep the server from resetting.
class ServerEndingWithItsLastClient : public RealWindow {
protected:
    void SetUp() override {
        xvfb.resets = true;
        xvfb.log_path = test_name() + ".xvfb";
        xvfb_options = {"-terminate", "-audit", "2"};
        RealWindow::SetUp();
    }

    void before_looking() override {
        const auto deadline = std::chrono::steady_clock::now() + LIVENESS_LIMIT;
        while (std::chrono::steady_clock::now() < deadline && running(game) &&
               running(xvfb.server) && connections_logged(xvfb.log_path) < 2) {
            std::this_thread::sleep_for(20ms);
        }
        ASSERT_TRUE(running(xvfb.server))
            << "the X server ended: it was left without a client while the game started; the "
               "game's standard error: "
            << read_file(stderr_path);
        ASSERT_TRUE(running(game))
            << "the game ended at its start; standard error: " << read_file(stderr_path);
        ASSERT_GE(connections_logged(xvfb.log_path), 2)
            << "the game did not connect twice; the server's log: " << read_file(xvfb.log_path);
    }
};

TEST_F(ServerEndingWithItsLastClient, TheGameStartsAndQuits) {
    click(QUIT);
    expect_ended_with_success();
}

// 800 by 480: the window, 1200 by 600, cannot be centred on it without its top-left corner,
// and its title bar with it, going off the screen.
class ScreenSmallerThanTheWindow : public RealWindow {
protected:
    ScreenSmallerThanTheWindow() { xvfb_screen = "800x480x24"; }
};

TEST_F(ScreenSmallerThanTheWindow, TheWindowKeepsItsSizeWithItsTopLeftCornerOnTheScreen) {
    EXPECT_EQ(window.x, 0);
    EXPECT_EQ(window.y, 0);
    EXPECT_EQ(window.width, 1200);
    EXPECT_EQ(window.height, 600);
    click(QUIT);
    expect_ended_with_success();
}

}  // namespace
