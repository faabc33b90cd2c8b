// Lines of standard output held back while the reader does not read go out from whatever
// screen the game shows when the reader reads again: the menu, the Options screen, the
// player's turn. The whole game runs in a child process whose standard output is a pipe left
// full by earlier output; once the child shows the screen, the test reads the pipe, and the
// child draws one more frame of that screen, with no input, each time the test asks, until
// every line has arrived, in order, or sixty frames have gone by.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "capture.h"
#include "characters.h"
#include "draw_log.h"
#include "fresh_double.h"
#include "main_session.h"
#include "raylib.h"
#include "raylib_double.h"
#include "script_makers.h"
#include "spells.h"

namespace {

using test_double::Frame;
using test_double::Input_frame;

// A second of frames at most, once the reader reads again.
const int FRAMES_TO_SEND = 60;
// Idle frames after the scripted steps: more than the test ever asks for.
const std::size_t IDLE_FRAMES = FRAMES_TO_SEND + 10;

// The child's bytes on its channel of control: a frame more, or the end.
const char NEXT_FRAME = 'n';
const char DONE = 'd';
// The child's byte after each frame of the screen, and the statuses it ends with otherwise.
const char SHOWN = 's';
const int GAME_ENDED = 10;
const int GAME_FAILED = 11;

const Input_frame PLAY = test_double::click(600.0f, 300.0f);
const Input_frame OPTIONS = test_double::click(600.0f, 360.0f);
const Input_frame BOOK = test_double::keys({KEY_B});
const Input_frame ESCAPE = test_double::keys({KEY_E});

// What the reader has not read yet when the game starts: one line of 16 bytes after another.
std::string earlier_output(std::size_t size) {
    std::string text;
    while (text.size() + 16 <= size) {
        text += "earlier output.\n";
    }
    return text;
}

std::string spell_book_text() {
    const test_support::Cout_capture out;
    print_spell_book(test_support::default_mage().spells);
    return out.text();
}

struct Screen_case {
    const char* name;
    std::vector<Input_frame> steps;  // to the screen, after the lines were printed
    std::vector<test_double::Draw> draws;
    std::function<bool(const Frame&)> shows_the_screen;
    std::string lines_after_the_book;
};

// gtest looks for a PrintTo beside the type to name it in test names and failures.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(const Screen_case& screen, std::ostream* out) {
    *out << screen.name;
}

// After the spell book (pass 10), an escape (pass 20), after which Emplialin acts and misses.
const std::vector<test_double::Draw> ESCAPE_DRAWS = {
    test_double::hit(0.6f), test_double::pick(0, 3), test_double::miss(0.8f)};
const char* const ESCAPE_LINES =
    "Escape succesfully\nEmplialin's turn\nEmplialin fails Fire Ball\n";

bool shows_the_menu(const Frame& frame) {
    return test_double::has_text(frame, "Play") && test_double::has_text(frame, "Quit");
}

bool shows_the_options_screen(const Frame& frame) {
    return test_double::has_text(frame, "Controls") && test_double::has_text(frame, "Back");
}

bool shows_the_combat(const Frame& frame) {
    return test_double::has_text(frame, "Odric le dieu");
}

// One byte on the channel; false when nobody reads it any more.
bool tell(int descriptor, char byte) {
    return write(descriptor, &byte, 1) == 1;
}

// In the child: waits for the test's next byte, and ends on anything but another frame.
void wait_for_the_next_frame(int control) {
    char asked = DONE;
    if (read(control, &asked, 1) != 1 || asked != NEXT_FRAME) {
        _exit(0);
    }
}

// In the child: standard output on the pipe, left full; the game played to the screen, which
// then draws a frame each time the test asks.
[[noreturn]] void play_in_child(const Screen_case& screen, int output, int control, int told) {
    dup2(output, STDOUT_FILENO);
    const int pipe_size = fcntl(STDOUT_FILENO, F_GETPIPE_SZ);
    const std::string earlier = earlier_output(static_cast<std::size_t>(pipe_size));
    if (write(STDOUT_FILENO, earlier.data(), earlier.size()) !=
        static_cast<ssize_t>(earlier.size())) {
        _exit(GAME_FAILED);
    }
    test_double::reset();
    std::vector<Input_frame> script = screen.steps;
    script.insert(script.end(), IDLE_FRAMES, Input_frame{});
    test_double::set_script(script);
    test_double::set_draws(screen.draws);
    bool shown = false;
    test_double::set_frame_observer([&](const Frame& frame) {
        if (!shown && test_double::input_frames_left() <= IDLE_FRAMES &&
            screen.shows_the_screen(frame)) {
            shown = true;
        }
        if (shown) {
            if (!screen.shows_the_screen(frame) || !tell(told, SHOWN)) {
                _exit(GAME_FAILED);  // the screen was left without input
            }
            wait_for_the_next_frame(control);
        }
    });
    try {
        orvendal_main();
    } catch (...) {
        _exit(GAME_FAILED);
    }
    _exit(GAME_ENDED);
}

