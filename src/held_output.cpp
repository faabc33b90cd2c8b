// The held output, the same on every system: lines held, sent, dropped past the limit and told.
// The writes themselves are each system's (held_output_system.h).
#include "held_output.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>

#include "held_output_system.h"

namespace {

// How long the last notice of dropped lines may take to go out at the end, in milliseconds.
const int NOTICE_WAIT_AT_THE_END = 100;

std::size_t lines_in(const std::string& text, std::size_t from) {
    return static_cast<std::size_t>(
        std::count(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), '\n'));
}

// One line on the notice descriptor, written only as far as it takes it now: a paused
// terminal there must not stop the game either.
// At the end the notice is also waited for, up to wait_ms, where a write is handed to a thread
// (Windows): the program would end before the thread wrote it.
void tell_dropped_lines(Held_output& output, int wait_ms = 0) {
    if (output.dropped_lines == 0) {
        return;
    }
    const std::string notice = "combat-orvendal: standard output was not read in time: " +
                               std::to_string(output.dropped_lines) +
                               " lines of the combat's messages were dropped\n";
    output.dropped_lines = 0;
    Held_output to_notice = held_output_on(output.notice_descriptor, notice.size());
    take_bytes(to_notice, notice.data(), notice.size());
    send_held_output(to_notice);
    wait_for_output_written(to_notice, wait_ms);
    close_held_output(to_notice);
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
    while (bytes_held(output) > 0 && output_has_room(output, 0)) {
        const long long written =
            write_output_now(output, output.held.data() + output.sent, bytes_held(output));
        if (written < 0) {
            output.error = errno;
            output.held.clear();
            output.sent = 0;
            return false;
        }
        if (written == 0) {
            break;
        }
        output.sent += static_cast<std::size_t>(written);
    }
    if (bytes_held(output) == 0) {
        output.held.clear();
        output.sent = 0;
        tell_dropped_lines(output);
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
    const auto left = [&] {
        const auto time =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        return static_cast<int>(std::max<std::chrono::milliseconds::rep>(time.count(), 0));
    };
    while (send_held_output(output) && bytes_held(output) > 0 && left() > 0) {
        output_has_room(output, left() + 1);
    }
    wait_for_output_written(output, left());
    output.dropped_lines += lines_in(output.held, output.sent);
    output.held.clear();
    output.sent = 0;
    tell_dropped_lines(output, NOTICE_WAIT_AT_THE_END);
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
    return send_held_output(output) ? 0 : -1;
}
