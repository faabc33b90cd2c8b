// Waits until a window titled as given shows the menu's blue "Play" button, then prints the
// milliseconds since the start time given in nanoseconds of the real-time clock.
//   first_frame_probe START_NS [TITLE [X Y]]
// With X and Y, waits for that window pixel to be the same blue instead: 242 92 is the corner
// of the player's panel, the first thing of the combat screen to show.
#include <X11/Xlib.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>

#include "x_screen.h"

namespace {

constexpr long TIMEOUT_NS = 20'000'000'000L;

long long now_ns() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_frame_probe START_NS [TITLE [X Y]]\n");
        return 2;
    }
    long long start = std::atoll(argv[1]);
    const char* title = argc > 2 ? argv[2] : "Combat Orvendal";
    int x = argc > 4 ? std::atoi(argv[3]) : x_screen::PLAY_X;
    int y = argc > 4 ? std::atoi(argv[4]) : x_screen::PLAY_Y;
    x_screen::ignore_x_errors();
    Display* display = nullptr;
    while (now_ns() - start < TIMEOUT_NS) {
        if (display == nullptr) {
            display = XOpenDisplay(nullptr);
        }
        if (display != nullptr) {
            Window window = x_screen::find_window(display, title);
            if (window != 0 && x_screen::shows_colour(display, window, x, y, x_screen::BLUE_RGB)) {
                std::printf("%.1f\n", static_cast<double>(now_ns() - start) / 1e6);
                XCloseDisplay(display);
                return 0;
            }
        }
        timespec pause{0, 1'000'000};
        nanosleep(&pause, nullptr);
    }
    std::fprintf(stderr, "first_frame_probe: nothing blue at %d, %d after %ld s\n", x, y,
                 TIMEOUT_NS / 1'000'000'000L);
    return 1;
}
