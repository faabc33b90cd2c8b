// Waits until a window titled as given shows the menu's blue "Play" button, then prints the
// milliseconds since the start time given in nanoseconds of the real-time clock.
//   first_frame_probe START_NS [TITLE]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A pixel inside the "Play" button (525, 262.5, 150, 75) and the button's colour.
constexpr int PROBE_X = 530;
constexpr int PROBE_Y = 267;
constexpr unsigned long BLUE_RGB = 0x0079F1;
constexpr long TIMEOUT_NS = 20'000'000'000L;

long long now_ns() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

bool titled(Display* display, Window window, const char* title) {
    char* name = nullptr;
    bool same =
        XFetchName(display, window, &name) != 0 && name != nullptr && std::strcmp(name, title) == 0;
    if (name != nullptr) {
        XFree(name);
    }
    return same;
}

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

unsigned long channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) {
        return 0;
    }
    while ((mask & 1u) == 0) {
        mask >>= 1;
        pixel >>= 1;
    }
    return (pixel & mask) * 255 / mask;
}

bool shows_blue(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0 ||
        attributes.map_state != IsViewable) {
        return false;
    }
    XImage* image = XGetImage(display, window, PROBE_X, PROBE_Y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    unsigned long pixel = XGetPixel(image, 0, 0);
    unsigned long rgb = (channel(pixel, image->red_mask) << 16) |
                        (channel(pixel, image->green_mask) << 8) | channel(pixel, image->blue_mask);
    XDestroyImage(image);
    return rgb == BLUE_RGB;
}

int ignore_x_errors(Display*, XErrorEvent*) {
    return 0;  // the window may vanish or not be mapped yet between two looks
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_frame_probe START_NS [TITLE]\n");
        return 2;
    }
    long long start = std::atoll(argv[1]);
    const char* title = argc > 2 ? argv[2] : "Combat Orvendal";
    XSetErrorHandler(ignore_x_errors);
    Display* display = nullptr;
    while (now_ns() - start < TIMEOUT_NS) {
        if (display == nullptr) {
            display = XOpenDisplay(nullptr);
        }
        if (display != nullptr) {
            Window window = find_window(display, title);
            if (window != 0 && shows_blue(display, window)) {
                std::printf("%.1f\n", static_cast<double>(now_ns() - start) / 1e6);
                XCloseDisplay(display);
                return 0;
            }
        }
        timespec pause{0, 1'000'000};
        nanosleep(&pause, nullptr);
    }
    std::fprintf(stderr, "first_frame_probe: no menu on screen after %ld s\n",
                 TIMEOUT_NS / 1'000'000'000L);
    return 1;
}
