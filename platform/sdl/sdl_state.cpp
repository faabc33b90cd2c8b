// The back end's one state record.
#include "sdl_state.h"

namespace orvendal_sdl {

Backend& backend() {
    static Backend state;
    return state;
}

}  // namespace orvendal_sdl
