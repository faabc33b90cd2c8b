// Standard output held for a reader that does not read: a pipe nobody reads, a terminal
// paused as by Ctrl+S, a pseudo-terminal's master side. Writing never waits, every line
// arrives whole and in order once the reader reads, past the limit whole lines are dropped and
// their number told. A failed write keeps its reason; on a disk that fills, the line it cut is
// completed once space is freed, and the lines dropped meanwhile are counted.
#include "held_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ostream>
#include <string>
#include <thread>

#include "channels.h"
#include "full_disk.h"
#include "numbered_lines.h"

namespace {

using namespace std::chrono_literals;

using test_support::Channel;
using test_support::dropped_notice;
using test_support::make_non_blocking;
using test_support::numbered_lines;
using test_support::open_paused_terminal;
using test_support::open_pipe;
using test_support::whole_lines_in_order;
using test_support::write_lines;

// Reads the reader's end, sending the held output between reads, until `wanted` bytes came
// or nothing came for half a second.
std::string read_while_sending(int reader, Held_output& output, std::size_t wanted) {
    std::string text;
    auto last_read = std::chrono::steady_clock::now();
    while (text.size() < wanted &&
           std::chrono::steady_clock::now() - last_read < std::chrono::milliseconds(500)) {
        send_held_output(output);
        char chunk[8192];
        const ssize_t got = read(reader, chunk, sizeof chunk);
        if (got > 0) {
            text.append(chunk, static_cast<std::size_t>(got));
            last_read = std::chrono::steady_clock::now();
        } else {
            std::this_thread::sleep_for(1ms);
        }
    }
    return text;
}

struct Unread_reader {
    const char* name;
    bool terminal;
    bool reopening;
    Output_route route;
};

// gtest looks for a PrintTo beside the type to name it in test names and failures.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(const Unread_reader& reader, std::ostream* out) {
    *out << reader.name;
}

class UnreadReaderTest : public ::testing::TestWithParam<Unread_reader> {};

// 200 kB of lines, three times what a pipe or a terminal takes before its reader reads: the
// writes all return (a wait would hang the test), what did not fit is held, and when the
// reader reads everything arrives in order.
TEST_P(UnreadReaderTest, WritesNeverWaitAndEveryLineArrivesInOrder) {
    const Unread_reader& unread = GetParam();
    Channel channel;
    if (unread.terminal) {
        open_paused_terminal(channel);
    } else {
        open_pipe(channel);
    }
    ASSERT_FALSE(HasFatalFailure());
    Held_output_buffer buffer(held_output_on(channel.writer, HELD_OUTPUT_LIMIT, unread.reopening));
    EXPECT_EQ(buffer.output.route, unread.route);
    std::ostream stream(&buffer);
    const int lines = 2000;

    write_lines(stream, 0, lines);

    EXPECT_TRUE(stream.good());
    EXPECT_GT(bytes_held(buffer.output), 100000u);
    if (unread.terminal) {
        char byte = 0;
        EXPECT_EQ(read(channel.reader, &byte, 1), -1) << "the paused terminal was written to";
        EXPECT_EQ(bytes_held(buffer.output), std::size_t{lines} * 100);
        ASSERT_EQ(tcflow(channel.writer, TCOON), 0);
    }
    const std::string expected = numbered_lines(0, lines);
    EXPECT_EQ(read_while_sending(channel.reader, buffer.output, expected.size()), expected);
    EXPECT_EQ(bytes_held(buffer.output), 0u);
    close_held_output(buffer.output);
}

INSTANTIATE_TEST_SUITE_P(
    HeldOutput, UnreadReaderTest,
    ::testing::Values(
        Unread_reader{"PipeOpenedAgain", false, true, Output_route::OWN_DESCRIPTION},
        Unread_reader{"PipeWithPollAlone", false, false, Output_route::POLL_GUARDED},
        Unread_reader{"PausedTerminalOpenedAgain", true, true, Output_route::OWN_DESCRIPTION},
        Unread_reader{"PausedTerminalWithPollAlone", true, false, Output_route::POLL_GUARDED}),
    ::testing::PrintToStringParamName());

// A pipe nobody reads yet, and a pipe of its own for the notices of dropped lines.
class PipeWithNotices : public ::testing::Test {
protected:
    void SetUp() override {
        open_pipe(channel);
        open_pipe(notices);
        to_notices = held_output_on(notices.writer);
    }

    void TearDown() override { close_held_output(to_notices); }

