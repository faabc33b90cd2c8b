// Standard output held on Windows for a reader that does not read: a pipe nobody reads. Writing
// never waits, every line arrives whole and in order once the reader reads, past the limit
// whole lines are dropped and their number told, a failed write keeps its reason and the lines
// are counted; a file is written as it is, with "\n" line ends, and a console shows the game's
// UTF-8 as its own characters. The console's test needs the program's standard output on a console:
// under wine, a terminal (tests/system/windows/run_on_wine.sh --terminal).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include "held_output.h"
#include "numbered_lines.h"
#include "standard_streams.h"

namespace {

using test_support::dropped_notice;
using test_support::numbered_lines;
using test_support::whole_lines_in_order;
using test_support::write_lines;

// A pipe of Windows' own, with a small buffer; the writer's end as a C runtime descriptor,
// as the game's standard output is one.
struct Pipe {
    HANDLE reader = nullptr;
    int writer = -1;

    Pipe() {
        HANDLE writing = nullptr;
        if (CreatePipe(&reader, &writing, nullptr, 4096) != FALSE) {
            writer = _open_osfhandle(reinterpret_cast<intptr_t>(writing), _O_WRONLY);
        }
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe() {
        close_reader();
        if (writer >= 0) {
            _close(writer);
        }
    }
    void close_reader() {
        if (reader != nullptr) {
            CloseHandle(reader);
            reader = nullptr;
        }
    }

    // What the pipe has now, without waiting for more.
    std::string read_now() const {
        std::string text;
        DWORD available = 0;
        while (PeekNamedPipe(reader, nullptr, 0, nullptr, &available, nullptr) != FALSE &&
               available > 0) {
            std::string chunk(available, '\0');
            DWORD got = 0;
            if (ReadFile(reader, chunk.data(), available, &got, nullptr) == FALSE) {
                break;
            }
            text.append(chunk, 0, got);
        }
        return text;
    }
};

// Reads the pipe, sending the held output between reads, until `wanted` bytes came or nothing
// came for half a second.
std::string read_while_sending(const Pipe& pipe, Held_output& output, std::size_t wanted) {
    std::string text;
    auto last_read = std::chrono::steady_clock::now();
    while (text.size() < wanted &&
           std::chrono::steady_clock::now() - last_read < std::chrono::milliseconds(500)) {
        send_held_output(output);
        const std::string got = pipe.read_now();
        if (!got.empty()) {
            text += got;
            last_read = std::chrono::steady_clock::now();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return text;
}

// 200 kB of lines, far more than the pipe takes before its reader reads: the writes all
// return (a wait would hang the test), what did not fit is held, and when the reader reads
// everything arrives in order.
TEST(HeldOutputOnWindows, WritesToAnUnreadPipeNeverWaitAndEveryLineArrivesInOrder) {
    Pipe pipe;
    ASSERT_GE(pipe.writer, 0);
    Held_output_buffer buffer(held_output_on(pipe.writer));
    EXPECT_EQ(buffer.output.route, Output_route::WRITER_THREAD);
    std::ostream stream(&buffer);
    const int lines = 2000;

    write_lines(stream, 0, lines);

    EXPECT_TRUE(stream.good());
    EXPECT_GT(bytes_held(buffer.output), 100000u);
    const std::string expected = numbered_lines(0, lines);
    EXPECT_EQ(read_while_sending(pipe, buffer.output, expected.size()), expected);
    // The thread's last piece counts as written at the first send after it is done.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (bytes_held(buffer.output) > 0 && std::chrono::steady_clock::now() < deadline) {
        send_held_output(buffer.output);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(bytes_held(buffer.output), 0u);
    close_held_output(buffer.output);
}

// A limit of 1,000 bytes behind a pipe nobody reads: the lines that do not fit are dropped
// whole, the ones kept arrive in order, and the number dropped is told once all that was
// held went out.
TEST(HeldOutputOnWindows, PastTheLimitDropsWholeLinesAndTellsHowMany) {
    Pipe pipe;
    Pipe notices;
    Held_output to_notices = held_output_on(notices.writer);
    Held_output held = held_output_on(pipe.writer, 1000);
    held.notices = &to_notices;
    Held_output_buffer buffer(std::move(held));
    std::ostream stream(&buffer);
    const int lines = 1000;

    write_lines(stream, 0, lines);
    EXPECT_LE(bytes_held(buffer.output), 1000u);

    const std::string got = read_while_sending(pipe, buffer.output, 100000);
    ASSERT_TRUE(whole_lines_in_order(got));
    const std::size_t dropped = lines - got.size() / 100;
    EXPECT_GT(dropped, 300u);
    std::string told;
    for (int wait = 0; wait < 100 && told.size() < dropped_notice(dropped).size(); ++wait) {
        send_held_output(to_notices);
        told += notices.read_now();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(told, dropped_notice(dropped));
    close_held_output(buffer.output);
    close_held_output(to_notices);
}

// At the end, a reader that reads within the wait gets every line, the unended one too.
TEST(HeldOutputOnWindows, AtTheEndIsWrittenIfTheReaderReadsWithinTheWait) {
    Pipe pipe;
    Held_output_buffer buffer(held_output_on(pipe.writer));
    std::ostream stream(&buffer);
    write_lines(stream, 0, 1000);
    stream << "unended";
    const std::string expected = numbered_lines(0, 1000) + "unended";
    std::string got;
    std::thread reader([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (got.size() < expected.size() && std::chrono::steady_clock::now() < deadline) {
            got += pipe.read_now();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    finish_held_output(buffer.output, std::chrono::seconds(2));
    reader.join();
    EXPECT_EQ(got, expected);
    close_held_output(buffer.output);
}

// At the end, a reader that stays paused loses every line the thread could not write within
// the wait, the one it is stuck on too, and is told how many once the notices are finished in
// their turn, before the program ends.
TEST(HeldOutputOnWindows, AtTheEndAReaderThatStaysPausedIsToldWhatItLost) {
    Pipe pipe;
    Pipe notices;
    Held_output to_notices = held_output_on(notices.writer);
    Held_output held = held_output_on(pipe.writer);
    held.notices = &to_notices;
    Held_output_buffer buffer(std::move(held));
    std::ostream stream(&buffer);
    write_lines(stream, 0, 1000);

    finish_held_output(buffer.output, std::chrono::milliseconds(100));
    finish_held_output(to_notices, std::chrono::milliseconds(100));

    const std::string told = notices.read_now();
    const std::string got = pipe.read_now();
    EXPECT_EQ(got, numbered_lines(0, 1000).substr(0, got.size()));
    const std::string counted = "in time: ";
    const std::size_t at = told.find(counted);
    ASSERT_NE(at, std::string::npos) << told;
    const std::size_t lost = std::stoul(told.substr(at + counted.size()));
    EXPECT_EQ(told, dropped_notice(lost));
    EXPECT_GT(lost, 0u);
    EXPECT_LE(1000 - lost, got.size() / 100) << "a line counted as written did not arrive";
    close_held_output(buffer.output);
    close_held_output(to_notices);
}

// A pipe whose reader has gone keeps the reason in error, and the stream goes on taking
// lines: each is tried again, and counted as dropped while the writes fail.
TEST(HeldOutputOnWindows, APipeWithoutReaderKeepsTheReasonAndCountsTheLines) {
    Pipe pipe;
    pipe.close_reader();
    Held_output_buffer buffer(held_output_on(pipe.writer));
    std::ostream stream(&buffer);

    stream << "Fire Ball" << std::endl;
    // The thread's write fails after the flush that handed it the line: a later send says so.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (buffer.output.error == 0 && std::chrono::steady_clock::now() < deadline) {
        send_held_output(buffer.output);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(stream.good()) << "the next lines would not be counted";
    EXPECT_EQ(buffer.output.error, EPIPE);
    EXPECT_EQ(buffer.output.dropped_lines, 1u);
    EXPECT_EQ(bytes_held(buffer.output), 0u);
    close_held_output(buffer.output);
}

std::string read_whole_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines as the held output writes them into a file of its own, without a thread.
std::string written_into_file(const std::string& path, int lines) {
    const int file = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, 0600);
    if (file < 0) {
        return "cannot open " + path;
    }
    {
        Held_output_buffer buffer(held_output_on(file));
        EXPECT_EQ(buffer.output.route, Output_route::PLAIN);
        std::ostream stream(&buffer);
        write_lines(stream, 0, lines);
        close_held_output(buffer.output);
    }
    _close(file);
    return read_whole_file(path);
}

// A file is written as it is and keeps "\n" line ends; so does the C runtime's standard error
// once the streams are prepared.
TEST(HeldOutputOnWindows, AFileGetsTheLinesAsTheyAreWithNewlineEnds) {
    const std::string path = "held_output_windows_test.txt";
    EXPECT_EQ(written_into_file(path, 3), numbered_lines(0, 3));

    std::fflush(stderr);
    const int saved = _dup(2);
    const int errors = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC, 0600);
    _dup2(errors, 2);
    _close(errors);
    _setmode(2, _O_TEXT);
    prepare_standard_streams();
    std::fprintf(stderr, "Escape succesfully\n");
    std::fflush(stderr);
    _dup2(saved, 2);
    _close(saved);
    EXPECT_EQ(read_whole_file(path), "Escape succesfully\n");
    std::remove(path.c_str());
}

// The console's own characters on the line where the cursor was.
std::wstring console_line(HANDLE console, SHORT row, DWORD length) {
    std::wstring text(length, L'\0');
    DWORD got = 0;
    ReadConsoleOutputCharacterW(console, text.data(), length, COORD{0, row}, &got);
    text.resize(got);
    return text;
}

// The spell book's arrows, printed as UTF-8, are shown as arrows whatever the console's code
// page.
TEST(HeldOutputOnAConsole, ShowsTheSpellBooksArrows) {
    const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(console, &mode) == FALSE) {
        GTEST_SKIP() << "standard output is no console";
    }
    CONSOLE_SCREEN_BUFFER_INFO before = {};
    ASSERT_NE(GetConsoleScreenBufferInfo(console, &before), FALSE);
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(console), _O_WRONLY);
    Held_output_buffer buffer(held_output_on(descriptor));
    EXPECT_EQ(buffer.output.route, Output_route::WRITER_THREAD);
    std::ostream stream(&buffer);

    // Unended, so that the console does not scroll: the line stays where the cursor was.
    stream << "Combinaison : \xe2\x86\x91 \xe2\x86\x92 \xe2\x86\x91 ";
    finish_held_output(buffer.output, std::chrono::seconds(2));

    const std::wstring expected = L"Combinaison : \u2191 \u2192 \u2191 ";
    EXPECT_TRUE(console_line(console, before.dwCursorPosition.Y,
                             static_cast<DWORD>(expected.size())) == expected);
    close_held_output(buffer.output);
}

}  // namespace
