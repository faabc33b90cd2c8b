/*
 * Talks to the X server through Xlib about a window that another process owns. The three functions
 * each open a connection of their own to the named display and close it before returning, so they
 * share no state and can be called in any order. A display that cannot be opened gives false, or
 * hints whose read is still false.
 */
#include "x11_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace window_tests {

Size_hints read_size_hints(const std::string& display, unsigned long window) {
    Size_hints result;
    Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) {
        return result;
    }
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(connection, window, &hints, &supplied) != 0) {
        result.read = true;
        // The sizes are copied regardless, so they mean something only where the matching flag is
        // set.
        result.has_min = (hints.flags & PMinSize) != 0;
        result.has_max = (hints.flags & PMaxSize) != 0;
        result.min_width = hints.min_width;
        result.min_height = hints.min_height;
        result.max_width = hints.max_width;
        result.max_height = hints.max_height;
    }
    XCloseDisplay(connection);
    return result;
}

bool accepts_close_requests(const std::string& display, unsigned long window) {
    Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) {
        return false;
    }
    Atom delete_window = XInternAtom(connection, "WM_DELETE_WINDOW", False);
    Atom* protocols = nullptr;
    int count = 0;
    bool found = false;
    if (XGetWMProtocols(connection, window, &protocols, &count) != 0) {
        for (int i = 0; i < count; ++i) {
            found = found || protocols[i] == delete_window;
        }
        // Xlib allocated the list, and did so only if the call succeeded.
        XFree(protocols);
    }
    XCloseDisplay(connection);
    return found;
}

bool send_close_request(const std::string& display, unsigned long window) {
    Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) {
        return false;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    // Format 32 makes the data an array of longs, whatever the size of long.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window. A nonzero
    // status does not mean that the client acted on it.
    Status sent = XSendEvent(connection, window, False, NoEventMask, &event);
    XSync(connection, False);
    XCloseDisplay(connection);
    return sent != 0;
}

}  // namespace window_tests
