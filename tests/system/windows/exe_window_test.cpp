// The Windows executable of the zip, run by wine in a real window under Xvfb, as a player runs
// it: the menu on screen, Play, Fire Ball typed on the arrows, and the window's close button
// ending the game with status 0; and, on an X server without OpenGL, one line and status 1.
// Built with the Linux tests (it drives X11), run by the Windows build's tests, which name
// the executable and the wine prefix in ORVENDAL_GAME_EXECUTABLE and WINEPREFIX.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "combat_window.h"

namespace {

using namespace std::chrono_literals;
using namespace window_tests;

// wine takes seconds to start a program in a fresh session, and as long to end one.
const std::chrono::seconds WINE_LIMIT{30};

std::string wine_prefix() {
    const char* prefix = std::getenv("WINEPREFIX");
    return prefix != nullptr ? prefix : "";
}

bool wineserver(const std::string& option, const Environment_changes& environment) {
    Process server = start({"wineserver", option}, environment, "/dev/null", "/dev/null");
    const bool ended = wait_for_end(server, WINE_LIMIT);
    stop(server);
    return ended;
}

// Waits for wine's background server of the prefix to end, which it does seconds after its
// last program: a program started while it lives joins its session, and that session's
// display (none, for the tests of the double), not the test's own. A server that outlives the
// wait (a program of an earlier test left running) is ended with its programs.
void wait_for_wine_to_end(const Environment_changes& environment) {
    if (!wineserver("--wait", environment)) {
        std::cout << "wine's server of the prefix did not end by itself: ended now\n";
        wineserver("-k", environment);
        wineserver("--wait", environment);
    }
}

// wine's own settings: the prefix, and none of its debugging lines.
Environment_changes wine_changes() {
    return {{"WINEPREFIX", wine_prefix()}, {"WINEDEBUG", std::string("-all")}};
}

// The whole environment of a wine program on the display.
Environment_changes wine_environment(const std::string& display) {
    Environment_changes changes = environment_on(display);
    for (const auto& [name, value] : wine_changes()) {
        changes[name] = value;
    }
    return changes;
}

bool no_windows_executable() {
    return game_executable().empty() || wine_prefix().empty();
}

class WindowsExecutable : public CombatWindow {
protected:
    WindowsExecutable() {
        game_command = {"wine", game_executable()};
        environment_changes = wine_changes();
    }

    void SetUp() override {
        if (no_windows_executable()) {
            GTEST_SKIP() << "ORVENDAL_GAME_EXECUTABLE and WINEPREFIX name no Windows executable "
                            "and wine prefix (ctest --preset tests-windows runs this test)";
        }
        wait_for_wine_to_end(environment_changes);
        CombatWindow::SetUp();
    }
};

TEST_F(WindowsExecutable, ShowsTheMenuCastsFireBallAndEndsWithSuccessWhenClosed) {
    expect_menu_on_black(screenshot("menu"));

    enter_combat();
    ASSERT_FALSE(HasFatalFailure());
    type({"c", "Up", "Right", "Up"});
    ASSERT_TRUE(wait_for_line("Odric le dieu casts Fire Ball")) << "output so far:\n" << output();

    ASSERT_TRUE(send_close_request(xvfb.name(), window.id));
    ASSERT_TRUE(wait_for_end(game, WINE_LIMIT)) << "the game is still running";
    EXPECT_FALSE(game.signalled);
    EXPECT_EQ(game.exit_status.value_or(-1), 0);
    EXPECT_EQ(read_file(stderr_path), "");
}

// An X server without GLX gives wine no OpenGL: the game's own check says so before raylib
// would crash in InitWindow.
TEST(WindowsExecutableWithoutOpenGL, SaysSoInOneLineAndEndsWithStatusOne) {
    if (no_windows_executable()) {
        GTEST_SKIP() << "ORVENDAL_GAME_EXECUTABLE and WINEPREFIX name no Windows executable";
    }
    Xvfb xvfb;
    ASSERT_TRUE(start_xvfb(xvfb, "1280x720x24", {"-extension", "GLX"})) << "Xvfb did not start";
    const Environment_changes environment = wine_environment(xvfb.name());
    wait_for_wine_to_end(environment);
    const std::string stdout_path = test_name() + ".stdout";
    const std::string stderr_path = test_name() + ".stderr";
    Process game = start({"wine", game_executable()}, environment, stdout_path, stderr_path);

    ASSERT_TRUE(wait_for_end(game, WINE_LIMIT)) << "the game is still running";
    EXPECT_EQ(game.exit_status.value_or(-1), 1);
    EXPECT_EQ(read_file(stdout_path), "");
    EXPECT_EQ(read_file(stderr_path),
              "combat-orvendal: cannot draw in the window: this system offers no OpenGL for it\n");
    stop(game);
    stop_xvfb(xvfb);
}

}  // namespace