// Reads what the pipe holds now, without waiting.
void read_what_is_there(int reader, std::string& text) {
    char chunk[8192];
    ssize_t count = 0;
    while ((count = read(reader, chunk, sizeof chunk)) > 0) {
        text.append(chunk, static_cast<std::size_t>(count));
    }
}

bool byte_within(int descriptor, char& byte, int milliseconds) {
    pollfd readable = {descriptor, POLLIN, 0};
    return poll(&readable, 1, milliseconds) == 1 && read(descriptor, &byte, 1) == 1;
}

// The rules' own frames: an enemy's turn in one frame, no result held after the combat.
class HeldLinesTest : public test_double::RulesFrames,
                      public ::testing::WithParamInterface<Screen_case> {};

TEST_P(HeldLinesTest, GoOutFromTheScreenShownWhenTheReaderReadsAgain) {
    const Screen_case& screen = GetParam();
    int output[2] = {-1, -1};
    int control[2] = {-1, -1};
    int told[2] = {-1, -1};
    ASSERT_EQ(pipe2(output, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(control, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(told, O_CLOEXEC), 0);
    // One page: a few lines are enough to fill it.
    ASSERT_GT(fcntl(output[1], F_SETPIPE_SZ, 4096), 0);
    const std::string earlier =
        earlier_output(static_cast<std::size_t>(fcntl(output[1], F_GETPIPE_SZ)));
    const std::string game_lines = spell_book_text() + screen.lines_after_the_book;
    const std::size_t expected_size = earlier.size() + game_lines.size();
    std::cout.flush();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        play_in_child(screen, output[1], control[0], told[1]);
    }
    close(output[1]);
    close(control[0]);
    close(told[1]);
    fcntl(output[0], F_SETFL, O_NONBLOCK);
    // A child that has ended reads no more: a byte to it is then lost, and the test goes on.
    const sighandler_t previous = std::signal(SIGPIPE, SIG_IGN);

    // Each frame of the screen is told by a byte; the pipe is read after each, as a reader
    // that reads all it gets.
    std::string text;
    int frames = 0;
    char shown = 0;
    bool reached = false;
    while (byte_within(told[0], shown, 10000) && shown == SHOWN) {
        reached = true;
        read_what_is_there(output[0], text);
        if (text.size() >= expected_size || frames == FRAMES_TO_SEND ||
            !tell(control[1], NEXT_FRAME)) {
            break;
        }
        ++frames;
    }
    tell(control[1], DONE);
    std::signal(SIGPIPE, previous);
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(output[0]);
    close(control[1]);
    close(told[0]);

    ASSERT_TRUE(reached) << "the game did not reach the screen; child status " << status;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the child left the screen or failed, status " << status;
    ASSERT_GE(text.size(), earlier.size());
    EXPECT_EQ(text.substr(0, earlier.size()), earlier);
    EXPECT_EQ(text.substr(earlier.size()), game_lines) << "after " << frames << " frames";
}

INSTANTIATE_TEST_SUITE_P(
    HeldOutput, HeldLinesTest,
    ::testing::Values(
        Screen_case{"Menu", {PLAY, BOOK, ESCAPE, {}}, ESCAPE_DRAWS, shows_the_menu, ESCAPE_LINES},
        Screen_case{"OptionsScreen",
                    {PLAY, BOOK, ESCAPE, {}, OPTIONS},
                    ESCAPE_DRAWS,
                    shows_the_options_screen,
                    ESCAPE_LINES},
        Screen_case{"PlayersTurn", {PLAY, BOOK}, {}, shows_the_combat, ""}),
    ::testing::PrintToStringParamName());

}  // namespace
