// The back end's own state record.
#include "sdl_state.h"

namespace orvendal_sdl {

Sdl_state& sdl_state() {
    static Sdl_state state;
    return state;
}

}  // namespace orvendal_sdl
