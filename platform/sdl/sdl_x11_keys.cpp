// Kept apart for the same reason as sdl_screen.cpp: Xlib's headers define names such as None.
#include "sdl_x11_keys.h"

#include <SDL_syswm.h>

#include <cstddef>

namespace orvendal_sdl {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// The X server sends KeymapNotify right after every FocusIn (and EnterNotify) to a window that
// asks for it, as SDL's do: the keys down at that moment, one bit a key code. The first byte
// stands for key codes 0 to 7, which do not exist.
X11_key_event keys_down(const XKeymapEvent& keymap) {
    X11_key_event event;
    event.news = X11_key_news::KEYS_DOWN;
    for (int keycode = 8; keycode < X_KEYCODES; ++keycode) {
        const auto byte = static_cast<unsigned char>(keymap.key_vector[keycode / 8]);
        event.keys_down[static_cast<std::size_t>(keycode)] = ((byte >> (keycode % 8)) & 1U) != 0;
    }
    return event;
}

X11_key_event from_x_event(const XEvent& x) {
    X11_key_event event;
    switch (x.type) {
        case KeymapNotify:
            return keys_down(x.xkeymap);
        case KeyPress:
            event.news = X11_key_news::KEY_PRESS;
            event.keycode = x.xkey.keycode;
            return event;
        case KeyRelease:
            event.news = X11_key_news::KEY_RELEASE;
            event.keycode = x.xkey.keycode;
            return event;
        default:
            return event;
    }
}
#endif

}  // namespace

X11_key_event x11_key_event(const SDL_SysWMmsg* message) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (message != nullptr && message->subsystem == SDL_SYSWM_X11) {
        return from_x_event(message->msg.x11.event);
    }
#else
    static_cast<void>(message);
#endif
    return X11_key_event{};
}

}  // namespace orvendal_sdl
