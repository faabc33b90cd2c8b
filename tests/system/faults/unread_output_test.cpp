// The real game under Xvfb with a standard output that is not read: a terminal paused with
// Ctrl+S, and a pipe whose reader sleeps while more than it holds is printed. The window goes
// on answering, and once the reader reads again every line arrives, in order, with no input
// sent meanwhile, in a combat as on the Options screen; a close request then ends the game
// with status 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "combat_window.h"

namespace {

using namespace std::chrono_literals;
using namespace window_tests;

const std::string SPELL_BOOK =
    "Fire Ball\nDamage : 10\nMana cost : 5\nPrecision : 0.8\nElements : Fire \nZone\n"
    "Combinaison : ↑ → ↑ \n\n"
    "Tsunami\nDamage : 15\nMana cost : 8\nPrecision : 1\nElements : Water \nZone\n"
    "Combinaison : ↑ ↓ → \n\n"
    "Tailwind CSS\nDamage : 8\nMana cost : 4\nPrecision : 0.8\nElements : Air \n"
    "Combinaison : ↑ ↑ ↑ \n\n"
    "Rolling Rock\nDamage : 15\nMana cost : 13\nPrecision : 0.7\nElements : Earth \n"
    "Combinaison : ↓ ↑ ← \n\n"
    "Lightning\nDamage : 20\nMana cost : 10\nPrecision : 0.8\nElements : Air Fire \n"
    "Combinaison : ↓ ↑ ← ↑ \n\n"
    "Bubble\nDamage : 5\nMana cost : 2\nPrecision : 1\nElements : Air Water \n"
    "Combinaison : ↑ ↑ ↑ ↑ \n\n";

// A point of Emplialin's shield bar, filled until the first Lightning takes 20 of its 50.
const int SHIELD_BAR_X = 640;
const int SHIELD_BAR_Y = 300;
// A point of the Options screen's "Back" button, left of its label.
const int BACK_BUTTON_X = 566;
const int BACK_BUTTON_Y = 543;

// Reads until the text read is complete, or nothing came for five seconds.
template <typename Complete>
std::string read_until(int reader, Complete complete) {
    std::string text;
    pollfd readable = {reader, POLLIN, 0};
    while (!complete(text) && poll(&readable, 1, 5000) > 0) {
        char chunk[8192];
        const ssize_t count = read(reader, chunk, sizeof chunk);
        if (count <= 0) {
            break;
        }
        text.append(chunk, static_cast<std::size_t>(count));
    }
    return text;
}

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool nothing_to_read(int reader) {
    pollfd readable = {reader, POLLIN, 0};
    return poll(&readable, 1, 0) == 0;
}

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

    bool shows_the_menu() const {
        return near_color(screen_pixel(screenshot("menu"), 530, 267), BLUE, FILL_TOLERANCE);
    }

    // E until an escape works (or the mage dies) and the menu is back: the window answers.
    void escape_to_the_menu() const {
        bool menu = false;
        for (int attempt = 0; attempt < 60 && !menu; ++attempt) {
            type({"e"});
            std::this_thread::sleep_for(100ms);
            menu = shows_the_menu();
        }
        ASSERT_TRUE(menu) << "the combat did not end: the game waits on its standard output";
    }

    int reader = -1;
};

// The game's standard output is a pseudo-terminal's slave; the test reads its master, as a
// terminal window would, and pauses it as Ctrl+S typed there does.
class PausedTerminal : public UnreadOutput {
protected:
    void SetUp() override {
        reader = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(reader, 0);
        ASSERT_EQ(grantpt(reader), 0);
        ASSERT_EQ(unlockpt(reader), 0);
        const std::string slave = ptsname(reader);
        // Kept open so that the terminal's settings stay as set: lines as written, no echo.
        terminal = open(slave.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(terminal, 0);
        termios settings = {};
        ASSERT_EQ(tcgetattr(terminal, &settings), 0);
        settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        settings.c_iflag |= IXON;
        ASSERT_EQ(tcsetattr(terminal, TCSANOW, &settings), 0);
        game_command = {"sh", "-c", "exec \"$0\" >\"$1\"", game_executable(), slave};
        UnreadOutput::SetUp();
    }

    ~PausedTerminal() override { close(terminal); }

    // What the player types in the terminal.
    void type_in_terminal(char control) const {
        ASSERT_EQ(write(reader, &control, 1), 1);
        std::this_thread::sleep_for(100ms);
    }

    int terminal = -1;
};

const char CONTROL_S = '\x13';
const char CONTROL_Q = '\x11';

TEST_F(PausedTerminal, TheWindowPlaysOnAndTheLinesComeOnCtrlQ) {
    type_in_terminal(CONTROL_S);
    enter_combat();
    type({"b"});
    std::this_thread::sleep_for(300ms);
    // Pass 20: the mage, then Emplialin.
    type({"c", "Down", "Up", "Left", "Up", "KP_End"});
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

// The lines that may come between spell books: Emplialin's turns, the mage's death and
// return in the next combat, the escapes tried at the end.
bool is_a_line_between_books(const std::string& line) {
    static const std::regex between(
        "Emplialin's turn|Emplialin (casts|fails) (Fire Ball|Tailwind CSS|Lightning)|You are "
        "dead|Odric le dieu returns to the fight|Escape (not )?succesfully");
    return std::regex_match(line, between);
}

// The number of whole spell books in the text, or -1 when a line is out of place.
int whole_spell_books(const std::string& text) {
    int books = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.compare(at, SPELL_BOOK.size(), SPELL_BOOK) == 0) {
            ++books;
            at += SPELL_BOOK.size();
            continue;
        }
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos || !is_a_line_between_books(text.substr(at, end - at))) {
            ADD_FAILURE() << "out of place at byte " << at << ": "
                          << text.substr(at, std::min<std::size_t>(200, text.size() - at));
            return -1;
        }
        at = end + 1;
    }
    return books;
}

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
    escape_to_the_menu();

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
    escape_to_the_menu();
    ASSERT_FALSE(HasFatalFailure());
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
