#include "error_line.h"

#include <cstdio>

namespace orvendal_platform {

void report_error(const std::string& message) {
    std::fprintf(stderr, "combat-orvendal: %s\n", message.c_str());
    std::fflush(stderr);
}

}  // namespace orvendal_platform
