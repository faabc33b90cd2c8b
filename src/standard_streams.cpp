#include "standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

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

}  // namespace

void prepare_standard_streams() {
    told_of_failed_output = false;
    for (int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (descriptor_is_closed(descriptor)) {
            open_null_on(descriptor);
        }
    }
}

void watch_standard_output() {
    if (std::cout.good()) {
        return;
    }
    const int error = errno;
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
    std::cerr << "combat-orvendal: " << message << std::endl;
}
