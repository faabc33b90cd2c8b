// The standard streams, the same on every system; their start is each system's
// (standard_streams_system.h).
#include "standard_streams.h"

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <utility>

#include "deadline.h"
#include "held_output.h"
#include "standard_streams_system.h"

namespace {

const int STANDARD_OUTPUT = 1;
const int STANDARD_ERROR = 2;

// A failed output is told once a run.
bool told_of_failed_output = false;

// The streams' buffers as the program started with them: the ones the held outputs replace. A
// test that gave a stream a buffer of its own keeps it.
std::streambuf* const standard_output_buffer = std::cout.rdbuf();
std::streambuf* const standard_error_buffer = std::cerr.rdbuf();

// Never destroyed: the streams are flushed after every static object is gone, at the very end.
Held_output_buffer* held_standard_output = nullptr;
Held_output_buffer* held_standard_error = nullptr;

// Standard error carries a few lines a run: more than this waiting means its reader is gone
// for long, and the rest is counted instead.
constexpr std::size_t ERROR_LIMIT = std::size_t{64} * 1024;

// At the end, what the readers take within this wait is still written; a reader that is
// paused longer loses the rest, as it is told.
constexpr std::chrono::milliseconds LAST_WAIT{300};

void finish_standard_streams() {
    const Deadline deadline = std::chrono::steady_clock::now() + LAST_WAIT;
    std::cout.flush();
    if (held_standard_output != nullptr) {
        finish_held_output(held_standard_output->output, LAST_WAIT);
    }
    // Standard error last: it may have been given the notice of lines dropped just above.
    finish_held_output(held_standard_error->output,
                       std::chrono::milliseconds{milliseconds_left(deadline)});
}

Held_output_buffer* new_held_standard_error() {
    Held_output held = held_output_on(STANDARD_ERROR, ERROR_LIMIT);
    held.name = "standard error";
    held.contents = "warnings and errors";
    return new Held_output_buffer(std::move(held));
}

// The errno of the held output's last failed write since it was last asked, or 0.
int take_output_error() {
    if (held_standard_output == nullptr) {
        return 0;
    }
    const int error = held_standard_output->output.error;
    held_standard_output->output.error = 0;
    return error;
}

}  // namespace

void prepare_standard_streams() {
    told_of_failed_output = false;
    open_missing_standard_streams();
}

void hold_standard_streams() {
    if (held_standard_error == nullptr) {
        held_standard_error = new_held_standard_error();
        std::atexit(finish_standard_streams);
    }
    if (std::cerr.rdbuf() == standard_error_buffer) {
        std::cerr.rdbuf(held_standard_error);
    }
    if (held_standard_output == nullptr && std::cout.rdbuf() == standard_output_buffer) {
        held_standard_output = new Held_output_buffer(held_output_on(STANDARD_OUTPUT));
        held_standard_output->output.notices = &held_standard_error->output;
        std::cout.rdbuf(held_standard_output);
    }
}

void send_standard_output() {
    if (held_standard_output != nullptr) {
        send_held_output(held_standard_output->output);
    }
    if (held_standard_error != nullptr) {
        send_held_output(held_standard_error->output);
    }
}

bool output_is_held() {
    return (held_standard_output != nullptr && bytes_held(held_standard_output->output) > 0) ||
           (held_standard_error != nullptr && bytes_held(held_standard_error->output) > 0);
}

void watch_standard_output() {
    const int error_before = errno;
    send_standard_output();
    const int held_error = take_output_error();
    // A buffer set over std::cout's (a test's) fails the stream instead.
    if (held_error == 0 && std::cout.good()) {
        return;
    }
    const int error = held_error != 0 ? held_error : error_before;
    std::cout.clear();
    if (told_of_failed_output) {
        return;
    }
    told_of_failed_output = true;
    report_on_standard_error(
        std::string("cannot write the combat's messages to standard output: ") +
        (error != 0 ? std::strerror(error) : "the write failed"));
}

std::string error_line(const std::string& message) {
    return "combat-orvendal: " + message + '\n';
}

void report_on_standard_error(const std::string& message) {
    // The whole line at once: a buffer that writes as it is given (a test's) then writes it in
    // one write, and the held output holds it whole.
    std::cerr << error_line(message) << std::flush;
}
