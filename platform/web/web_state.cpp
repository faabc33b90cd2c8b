// The back end's one state record.
#include "web_state.h"

namespace orvendal_web {

Backend& backend() {
    static Backend state;
    return state;
}

}  // namespace orvendal_web
