// The back end's own state record.
#include "web_state.h"

namespace orvendal_web {

Web_state& web_state() {
    static Web_state state;
    return state;
}

}  // namespace orvendal_web
