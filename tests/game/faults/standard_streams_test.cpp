// The standard streams as a careless launcher leaves them: some of the descriptors 0, 1 and
// 2 closed, a standard output whose writes fail, a standard error nobody reads. A closed
// descriptor is given /dev/null before anything else can take its number; a failed write is
// told once on standard error, with its reason, and the game plays on and writes its later
// messages again; standard error is held as standard output is, and never waited on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "channels.h"
#include "fresh_double.h"
#include "main_session.h"
#include "raylib.h"
#include "raylib_double.h"
#include "script_makers.h"
#include "standard_streams.h"

namespace {

using test_double::click;
using test_double::keys;

// Where a descriptor of this process leads, "" when it is closed.
std::string target_of(int descriptor) {
    char target[PATH_MAX] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : "";
}

struct Closed_descriptors {
    const char* name;
    std::vector<int> closed;
};

// gtest looks for a PrintTo beside the type to name it in test names and failures.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(const Closed_descriptors& descriptors, std::ostream* out) {
    *out << descriptors.name;
}

// In a child process: the three descriptors on a file of our own, the given ones closed, then
// the start-up. Each wrong descriptor sets its bit in the exit status; bit 3 is set when a
// file opened afterwards takes one of their numbers.
int child_status_after_start_up(const std::vector<int>& closed, const std::string& own_file) {
    for (int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        dup2(open(own_file.c_str(), O_RDWR), descriptor);
    }
    for (int descriptor : closed) {
        close(descriptor);
    }
    prepare_standard_streams();
    int status = 0;
    for (int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        const bool was_closed = std::find(closed.begin(), closed.end(), descriptor) != closed.end();
        if (target_of(descriptor) != (was_closed ? "/dev/null" : own_file)) {
            status |= 1 << descriptor;
        }
    }
    if (open(own_file.c_str(), O_RDONLY) <= STDERR_FILENO) {
        status |= 1 << 3;
    }
    return status;
}

class ClosedDescriptorsTest : public ::testing::TestWithParam<Closed_descriptors> {};

TEST_P(ClosedDescriptorsTest, AreOpenedOnDevNullAndKeepTheirNumbers) {
    char own_file[] = "/tmp/orvendal-descriptors-XXXXXX";
    const int made = mkstemp(own_file);
    ASSERT_GE(made, 0);
    close(made);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    const Closed_descriptors& descriptors = GetParam();
    if (child == 0) {
        _exit(child_status_after_start_up(descriptors.closed, own_file));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    unlink(own_file);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "bits 0-2: a descriptor is wrong; bit 3: a later file "
                                         "took a standard descriptor's number";
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, ClosedDescriptorsTest,
    ::testing::Values(Closed_descriptors{"None", {}}, Closed_descriptors{"Input", {STDIN_FILENO}},
                      Closed_descriptors{"Output", {STDOUT_FILENO}},
                      Closed_descriptors{"Error", {STDERR_FILENO}},
                      Closed_descriptors{"OutputAndError", {STDOUT_FILENO, STDERR_FILENO}},
                      Closed_descriptors{"AllThree", {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}}),
    ::testing::PrintToStringParamName());

// A standard output whose first `failing` flushes fail as a full disk's do; what it takes in
// after them is kept.
struct Failing_output : std::stringbuf {
    int failing = 0;

protected:
    int sync() override {
        if (failing > 0) {
            --failing;
            str("");
            errno = ENOSPC;
            return -1;
        }
        return std::stringbuf::sync();
    }
};

// Swaps the buffers of std::cout and std::cerr for these while it lives.
struct Swapped_streams {
    Failing_output output;
    std::stringbuf error;
    std::streambuf* previous_output = std::cout.rdbuf(&output);
    std::streambuf* previous_error = std::cerr.rdbuf(&error);

    Swapped_streams() = default;
    Swapped_streams(const Swapped_streams&) = delete;
    Swapped_streams& operator=(const Swapped_streams&) = delete;
    ~Swapped_streams() {
        std::cout.rdbuf(previous_output);
        std::cerr.rdbuf(previous_error);
        std::cout.clear();
    }
};

const test_double::Input_frame PLAY = click(600.0f, 300.0f);
const test_double::Input_frame QUIT = click(600.0f, 420.0f);
const std::string TOLD =
    "combat-orvendal: cannot write the combat's messages to standard output: No space left on "
    "device\n";

// Two combats, each: the spell book on the first turn, an escape on the second turn, after
// which Emplialin acts and misses.
void script_two_combats() {
    test_double::set_script(
        {PLAY, keys({KEY_B}), keys({KEY_E}), {}, PLAY, keys({KEY_B}), keys({KEY_E}), {}, QUIT});
    const std::vector<test_double::Draw> one_combat = {
        test_double::hit(0.6f), test_double::pick(0, 3), test_double::miss(0.8f)};
    std::vector<test_double::Draw> draws = one_combat;
    draws.insert(draws.end(), one_combat.begin(), one_combat.end());
    test_double::set_draws(draws);
}

struct Output_fault {
    const char* name;
    int failing_flushes;
    std::string told;
    // Whether the second combat's lines reach the output.
    bool later_lines_written;
};

// gtest looks for a PrintTo beside the type to name it in test names and failures.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(const Output_fault& fault, std::ostream* out) {
    *out << fault.name;
}

