// What the real-window tests ask the X server directly, where xdotool cannot help: the size
// hints that make a window fixed-size, and a close request as a window manager makes it.
#ifndef ORVENDAL_TESTS_WINDOW_X11_WINDOW_H
#define ORVENDAL_TESTS_WINDOW_X11_WINDOW_H

#include <string>

namespace window_tests {

struct Size_hints {
    bool read = false;
    bool has_min = false;
    bool has_max = false;
    int min_width = 0;
    int min_height = 0;
    int max_width = 0;
    int max_height = 0;
};

Size_hints read_size_hints(const std::string& display, unsigned long window);

// Whether the window takes WM_DELETE_WINDOW, and sends it as a close button would.
bool accepts_close_requests(const std::string& display, unsigned long window);
bool send_close_request(const std::string& display, unsigned long window);

}  // namespace window_tests

#endif  // ORVENDAL_TESTS_WINDOW_X11_WINDOW_H
