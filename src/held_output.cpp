// The held output, the same on every system: lines held, sent, dropped past the limit or
// after a failed write, and told. The writes themselves are each system's
// (held_output_system.h).
#include "held_output.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>

#include "deadline.h"
#include "held_output_system.h"
#include "standard_streams.h"

namespace {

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

}  // namespace

Held_output held_output_on(int descriptor, std::size_t limit, bool reopening) {
    Held_output output;
    output.descriptor = descriptor;
    output.limit = limit;
    open_output_route(output, reopening);
    return output;
}

void close_held_output(Held_output& output) {
    close_output_route(output);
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
        follow_output_descriptor(output);
    }
    while (bytes_held(output) > 0 && output_has_room(output, 0)) {
        const long long written =
            write_output_now(output, output.held.data() + output.sent, bytes_held(output));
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
    const Deadline deadline = std::chrono::steady_clock::now() + longest_wait;
    while (send_held_output(output) && bytes_held(output) > 0 && milliseconds_left(deadline) > 0) {
        output_has_room(output, milliseconds_left(deadline) + 1);
    }
    output.dropped_lines += lines_in(output.held, output.sent);
    output.held.clear();
    output.sent = 0;
    tell_dropped_lines(output);
    // What the descriptor took is written out within the wait too (Windows' thread).
    wait_for_output_written(output, milliseconds_left(deadline));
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
