// The standard streams, the same on every system; their start is each system's
// (standard_streams_system.h).
#include "standard_streams.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "held_output.h"
#include "standard_streams_system.h"

namespace {

const int STANDARD_OUTPUT = 1;

// A failed output is told once a run.
bool told_of_failed_output = false;

// std::cout's buffer as the program started with it: the one the held output replaces. A test
// that gave std::cout a buffer of its own keeps it.
std::streambuf* const standard_output_buffer = std::cout.rdbuf();

// Never destroyed: std::cout is flushed after every static object is gone, at the very end.
Held_output_buffer* held_standard_output = nullptr;

// At the end, what the reader takes within this wait is still written; a reader that is
// paused longer loses the rest, as it is told.
constexpr std::chrono::milliseconds LAST_WAIT{300};

void finish_standard_output() {
    std::cout.flush();
    finish_held_output(held_standard_output->output, LAST_WAIT);
}

void hold_standard_output() {
    if (held_standard_output != nullptr || std::cout.rdbuf() != standard_output_buffer) {
        return;
    }
    held_standard_output = new Held_output_buffer(held_output_on(STANDARD_OUTPUT));
    std::cout.rdbuf(held_standard_output);
    std::atexit(finish_standard_output);
}

// The errno of a failed write of the held output, else the one given.
int output_error(int error_before) {
    if (held_standard_output != nullptr && held_standard_output->output.error != 0) {
        const int error = held_standard_output->output.error;
        held_standard_output->output.error = 0;
        return error;
    }
    return error_before;
}

}  // namespace

void prepare_standard_streams() {
    told_of_failed_output = false;
    open_missing_standard_streams();
    hold_standard_output();
}

void send_standard_output() {
    if (held_standard_output != nullptr && !send_held_output(held_standard_output->output)) {
        std::cout.setstate(std::ios::badbit);
    }
}

bool output_is_held() {
    return held_standard_output != nullptr && bytes_held(held_standard_output->output) > 0;
}

void watch_standard_output() {
    const int error_before = errno;
    send_standard_output();
    if (std::cout.good()) {
        return;
    }
    const int error = output_error(error_before);
    std::cout.clear();
    if (told_of_failed_output) {
        return;
    }
    told_of_failed_output = true;
    report_on_standard_error(
        std::string("cannot write the combat's messages to standard output: ") +
        (error != 0 ? std::strerror(error) : "the write failed"));
}

void report_on_standard_error(const std::string& message) {
    // One write, so that the line is not cut by another thread's output.
    std::cerr << ("combat-orvendal: " + message + '\n') << std::flush;
}
