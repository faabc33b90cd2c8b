#include "standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <utility>

#include "held_output.h"

namespace {

bool descriptor_is_closed(int descriptor) {
    return fcntl(descriptor, F_GETFD) == -1 && errno == EBADF;
}

void open_null_on(int descriptor) {
    const int opened = open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != descriptor) {
        dup2(opened, descriptor);
        close(opened);
    }
}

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
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + LAST_WAIT;
    std::cout.flush();
    if (held_standard_output != nullptr) {
        finish_held_output(held_standard_output->output, LAST_WAIT);
    }
    // Standard error last: it may have been given the notice of lines dropped just above.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    finish_held_output(held_standard_error->output, std::max(left, std::chrono::milliseconds{0}));
}

Held_output_buffer* new_held_standard_error() {
    Held_output held = held_output_on(STDERR_FILENO, ERROR_LIMIT);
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
    for (int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (descriptor_is_closed(descriptor)) {
            open_null_on(descriptor);
        }
    }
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
        held_standard_output = new Held_output_buffer(held_output_on(STDOUT_FILENO));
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
