// What the X server says of the keyboard, read from SDL's window-manager events: which keys
// were down when the window got the focus, and which key each press or release is. SDL alone
// cannot tell a key held since before the focus from a new press: once the window has the
// focus again, the X server's repeats of such a key reach SDL as presses.
#ifndef ORVENDAL_SDL_X11_KEYS_H
#define ORVENDAL_SDL_X11_KEYS_H

#include <SDL_events.h>

#include <bitset>

namespace orvendal_sdl {

// X key codes are 8 to 255.
constexpr int X_KEYCODES = 256;

enum class X11_key_news : int { NONE, KEYS_DOWN, KEY_PRESS, KEY_RELEASE };

struct X11_key_event {
    X11_key_news news = X11_key_news::NONE;
    unsigned keycode = 0;               // KEY_PRESS, KEY_RELEASE
    std::bitset<X_KEYCODES> keys_down;  // KEYS_DOWN: right after the window got the focus
};

// The X event of an SDL_SYSWMEVENT, when it is one of those; NONE for any other event and on
// any other video driver.
X11_key_event x11_key_event(const SDL_SysWMmsg* message);

}  // namespace orvendal_sdl

#endif  // ORVENDAL_SDL_X11_KEYS_H
