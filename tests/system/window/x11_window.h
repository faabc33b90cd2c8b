// What the real-window tests ask the X server directly, where xdotool cannot help: the size
// hints that make a window fixed-size, a close request as a window manager makes it, a second
// window to give the focus to, and two pixels of the screen as it is now.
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

// A plain window of the test's own, mapped on the display, for the keyboard focus to go to;
// it lasts until close_other_window.
struct Other_window {
    void* connection = nullptr;  // Xlib's Display, kept out of this header
    unsigned long id = 0;
};

// id stays 0 when the window could not be made or was not mapped within a few seconds.
Other_window open_other_window(const std::string& display);
void close_other_window(Other_window& window);

// The colours of two pixels of the X screen, read from the server at once in one image, so
// that both come from the same frame: where a test must look more often than a whole screenshot
// allows. Black when they cannot be read. (Xlib's names clash with raylib's: a colour comes as
// its three channels.)
struct Screen_rgb {
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
};
struct Screen_point {
    int x = 0;
    int y = 0;
};
struct Screen_pair {
    Screen_rgb first;
    Screen_rgb second;
};
Screen_pair screen_pixels_now(const std::string& display, Screen_point first, Screen_point second);

}  // namespace window_tests

#endif  // ORVENDAL_TESTS_WINDOW_X11_WINDOW_H
