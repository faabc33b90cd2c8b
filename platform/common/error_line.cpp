/*
 * Writes the program's error lines to standard error, flushing each, and can end the run after
 * one.
 */
#include "error_line.h"

#include <cstdio>
#include <cstdlib>

namespace orvendal_platform {

void report_error(const std::string& message) {
    std::fprintf(stderr, "combat-orvendal: %s\n", message.c_str());
    std::fflush(stderr);
}

void give_up(const std::string& message) {
    report_error(message);
    std::exit(EXIT_FAILURE);
}

}  // namespace orvendal_platform
