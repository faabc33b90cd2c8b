// The held output's writes on a POSIX system, Linux and the web build's Emscripten (see
// held_output.h for each route).
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>

#include "held_output.h"
#include "held_output_system.h"

namespace {

// A write on the game's own non-blocking description may be large; this keeps one write
// from copying far more than any terminal or pipe takes at once.
constexpr std::size_t LARGEST_WRITE = std::size_t{64} * 1024;

// What a terminal with room takes without waiting, written by the poll-guarded route (see
// held_output.h).
constexpr std::size_t TERMINAL_PIECE = 128;

bool same_file(int descriptor, int other) {
    struct stat first = {};
    struct stat second = {};
    return fstat(descriptor, &first) == 0 && fstat(other, &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino &&
           first.st_rdev == second.st_rdev;
}

// A pseudo-terminal's master side has the name of its slave side; no other descriptor has.
bool is_pseudo_terminal_master(int descriptor) {
    char slave[128] = {};
    return ptsname_r(descriptor, slave, sizeof slave) == 0;
}

// What opened again through /proc/self/fd is the same pipe or terminal.
bool can_be_opened_again(int descriptor, const struct stat& status) {
    return S_ISFIFO(status.st_mode) ||
           (isatty(descriptor) != 0 && !is_pseudo_terminal_master(descriptor));
}

// A non-blocking open file description of the game's own on the descriptor's terminal or
// pipe, or -1. O_NOCTTY: the terminal does not become the game's controlling terminal.
int open_own_description(int descriptor) {
    const std::string path = "/proc/self/fd/" + std::to_string(descriptor);
    const int own = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (own < 0) {
        return -1;
    }
    if (!same_file(descriptor, own)) {
        close(own);
        return -1;
    }
    return own;
}

Output_route route_of(int descriptor, bool reopening, int& own_description) {
    struct stat status = {};
    if (fstat(descriptor, &status) != 0) {
        return Output_route::POLL_GUARDED;
    }
    if (S_ISREG(status.st_mode) || S_ISBLK(status.st_mode)) {
        return Output_route::PLAIN;
    }
    if (S_ISSOCK(status.st_mode)) {
        return Output_route::SOCKET;
    }
    if (reopening && can_be_opened_again(descriptor, status)) {
        own_description = open_own_description(descriptor);
        if (own_description >= 0) {
            return Output_route::OWN_DESCRIPTION;
        }
    }
    return Output_route::POLL_GUARDED;
}

}  // namespace

// Whether poll says the descriptor takes bytes now, or has failed (the write then says how).
bool output_has_room(const Held_output& output, int timeout_ms) {
    pollfd watched = {output.descriptor, POLLOUT, 0};
    int ready = 0;
    do {
        ready = poll(&watched, 1, timeout_ms);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (watched.revents & (POLLOUT | POLLERR | POLLHUP | POLLNVAL)) != 0;
}

// One write of the bytes' start, by the output's route.
long long write_output_now(const Held_output& output, const char* bytes, std::size_t count) {
    ssize_t written = -1;
    do {
        switch (output.route) {
            case Output_route::PLAIN:
                written = write(output.descriptor, bytes, count);
                break;
            case Output_route::OWN_DESCRIPTION:
                written = write(output.own_description, bytes, std::min(count, LARGEST_WRITE));
                break;
            case Output_route::SOCKET:
                written = send(output.descriptor, bytes, count, MSG_DONTWAIT);
                break;
            case Output_route::POLL_GUARDED:
            case Output_route::WRITER_THREAD:  // Windows' alone
                written = write(output.descriptor, bytes, std::min(count, output.piece));
                break;
        }
    } while (written < 0 && errno == EINTR);
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        return 0;
    }
    return written;
}

// The route to the output's descriptor, and the piece of the poll-guarded one.
void open_output_route(Held_output& output, bool reopening) {
    output.route = route_of(output.descriptor, reopening, output.own_description);
    output.piece = isatty(output.descriptor) != 0 ? TERMINAL_PIECE : std::size_t{PIPE_BUF};
}

void close_output_route(Held_output& output) {
    if (output.own_description >= 0) {
        close(output.own_description);
        output.own_description = -1;
    }
    output.route = Output_route::POLL_GUARDED;
}

// A descriptor given another file since its own description was opened (as a test's capture
// does with dup2) is written where it leads now.
void follow_output_descriptor(Held_output& output) {
    if (output.route == Output_route::OWN_DESCRIPTION &&
        !same_file(output.descriptor, output.own_description)) {
        close_output_route(output);
        open_output_route(output, true);
    }
}

// A write here is done when it returns.
void wait_for_output_written(const Held_output& /*output*/, int /*timeout_ms*/) {}
