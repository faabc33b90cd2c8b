// The standard streams on Windows (see standard_streams.h).
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "held_output.h"
#include "standard_streams.h"

namespace {

// A program started without a console or with a standard handle closed has no handle behind
// the descriptor.
bool descriptor_is_closed(int descriptor) {
    const intptr_t handle = _get_osfhandle(descriptor);
    return handle == -1 || handle == -2;
}

void open_null_on(int descriptor) {
    const int opened = _open("NUL", descriptor == 0 ? _O_RDONLY : _O_WRONLY);
    if (opened >= 0 && opened != descriptor) {
        _dup2(opened, descriptor);
        _close(opened);
    }
}

// The C runtime's own writes (standard error, raylib's messages) keep "\n" as the game's
// held output does, instead of "\r\n".
void write_plain_line_ends() {
    _setmode(1, _O_BINARY);
    _setmode(2, _O_BINARY);
}

// A failed output is told once a run.
bool told_of_failed_output = false;

std::streambuf* const standard_output_buffer = std::cout.rdbuf();

// Never destroyed: std::cout is flushed after every static object is gone, at the very end.
Held_output_buffer* held_standard_output = nullptr;

constexpr std::chrono::milliseconds LAST_WAIT{300};

void finish_standard_output() {
    std::cout.flush();
    finish_held_output(held_standard_output->output, LAST_WAIT);
}

void hold_standard_output() {
    if (held_standard_output != nullptr || std::cout.rdbuf() != standard_output_buffer) {
        return;
    }
    held_standard_output = new Held_output_buffer(held_output_on(1));
    std::cout.rdbuf(held_standard_output);
    std::atexit(finish_standard_output);
}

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
    for (int descriptor : {0, 1, 2}) {
        if (descriptor_is_closed(descriptor)) {
            open_null_on(descriptor);
        }
    }
    write_plain_line_ends();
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
    std::cerr << ("combat-orvendal: " + message + '\n') << std::flush;
}
