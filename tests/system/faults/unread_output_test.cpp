// The real game under Xvfb with a standard output or error that is not read: a terminal paused
// with Ctrl+S, and a pipe whose reader sleeps while more than it holds is printed. The window
// goes on answering, and once the reader reads again every line arrives, in order, with no
// input sent meanwhile, in a combat as on the Options screen; a close request then ends the
// game with status 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "combat_window.h"
#include "output_reading.h"

namespace {

using namespace std::chrono_literals;
using namespace window_tests;

// A point of Emplialin's shield bar, filled until the first Lightning takes 20 of its 50.
const int SHIELD_BAR_X = 640;
const int SHIELD_BAR_Y = 300;
// A point of the Options screen's "Back" button, left of its label.
const int BACK_BUTTON_X = 566;
const int BACK_BUTTON_Y = 543;

class UnreadOutput : public CombatWindow {
protected:
    ~UnreadOutput() override { close(reader); }

    void close_and_expect_success() {
        ASSERT_TRUE(accepts_close_requests(xvfb.name(), window.id));
        ASSERT_TRUE(send_close_request(xvfb.name(), window.id));
        ASSERT_TRUE(wait_for_end(game, 5s)) << "the game is still running after a close request";
        EXPECT_FALSE(game.signalled);
        EXPECT_EQ(game.exit_status.value_or(-1), 0);
        EXPECT_EQ(read_file(stderr_path), "");
    }

    int reader = -1;
};

// The game's standard output is a pseudo-terminal's slave; the test reads its master, as a
// terminal window would, and pauses it as Ctrl+S typed there does.
class PausedTerminal : public UnreadOutput {
protected:
    void SetUp() override {
        ASSERT_TRUE(open_pseudo_terminal(terminal, false));
        reader = std::exchange(terminal.master, -1);
        game_command = {"sh", "-c", "exec \"$0\" " + redirection + "\"$1\"", game_executable(),
                        terminal.slave_path};
        UnreadOutput::SetUp();
    }

    ~PausedTerminal() override { close_pseudo_terminal(terminal); }

    // What the player types in the terminal.
    void type_in_terminal(char control) const {
        ASSERT_EQ(write(reader, &control, 1), 1);
        std::this_thread::sleep_for(100ms);
    }

    Pseudo_terminal terminal;
    // The shell's redirection that gives the game the terminal, followed by its path.
    std::string redirection = ">";
};

const char CONTROL_S = '\x13';
const char CONTROL_Q = '\x11';

TEST_F(PausedTerminal, TheWindowPlaysOnAndTheLinesComeOnCtrlQ) {
    type_in_terminal(CONTROL_S);
    enter_combat();
    type({"b"});
    std::this_thread::sleep_for(300ms);
    // Pass 20: the mage, then Emplialin.
    type(LIGHTNING_AT_FIRST_ENEMY);
    EXPECT_TRUE(wait_for_pixel(SHIELD_BAR_X, SHIELD_BAR_Y, WHITE, "after_cast"))
        << "the shield bar did not go down after Lightning: the game waits on its terminal";
    ASSERT_TRUE(nothing_to_read(reader)) << "the paused terminal was written to";

    type_in_terminal(CONTROL_Q);
    const std::regex in_order(
        std::regex_replace(SPELL_BOOK, std::regex(R"([.^$|?*+()\[\]{}\\])"), R"(\$&)") +
        "Selecting target ennemi\nNUMPAD1\nEmplialin is selected\nOdric le dieu casts "
        "Lightning\nEmplialin's turn\nEmplialin (casts|fails) (Fire Ball|Tailwind CSS|"
        "Lightning)\n");
    const std::string text = read_until(
        reader, [&](const std::string& read) { return std::regex_match(read, in_order); });
    EXPECT_TRUE(std::regex_match(text, in_order)) << text;
    close_and_expect_success();
}

// Standard error on the paused terminal, standard output on a full device: the report of the
// failed output waits in the game's queue while the window plays on, and comes on Ctrl+Q;
// at the end, the number of lines standard output lost follows it.
class PausedStandardError : public PausedTerminal {
protected:
    PausedStandardError() { redirection = ">/dev/full 2>"; }
};

TEST_F(PausedStandardError, TheWindowPlaysOnAndTheReportComesOnCtrlQ) {
    type_in_terminal(CONTROL_S);
    enter_combat();
    type({"b"});
    ASSERT_TRUE(leave_by_escapes()) << "the combat did not end: the game waits on its "
                                       "standard error";
    ASSERT_TRUE(nothing_to_read(reader)) << "the paused terminal was written to";

    type_in_terminal(CONTROL_Q);
    const std::string told =
        "combat-orvendal: cannot write the combat's messages to standard output: No space left "
        "on device\n";
    EXPECT_EQ(read_as_much_as(reader, told), told);
    close_and_expect_success();
    const std::string counted =
        read_until(reader, [](const std::string& read) { return ends_with(read, "dropped\n"); });
    EXPECT_TRUE(std::regex_match(counted, std::regex("combat-orvendal: standard output failed: "
                                                     "[0-9]+ lines of the combat's messages "
                                                     "were dropped\n")))
        << counted;
}

// The game's standard output is a named pipe whose reader, the test, does not read until
// the spell book has been printed 120 times, more than the 64 kB the pipe holds.
class SleepingPipeReader : public UnreadOutput {
protected:
    void SetUp() override {
        fifo = test_name() + ".fifo";
        unlink(fifo.c_str());
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        game_command = {"sh", "-c", "exec \"$0\" >\"$1\"", game_executable(), fifo};
        UnreadOutput::SetUp();
    }