class FailingOutputTest : public test_double::FreshDouble,
                          public ::testing::WithParamInterface<Output_fault> {};

TEST_P(FailingOutputTest, IsToldOnceAndTheGamePlaysOn) {
    const Output_fault& fault = GetParam();
    script_two_combats();
    Swapped_streams streams;
    streams.output.failing = fault.failing_flushes;

    const int status = orvendal_main();

    EXPECT_EQ(status, 0);
    EXPECT_EQ(test_double::input_frames_left(), 0u);
    EXPECT_EQ(streams.error.str(), fault.told);
    const std::string second_combat =
        "Escape succesfully\nEmplialin's turn\n"
        "Emplialin fails Fire Ball\n";
    const std::string written = streams.output.str();
    const bool ends_with_second_combat = written.size() >= second_combat.size() &&
                                         written.compare(written.size() - second_combat.size(),
                                                         second_combat.size(), second_combat) == 0;
    EXPECT_EQ(ends_with_second_combat, fault.later_lines_written) << written;
}

INSTANTIATE_TEST_SUITE_P(StandardOutput, FailingOutputTest,
                         ::testing::Values(Output_fault{"Sound", 0, "", true},
                                           // The spell book's first line fails; from the next frame
                                           // on, the messages are written again.
                                           Output_fault{"FailsOnce", 1, TOLD, true},
                                           Output_fault{"FailsAlways", 1000, TOLD, false}),
                         ::testing::PrintToStringParamName());

// Report line number `number`, 100 bytes with the game's prefix and its newline.
std::string report_message(int number) {
    char start[16] = {};
    std::snprintf(start, sizeof start, "report %04d ", number);
    return start + std::string(100 - 17 - 12 - 1, 'x');
}

// Reads the terminal's master side until nothing came for a second.
std::string read_terminal(int master) {
    return test_support::read_until(
        master, [](const std::string&) { return false; }, 1000);
}

// In a child process: standard output on a full device and standard error on the paused
// terminal's slave side; the failed output is told, then 1,000 reports. It says on `ready`
// when all of them were written, then sends what is held until nothing is, and ends.
[[noreturn]] void report_on_paused_standard_error(int slave, int ready) {
    dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    prepare_standard_streams();
    hold_standard_streams();
    std::cout << "Fire Ball" << std::endl;
    watch_standard_output();
    for (int number = 0; number < 1000; ++number) {
        report_on_standard_error(report_message(number));
    }
    const char written = 'w';
    if (write(ready, &written, 1) != 1) {
        _exit(2);
    }
    while (output_is_held()) {
        watch_standard_output();
        usleep(1000);
    }
    // Through the end of the run, which tells what standard output lost.
    std::exit(0);
}

// Standard error on a terminal paused with Ctrl+S, while standard output fails: the report of
// the failure and 100 kB of lines after it never wait. Once the terminal is resumed they
// arrive whole and in order, those past standard error's 64 kB counted in one notice, and at
// the end the line standard output lost is counted too.
TEST(HeldStandardError, NeverWaitsOnAPausedTerminalAndTellsEverythingInOrder) {
    test_support::Channel terminal;
    test_support::open_paused_terminal(terminal);
    ASSERT_FALSE(HasFatalFailure());
    int ready[2] = {-1, -1};
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(terminal.reader);
        report_on_paused_standard_error(terminal.writer, ready[1]);
    }
    close(ready[1]);
    pollfd written = {ready[0], POLLIN, 0};
    const bool never_waited = poll(&written, 1, 10000) > 0;
    EXPECT_TRUE(never_waited) << "the reports waited for the paused terminal";
    ASSERT_EQ(tcflow(terminal.writer, TCOON), 0);
    const std::string text = read_terminal(terminal.reader);
    if (!never_waited) {
        kill(child, SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(ready[0]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::string expected = TOLD;
    int kept = 0;
    while (kept < 1000 &&
           text.compare(expected.size(), 100, error_line(report_message(kept))) == 0) {
        expected += error_line(report_message(kept++));
    }
    EXPECT_GT(kept, 500);
    EXPECT_LT(kept, 700);
    expected += error_line("standard error was not read in time: " + std::to_string(1000 - kept) +
                           " lines of warnings and errors were dropped") +
                error_line("standard output failed: 1 lines of the combat's messages were dropped");
    EXPECT_EQ(text, expected);
}

}  // namespace