    // The held output of a descriptor, which tells its notices on the notices' pipe.
    Held_output held_on(int descriptor, std::size_t limit = HELD_OUTPUT_LIMIT) {
        Held_output held = held_output_on(descriptor, limit);
        held.notices = &to_notices;
        return held;
    }

    // The held output of the pipe, likewise.
    Held_output held_on_pipe(std::size_t limit = HELD_OUTPUT_LIMIT) {
        return held_on(channel.writer, limit);
    }

    // What was told on the notices' pipe since last asked: empty when nothing was.
    std::string notice_told() const {
        char notice[200] = {};
        const ssize_t count = read(notices.reader, notice, sizeof notice - 1);
        return count > 0 ? std::string(notice, static_cast<std::size_t>(count)) : std::string();
    }

    Channel channel;
    Channel notices;
    Held_output to_notices;
};

class HeldOutputLimit : public PipeWithNotices {};

// A limit of 1,000 bytes behind a pipe nobody reads: the lines that do not fit are dropped
// whole, the ones kept arrive in order, the number dropped is told once all that was held
// went out, and the lines written after that arrive again.
TEST_F(HeldOutputLimit, DropsWholeLinesAndTellsHowMany) {
    Held_output_buffer buffer(held_on_pipe(1000));
    std::ostream stream(&buffer);
    const int lines = 1000;  // 100 kB, 64 kB of which the pipe takes

    write_lines(stream, 0, lines);
    EXPECT_LE(bytes_held(buffer.output), 1000u);

    const std::string got = read_while_sending(channel.reader, buffer.output, 100000);
    ASSERT_TRUE(whole_lines_in_order(got));
    const std::size_t dropped = lines - got.size() / 100;
    EXPECT_GT(dropped, 300u);
    EXPECT_EQ(notice_told(), dropped_notice(dropped));

    write_lines(stream, lines, 3);
    EXPECT_EQ(read_while_sending(channel.reader, buffer.output, 300), numbered_lines(lines, 3));
    EXPECT_EQ(notice_told(), "") << "told again";
    close_held_output(buffer.output);
}

class HeldOutputAtTheEnd : public PipeWithNotices {};

// At the end, a reader that reads within the wait gets every line; one that stays paused
// loses the rest, and is told how many lines it lost.
TEST_F(HeldOutputAtTheEnd, IsWrittenIfTheReaderReadsWithinTheWait) {
    Held_output_buffer buffer(held_on_pipe());
    std::ostream stream(&buffer);
    write_lines(stream, 0, 1000);
    stream << "unended";
    const std::string expected = numbered_lines(0, 1000) + "unended";
    std::string got;
    std::thread reader([&] {
        std::this_thread::sleep_for(50ms);
        got = test_support::read_until(
            channel.reader, [&](const std::string& read) { return read.size() >= expected.size(); },
            2000);
    });
    finish_held_output(buffer.output, 2s);
    reader.join();
    EXPECT_EQ(got, expected);
    EXPECT_EQ(notice_told(), "");
    close_held_output(buffer.output);
}

TEST_F(HeldOutputAtTheEnd, AReaderThatStaysPausedIsToldWhatItLost) {
    Held_output_buffer buffer(held_on_pipe());
    std::ostream stream(&buffer);
    write_lines(stream, 0, 1000);

    finish_held_output(buffer.output, 100ms);

    std::string got;
    char chunk[8192];
    for (ssize_t count = 0; (count = read(channel.reader, chunk, sizeof chunk)) > 0;) {
        got.append(chunk, static_cast<std::size_t>(count));
    }
    EXPECT_EQ(got, numbered_lines(0, 1000).substr(0, got.size()));
    const std::size_t lost = 1000 - got.size() / 100;
    EXPECT_EQ(notice_told(), dropped_notice(lost));
    close_held_output(buffer.output);
}

// A write that fails keeps its reason in error, and the stream goes on taking lines: each is
// tried again, and counted as dropped while the writes fail; nothing is told meanwhile.
TEST(HeldOutputFailure, AFullDeviceOrAPipeWithoutReaderKeepsTheReasonAndCountsTheLines) {
    struct Failing {
        const char* name;
        int expected_error;
    };
    const sighandler_t previous = std::signal(SIGPIPE, SIG_IGN);
    for (const Failing& failing : {Failing{"/dev/full", ENOSPC}, Failing{"no reader", EPIPE}}) {
        Channel channel;
        if (failing.expected_error == ENOSPC) {
            channel.writer = open("/dev/full", O_WRONLY);
        } else {
            open_pipe(channel);
            close(std::exchange(channel.reader, -1));
        }
        Held_output_buffer buffer(held_output_on(channel.writer));
        std::ostream stream(&buffer);
        stream << "Fire Ball" << std::endl;
        EXPECT_TRUE(stream.good()) << failing.name << ": the next lines would not be counted";
        EXPECT_EQ(buffer.output.error, failing.expected_error) << failing.name;
        buffer.output.error = 0;
        stream << "Tsunami" << std::endl;
        EXPECT_EQ(buffer.output.error, failing.expected_error) << failing.name << ", again";
        EXPECT_EQ(buffer.output.dropped_lines, 2u) << failing.name;
        EXPECT_EQ(bytes_held(buffer.output), 0u) << failing.name << ": a notice was queued";
        close_held_output(buffer.output);
    }
    std::signal(SIGPIPE, previous);
}

