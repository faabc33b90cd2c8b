// The back end's one state record, and its error line on standard error.
#include "web_state.h"

#include <cstdio>

namespace orvendal_web {

Backend& backend() {
    static Backend state;
    return state;
}

void report_error(const std::string& message) {
    std::fprintf(stderr, "combat-orvendal: %s\n", message.c_str());
    std::fflush(stderr);
}

}  // namespace orvendal_web
