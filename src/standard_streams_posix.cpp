// The standard streams' start on a POSIX system, Linux and the web build's Emscripten.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

#include "standard_streams_system.h"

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

}  // namespace

void open_missing_standard_streams() {
    for (int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (descriptor_is_closed(descriptor)) {
            open_null_on(descriptor);
        }
    }
}