// A program that reads the game through a pseudo-terminal it opened gives the game the master
// side. Opened again, that is a new pseudo-terminal that nobody reads, though it is the same
// device file: it is written as it is, and every line arrives on the slave side.
TEST(PseudoTerminalMaster, IsNotOpenedAgainAndEveryLineArrives) {
    Channel channel;
    ASSERT_EQ(openpty(&channel.writer, &channel.reader, nullptr, nullptr, nullptr), 0);
    termios settings = {};
    ASSERT_EQ(tcgetattr(channel.reader, &settings), 0);
    cfmakeraw(&settings);
    ASSERT_EQ(tcsetattr(channel.reader, TCSANOW, &settings), 0);
    make_non_blocking(channel.reader);
    Held_output_buffer buffer(held_output_on(channel.writer));
    EXPECT_EQ(buffer.output.route, Output_route::POLL_GUARDED);
    std::ostream stream(&buffer);

    write_lines(stream, 0, 200);

    const std::string expected = numbered_lines(0, 200);
    EXPECT_EQ(read_while_sending(channel.reader, buffer.output, expected.size()), expected);
    close_held_output(buffer.output);
}

// The held output of a file on a full disk (full_disk.h), which tells its notices on the
// notices' pipe.
class FullDisk : public PipeWithNotices {
protected:
    void SetUp() override {
        PipeWithNotices::SetUp();
        const std::string why_not = test_support::mount_full_disk(disk);
        if (!why_not.empty()) {
            GTEST_SKIP() << why_not;
        }
        output = open((disk.root + "/output").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(output, 0);
    }

    void TearDown() override {
        close(output);
        test_support::unmount_full_disk(disk);
        PipeWithNotices::TearDown();
    }

    std::string written() const { return test_support::file_text(disk.root + "/output"); }

    test_support::Full_disk disk;
    int output = -1;
};

const std::string FAILED_NOTICE_START = "combat-orvendal: standard output failed: ";

// With 4,096 bytes free the disk takes 40 of the 100-byte lines whole and 96 bytes of the 41st.
// The rest of that line is kept while the disk is full and the lines behind it are dropped;
// once space is freed the line is completed before the next, and the notice counts the dropped.
TEST_F(FullDisk, ACutLineIsCompletedFirstAndTheDroppedLinesAreCounted) {
    ASSERT_TRUE(test_support::free_bytes(disk, 4096));
    Held_output_buffer buffer(held_on(output));
    EXPECT_EQ(buffer.output.route, Output_route::PLAIN);
    std::ostream stream(&buffer);

    write_lines(stream, 0, 60);

    EXPECT_EQ(buffer.output.error, ENOSPC);
    EXPECT_EQ(written(), numbered_lines(0, 41).substr(0, 4096));
    EXPECT_EQ(notice_told(), "") << "told while the disk is still full";

    ASSERT_TRUE(test_support::free_bytes(disk, 8192));
    write_lines(stream, 60, 3);

    EXPECT_EQ(written(), numbered_lines(0, 41) + numbered_lines(60, 3));
    EXPECT_EQ(notice_told(),
              FAILED_NOTICE_START + "19 lines of the combat's messages were dropped\n");
    close_held_output(buffer.output);
}

// A disk still full at the end: the cut line counts as dropped with those behind it.
TEST_F(FullDisk, AtTheEndTheCutLineIsCountedWithTheDropped) {
    ASSERT_TRUE(test_support::free_bytes(disk, 4096));
    Held_output_buffer buffer(held_on(output));
    std::ostream stream(&buffer);
    write_lines(stream, 0, 60);

    finish_held_output(buffer.output, 100ms);

    EXPECT_EQ(notice_told(),
              FAILED_NOTICE_START + "20 lines of the combat's messages were dropped\n");
    close_held_output(buffer.output);
}

}  // namespace
