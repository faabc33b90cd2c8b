// The real game's --help and --version where the answer has to wait, or where standard output
// cannot be opened again as the same file: a terminal paused with Ctrl+S, and a
// pseudo-terminal's master side. The answer is written as any command-line program's, waits
// for the terminal and arrives whole. No display is needed.
#include <gtest/gtest.h>
#include <termios.h>

#include <chrono>
#include <string>
#include <thread>

#include "output_reading.h"
#include "real_window.h"

namespace {

using namespace std::chrono_literals;
using namespace window_tests;

// The answer as the game writes it into a pipe.
std::string answer_of(const std::string& option) {
    return run({game_executable(), option}, {}).output;
}

void expect_success(Process& game, const std::string& stderr_path) {
    ASSERT_TRUE(wait_for_end(game, 5s)) << "the game is still running";
    EXPECT_EQ(game.exit_status.value_or(-1), 0);
    EXPECT_EQ(read_file(stderr_path), "");
}

TEST(HelpAnswer, WaitsForAPausedTerminalAndArrivesWhole) {
    const std::string answer = answer_of("--help");
    Pseudo_terminal terminal;
    ASSERT_TRUE(open_pseudo_terminal(terminal, false));
    ASSERT_EQ(tcflow(terminal.slave, TCOOFF), 0);
    const std::string stderr_path = test_name() + ".stderr";
    Process game =
        start({"sh", "-c", "exec \"$0\" --help >\"$1\"", game_executable(), terminal.slave_path},
              {}, "", stderr_path);

    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(running(game)) << "the game ended while its terminal was paused";
    EXPECT_TRUE(nothing_to_read(terminal.master)) << "the paused terminal was written to";
    ASSERT_EQ(tcflow(terminal.slave, TCOON), 0);

    EXPECT_EQ(read_as_much_as(terminal.master, answer), answer);
    expect_success(game, stderr_path);
    stop(game);
    close_pseudo_terminal(terminal);
}

TEST(VersionAnswer, ArrivesThroughAPseudoTerminalsMasterSide) {
    const std::string answer = answer_of("--version");
    Pseudo_terminal terminal;
    ASSERT_TRUE(open_pseudo_terminal(terminal, true));
    const std::string stderr_path = test_name() + ".stderr";
    Process game = start({"sh", "-c", "exec \"$0\" --version >&" + std::to_string(terminal.master),
                          game_executable()},
                         {}, "", stderr_path);

    EXPECT_EQ(read_as_much_as(terminal.slave, answer), answer);
    expect_success(game, stderr_path);
    stop(game);
    close_pseudo_terminal(terminal);
}

}  // namespace