    ~SleepingPipeReader() override { unlink(fifo.c_str()); }

    std::string fifo;
};

TEST_F(SleepingPipeReader, TheWindowPlaysOnAndEveryLineComesWhenItReads) {
    // Every B counts: no enemy's turn is held to drop one, no result after a combat.
    choose_on_the_options_screen(RULES_FRAMES);
    ASSERT_FALSE(HasFatalFailure());
    enter_combat();
    // B, then a click on Play: in a combat the click does nothing; when the mage died, it
    // starts the next combat, whose first turn is the next B's. Each held 50 ms.
    const int books = 120;
    std::vector<std::string> presses;
    for (int press = 0; press < books; ++press) {
        presses.insert(presses.end(),
                       {"keydown", "b", "sleep", "0.05", "keyup", "b", "sleep", "0.05", "mousedown",
                        "1", "sleep", "0.05", "mouseup", "1", "sleep", "0.05"});
    }
    presses.insert(presses.begin(),
                   {"mousemove", "--window", std::to_string(window.id),
                    std::to_string(centre_x(PLAY)), std::to_string(centre_y(PLAY))});
    presses.insert(presses.begin(), "xdotool");
    ASSERT_EQ(run(presses, environment(), 120s).status, 0);
    int pipe_holds = 0;
    ASSERT_EQ(ioctl(reader, FIONREAD, &pipe_holds), 0);
    EXPECT_GE(pipe_holds, 60000) << "the pipe is not full";

    // The combat is left by escapes (or the mage's death): the window still answers.
    ASSERT_TRUE(leave_by_escapes()) << "the combat did not end: the game waits on its standard "
                                       "output";

    const std::string text = read_until(reader, [](const std::string& read) {
        return ends_with(read, "\nEscape succesfully\n") || ends_with(read, "\nYou are dead\n");
    });
    EXPECT_GT(text.size(), 65536u);
    const int seen = whole_spell_books(text);
    EXPECT_GE(seen, books * 9 / 10) << "spell books were lost while the pipe was full";
    EXPECT_LE(seen, books);
    close_and_expect_success();
}

// The player fights with the terminal paused, opens Options and types Ctrl+Q there: the
// Options screen sends the held lines as the combat does.
TEST_F(PausedTerminal, TheLinesComeOnCtrlQOnTheOptionsScreen) {
    type_in_terminal(CONTROL_S);
    enter_combat();
    type({"b"});
    ASSERT_TRUE(leave_by_escapes()) << "the combat did not end: the game waits on its standard "
                                       "output";
    click(OPTIONS);
    ASSERT_TRUE(wait_for_pixel(BACK_BUTTON_X, BACK_BUTTON_Y, BLUE, "options"));
    ASSERT_TRUE(nothing_to_read(reader)) << "the paused terminal was written to";

    type_in_terminal(CONTROL_Q);
    const std::string text = read_until(reader, [](const std::string& read) {
        return ends_with(read, "\nEscape succesfully\n") || ends_with(read, "\nYou are dead\n");
    });
    EXPECT_EQ(whole_spell_books(text), 1) << text;
    close_and_expect_success();
}

}  // namespace
