// A reader and a writer for output that nobody reads yet: a pipe, or a pseudo-terminal whose
// slave side is paused as Ctrl+S pauses a terminal. The reader's end never waits; read_until
// reads it as it comes.
#ifndef ORVENDAL_TESTS_CHANNELS_H
#define ORVENDAL_TESTS_CHANNELS_H

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace test_support {

inline void make_non_blocking(int descriptor) {
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
}

// A reader and a writer: a pipe, or a pseudo-terminal (master and slave) with the slave's
// output left as written and paused as Ctrl+S pauses it.
struct Channel {
    int reader = -1;
    int writer = -1;
    bool terminal = false;

    Channel() = default;
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;
    ~Channel() {
        close(reader);
        close(writer);
    }
};

inline void open_pipe(Channel& channel) {
    int ends[2] = {-1, -1};
    ASSERT_EQ(pipe(ends), 0);
    channel.reader = ends[0];
    channel.writer = ends[1];
    make_non_blocking(channel.reader);
}

inline void open_paused_terminal(Channel& channel) {
    ASSERT_EQ(openpty(&channel.reader, &channel.writer, nullptr, nullptr, nullptr), 0);
    termios settings = {};
    ASSERT_EQ(tcgetattr(channel.writer, &settings), 0);
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ASSERT_EQ(tcsetattr(channel.writer, TCSANOW, &settings), 0);
    ASSERT_EQ(tcflow(channel.writer, TCOOFF), 0);
    channel.terminal = true;
    make_non_blocking(channel.reader);
}

// Reads the reader's end until the text read is complete, or nothing came for quiet_milliseconds.
template <typename Complete>
std::string read_until(int reader, Complete complete, int quiet_milliseconds) {
    std::string text;
    pollfd readable = {reader, POLLIN, 0};
    while (!complete(text) && poll(&readable, 1, quiet_milliseconds) > 0) {
        char chunk[8192];
        const ssize_t count = read(reader, chunk, sizeof chunk);
        if (count <= 0) {
            break;
        }
        text.append(chunk, static_cast<std::size_t>(count));
    }
    return text;
}

}  // namespace test_support

#endif  // ORVENDAL_TESTS_CHANNELS_H
