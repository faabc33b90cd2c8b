// The X11 part of the window's set-up, kept apart: Xlib's headers define names such as None
// and Status that the rest of the back end should not see.
#include "sdl_screen.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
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

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// An output is active when its CRTC shows a mode; `xrandr --output NAME --off` leaves none.
X_server_outputs randr_outputs(Display* display) {
    int event_base = 0;
    int error_base = 0;
    if (XRRQueryExtension(display, &event_base, &error_base) == 0) {
        return X_server_outputs::UNKNOWN;
    }
    XRRScreenResources* resources =
        XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
    if (resources == nullptr) {
        return X_server_outputs::UNKNOWN;
    }
    X_server_outputs found = X_server_outputs::NONE_ACTIVE;
    for (int i = 0; i < resources->ncrtc && found == X_server_outputs::NONE_ACTIVE; ++i) {
        XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, resources->crtcs[i]);
        if (crtc != nullptr && crtc->mode != 0 && crtc->noutput > 0) {
            found = X_server_outputs::SOME_ACTIVE;
        }
        XRRFreeCrtcInfo(crtc);
    }
    XRRFreeScreenResources(resources);
    return found;
}

}  // namespace

X_server_outputs x_server_outputs(const char* display_name) {
    Display* display = XOpenDisplay(display_name);
    if (display == nullptr) {
        return X_server_outputs::UNREACHABLE;
    }
    const X_server_outputs found = randr_outputs(display);
    XCloseDisplay(display);
    return found;
}
#else
X_server_outputs x_server_outputs(const char* /*display_name*/) {
    return X_server_outputs::UNKNOWN;
}
#endif

}  // namespace orvendal_sdl
