#include "sdl_window_identity.h"

#include <cstdlib>

#include "sdl_embedded.h"

#ifndef ORVENDAL_APP_ID
#error "ORVENDAL_APP_ID must be the id of the game's desktop entry"
#endif
#ifndef ORVENDAL_ICON_FILE
#error "ORVENDAL_ICON_FILE must name the bitmap of the window's icon"
#endif

ORVENDAL_EMBED_FILE(orvendal_icon, ORVENDAL_ICON_FILE);

namespace orvendal_sdl {

void name_window_class() {
    // SDL 2 reads these when its video driver starts; a desktop matches the class with the
    // entry's StartupWMClass, and with the entry's own name.
    setenv("SDL_VIDEO_X11_WMCLASS", ORVENDAL_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", ORVENDAL_APP_ID, 0);
}

void set_window_icon(SDL_Window* window) {
    const Embedded_bytes bitmap = embedded_bytes(orvendal_icon_begin, orvendal_icon_end);
    SDL_Surface* icon =
        SDL_LoadBMP_RW(SDL_RWFromConstMem(bitmap.data, static_cast<int>(bitmap.size)), 1);
    if (icon == nullptr) {
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace orvendal_sdl
