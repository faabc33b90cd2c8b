/*
 * Asks an X server about windows and pixels through Xlib. ask_server opens a connection, hands it
 * to the caller's lambda and closes it, or returns the caller's fallback when the display cannot
 * be opened. Most functions go through it, so they share no state and need no order between them.
 * The other window is the exception: its connection stays open inside Other_window, because the
 * server destroys a client's windows when that client's connection closes.
 */
#include "x11_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace window_tests {

namespace {

// Asks the X server of display over a connection of its own, closed once ask has answered;
// unreachable is the answer when the server cannot be reached.
template <typename Answer, typename Ask>
Answer ask_server(const std::string& display, Answer unreachable, Ask ask) {
    Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) {
        return unreachable;
    }
    Answer answer = ask(connection);
    XCloseDisplay(connection);
    return answer;
}

}  // namespace

Size_hints read_size_hints(const std::string& display, unsigned long window) {
    return ask_server(display, Size_hints{}, [window](Display* connection) {
        Size_hints result;
        XSizeHints hints{};
        long supplied = 0;
        // A zero status means the window has no such hints; read then stays false, as it does when
        // the display cannot be reached.
        if (XGetWMNormalHints(connection, window, &hints, &supplied) != 0) {
            result.read = true;
            result.has_min = (hints.flags & PMinSize) != 0;
            result.has_max = (hints.flags & PMaxSize) != 0;
            // The sizes are copied whatever the flags say, so a caller must look at has_min or
            // has_max before relying on them.
            result.min_width = hints.min_width;
            result.min_height = hints.min_height;
            result.max_width = hints.max_width;
            result.max_height = hints.max_height;
        }
        return result;
    });
}

bool accepts_close_requests(const std::string& display, unsigned long window) {
    return ask_server(display, false, [window](Display* connection) {
        Atom delete_window = XInternAtom(connection, "WM_DELETE_WINDOW", False);
        Atom* protocols = nullptr;
        int count = 0;
        bool found = false;
        if (XGetWMProtocols(connection, window, &protocols, &count) != 0) {
            for (int i = 0; i < count; ++i) {
                found = found || protocols[i] == delete_window;
            }
            XFree(protocols);
        }
        return found;
    });
}

bool send_close_request(const std::string& display, unsigned long window) {
    return ask_server(display, false, [window](Display* connection) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
        // Format 32 makes Xlib send the data as five longs, which is why the fields are filled
        // through data.l.
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        // With an empty event mask the server delivers the event to the client that created the
        // window.
        Status sent = XSendEvent(connection, window, False, NoEventMask, &event);
        // Waits until the server has handled the request, before ask_server closes the connection.
        // A true result says the event was sent, not that the window closed.
        XSync(connection, False);
        return sent != 0;
    });
}

Other_window open_other_window(const std::string& display) {
    Other_window other;
    Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) {
        return other;
    }
    other.connection = connection;
    const Window window =
        XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, 200, 100, 0, 0, 0);
    XStoreName(connection, window, "Another window");
    // Selected before the window is mapped, so that its MapNotify cannot be missed.
    XSelectInput(connection, window, StructureNotifyMask);
    XMapRaised(connection, window);
    XFlush(connection);
    // Mapped, it can take the focus; a window that never maps leaves id at 0.
    for (int attempt = 0; attempt < 300; ++attempt) {
        XEvent event{};
        while (XCheckTypedWindowEvent(connection, window, MapNotify, &event) != 0) {
            other.id = window;
        }
        if (other.id != 0) {
            return other;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The connection is still open here although id is 0, so close_other_window is needed in this
    // case too.
    return other;
}

void close_other_window(Other_window& window) {
    if (window.connection != nullptr) {
        XCloseDisplay(static_cast<Display*>(window.connection));
    }
    // Back to a null connection, so closing the same window twice does nothing the second time.
    window = Other_window{};
}

Screen_pair screen_pixels_now(const std::string& display, Screen_point first, Screen_point second) {
    return ask_server(display, Screen_pair{}, [first, second](Display* connection) {
        const int left = std::min(first.x, second.x);
        const int top = std::min(first.y, second.y);
        // Both end pixels count: x at 10 and 14 gives a width of 5, and two equal points give an
        // image of one pixel.
        const auto width = static_cast<unsigned>(std::abs(first.x - second.x) + 1);
        const auto height = static_cast<unsigned>(std::abs(first.y - second.y) + 1);
        // The rectangle between the points must lie within the screen, or the server answers with
        // an error.
        XImage* image = XGetImage(connection, DefaultRootWindow(connection), left, top, width,
                                  height, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return Screen_pair{};
        }
        const auto color_at = [image, left, top](Screen_point point) {
            const unsigned long pixel = XGetPixel(image, point.x - left, point.y - top);
            // Keeps the mask's bits and shifts them down to bit 0: pixel 0x336699 with mask
            // 0xFF0000 gives 0x330000, then 0x33. A zero mask gives 0 and would loop forever
            // without its test.
            const auto channel = [pixel](unsigned long mask) {
                unsigned long value = pixel & mask;
                while (mask != 0 && (mask & 1) == 0) {
                    mask >>= 1;
                    value >>= 1;
                }
                return static_cast<unsigned char>(value);
            };
            return Screen_rgb{channel(image->red_mask), channel(image->green_mask),
                              channel(image->blue_mask)};
        };
        const Screen_pair colors{color_at(first), color_at(second)};
        XDestroyImage(image);
        return colors;
    });
}

}  // namespace window_tests
