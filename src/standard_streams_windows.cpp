// The standard streams' start on Windows.
#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <initializer_list>

#include "standard_streams_system.h"

namespace {

// A program started without a console, or with a standard handle closed, has no handle behind
// the descriptor: the C runtime answers -1, or -2 for a stream it was never given.
bool descriptor_is_closed(int descriptor) {
    const std::intptr_t handle = _get_osfhandle(descriptor);
    return handle == -1 || handle == -2;
}

void open_null_on(int descriptor) {
    const int opened = _open("NUL", descriptor == 0 ? _O_RDONLY : _O_WRONLY);
    if (opened >= 0 && opened != descriptor) {
        _dup2(opened, descriptor);
        _close(opened);
    }
}

}  // namespace

void open_missing_standard_streams() {
    for (int descriptor : {0, 1, 2}) {
        if (descriptor_is_closed(descriptor)) {
            open_null_on(descriptor);
        }
    }
    // The C runtime's own writes (standard error, raylib's messages) keep "\n", as the held
    // output does.
    _setmode(1, _O_BINARY);
    _setmode(2, _O_BINARY);
}
