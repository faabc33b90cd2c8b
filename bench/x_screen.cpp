/*
 * Looks for a window by title among the root window's direct children, then reads one pixel of it
 * back to tell what it shows. The window can vanish between two calls, and Xlib's default error
 * handler would then end the program, so ignore_x_errors has to come before the polling.
 */
#include "x_screen.h"

#include <X11/Xutil.h>

#include <cstring>

namespace x_screen {
namespace {

bool titled(Display* display, Window window, const char* title) {
    char* name = nullptr;
    bool same =
        XFetchName(display, window, &name) != 0 && name != nullptr && std::strcmp(name, title) == 0;
    if (name != nullptr) {
        XFree(name);
    }
    return same;
}

// Scales one channel to 0..255: mask and pixel shift down together until the mask starts at bit 0,
// so mask 0xF800 becomes 31 and a full field gives 31 * 255 / 31 = 255.
unsigned long channel(unsigned long pixel, unsigned long mask) {
    // Without this, the loop below would never end.
    if (mask == 0) {
        return 0;
    }
    while ((mask & 1u) == 0) {
        mask >>= 1;
        pixel >>= 1;
    }
    return (pixel & mask) * 255 / mask;
}

int ignore(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

Window find_window(Display* display, const char* title) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return 0;
    }
    for (unsigned i = 0; i < count && found == 0; ++i) {
        if (titled(display, children[i], title)) {
            found = children[i];
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

bool shows_colour(Display* display, Window window, int x, int y, unsigned long rgb) {
    XWindowAttributes attributes{};
    // XGetImage raises a BadMatch error on a window that is not viewable.
    if (XGetWindowAttributes(display, window, &attributes) == 0 ||
        attributes.map_state != IsViewable) {
        return false;
    }
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    unsigned long pixel = XGetPixel(image, 0, 0);
    unsigned long seen = (channel(pixel, image->red_mask) << 16) |
                         (channel(pixel, image->green_mask) << 8) |
                         channel(pixel, image->blue_mask);
    XDestroyImage(image);
    return seen == rgb;
}

void ignore_x_errors() {
    XSetErrorHandler(ignore);
}

}  // namespace x_screen
