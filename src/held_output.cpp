#include "held_output.h"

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

#include "standard_streams.h"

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
           (isatty(descriptor) == 1 && !is_pseudo_terminal_master(descriptor));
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

// Whether poll says the descriptor takes bytes now, or has failed (the write then says how).
bool has_room(int descriptor, int timeout_ms = 0) {
    pollfd watched = {descriptor, POLLOUT, 0};
    int ready = 0;
    do {
        ready = poll(&watched, 1, timeout_ms);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (watched.revents & (POLLOUT | POLLERR | POLLHUP | POLLNVAL)) != 0;
}

// One write of the bytes' start, by the output's route: what was written, 0 when nothing
// fits now, -1 on a failure (errno says which).
ssize_t write_some(const Held_output& output, const char* bytes, std::size_t count) {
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
                written = write(output.descriptor, bytes, std::min(count, output.piece));
                break;
        }
    } while (written < 0 && errno == EINTR);
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        return 0;
    }
    return written;
}

std::size_t lines_in(const std::string& text, std::size_t from) {
    return static_cast<std::size_t>(
        std::count(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), '\n'));
}

// The notice of the lines dropped since the last one, in the notices' queue (standard
// error's, or this output's own), sent as far as it takes it now: a paused terminal there must
// not stop the game either.
void tell_dropped_lines(Held_output& output) {
    if (output.dropped_lines == 0) {
        return;
    }
    const std::string notice = error_line(
        output.name + (output.dropped_by_failure ? " failed: " : " was not read in time: ") +
        std::to_string(output.dropped_lines) + " lines of " + output.contents + " were dropped");
    output.dropped_lines = 0;
    output.dropped_by_failure = false;
    if (output.notices == nullptr) {
        // Told when nothing is held: the notice is never dropped for the limit itself.
        output.held += notice;
        send_held_output(output);
        return;
    }
    take_bytes(*output.notices, notice.data(), notice.size());
    send_held_output(*output.notices);
}

// After a failed write: the rest of the line whose start the descriptor took is kept, to be
// written first when it takes bytes again; the lines held behind it are dropped and counted.
void drop_behind_cut_line(Held_output& output) {
    std::size_t kept_end = output.sent;
    if (output.mid_line) {
        const std::size_t newline = output.held.find('\n', output.sent);
        kept_end = newline == std::string::npos ? output.held.size() : newline + 1;
    }
    const std::size_t lost = lines_in(output.held, kept_end);
    if (lost > 0) {
        output.dropped_lines += lost;
        output.dropped_by_failure = true;
    }
    output.held = output.held.substr(output.sent, kept_end - output.sent);
    output.sent = 0;
    output.failing = true;
}

// The route to the output's descriptor, and the piece of the poll-guarded one.
void choose_route(Held_output& output, bool reopening) {
    output.route = route_of(output.descriptor, reopening, output.own_description);
    output.piece = isatty(output.descriptor) == 1 ? TERMINAL_PIECE : std::size_t{PIPE_BUF};
}

// A descriptor given another file since its own description was opened (as a test's capture
// does with dup2) is written where it leads now.
void follow_descriptor(Held_output& output) {
    if (output.route == Output_route::OWN_DESCRIPTION &&
        !same_file(output.descriptor, output.own_description)) {
        close_held_output(output);
        choose_route(output, true);
    }
}

}  // namespace

Held_output held_output_on(int descriptor, std::size_t limit, bool reopening) {
    Held_output output;
    output.descriptor = descriptor;
    output.limit = limit;
    choose_route(output, reopening);
    return output;
}

void close_held_output(Held_output& output) {
    if (output.own_description >= 0) {
        close(output.own_description);
        output.own_description = -1;
    }
    output.route = Output_route::POLL_GUARDED;
}

std::size_t bytes_held(const Held_output& output) {
    return output.held.size() - output.sent;
}

void take_bytes(Held_output& output, const char* bytes, std::size_t count) {
    const char* const end = bytes + count;
    while (bytes != end) {
        const char* const newline = std::find(bytes, end, '\n');
        if (newline == end) {
            output.line.append(bytes, end);
            return;
        }
        output.line.append(bytes, newline + 1);
        if (bytes_held(output) + output.line.size() <= output.limit) {
            output.held += output.line;
        } else {
            ++output.dropped_lines;
        }
        output.line.clear();
        bytes = newline + 1;
    }
}

bool send_held_output(Held_output& output) {
    if (bytes_held(output) > 0) {
        follow_descriptor(output);
    }
    while (bytes_held(output) > 0 && has_room(output.descriptor)) {
        const ssize_t written =
            write_some(output, output.held.data() + output.sent, bytes_held(output));
        if (written < 0) {
            output.error = errno;
            drop_behind_cut_line(output);
            return false;
        }
        if (written == 0) {
            break;
        }
        output.sent += static_cast<std::size_t>(written);
        output.mid_line = output.held[output.sent - 1] != '\n';
        output.failing = false;
    }
    if (bytes_held(output) == 0) {
        output.held.clear();
        output.sent = 0;
        // A failing output is told of what it lost once it takes bytes again, or at the end.
        if (!output.failing) {
            tell_dropped_lines(output);
        }
    } else if (output.sent > output.held.size() / 2) {
        output.held.erase(0, output.sent);
        output.sent = 0;
    }
    return true;
}

void finish_held_output(Held_output& output, std::chrono::milliseconds longest_wait) {
    output.held += output.line;
    output.line.clear();
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + longest_wait;
    while (send_held_output(output) && bytes_held(output) > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            break;
        }
        has_room(output.descriptor, static_cast<int>(left.count()) + 1);
    }
    output.dropped_lines += lines_in(output.held, output.sent);
    output.held.clear();
    output.sent = 0;
    tell_dropped_lines(output);
}

Held_output_buffer::int_type Held_output_buffer::overflow(int_type character) {
    if (traits_type::eq_int_type(character, traits_type::eof())) {
        return traits_type::not_eof(character);
    }
    const char byte = traits_type::to_char_type(character);
    take_bytes(output, &byte, 1);
    return character;
}

std::streamsize Held_output_buffer::xsputn(const char* bytes, std::streamsize count) {
    take_bytes(output, bytes, static_cast<std::size_t>(count));
    return count;
}

int Held_output_buffer::sync() {
    // A failed write is kept in error, not made the stream's failure: a failed stream would
    // refuse the next lines, which would then be neither written nor counted as dropped.
    send_held_output(output);
    return 0;
}
