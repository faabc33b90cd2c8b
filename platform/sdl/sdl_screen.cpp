// The X11 part of the window's set-up, kept apart: Xlib's headers define names such as None
// and Status that the rest of the back end should not see.
#include "sdl_screen.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace orvendal_sdl {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// The visual depths SDL's software renderer draws in, the first found being taken.
const int USABLE_DEPTHS[] = {24, 32};

Screen_visuals x11_screen_visuals(Display* display, Window window) {
    Screen_visuals found;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.screen == nullptr) {
        return found;
    }
    found.depth = DefaultDepthOfScreen(attributes.screen);
    const int screen = XScreenNumberOfScreen(attributes.screen);
    for (int depth : USABLE_DEPTHS) {
        XVisualInfo visual{};
        if (XMatchVisualInfo(display, screen, depth, TrueColor, &visual) != 0) {
            found.usable_visual = visual.visualid;
            break;
        }
    }
    return found;
}
#endif

Screen_visuals desktop_depth(SDL_Window* window) {
    Screen_visuals found;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0) {
        found.depth = static_cast<int>(SDL_BITSPERPIXEL(mode.format));
    }
    return found;
}

}  // namespace

Screen_visuals screen_visuals(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) {
        return desktop_depth(window);
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) {
        return x11_screen_visuals(info.info.x11.display, info.info.x11.window);
    }
#endif
    return desktop_depth(window);
}

}  // namespace orvendal_sdl
