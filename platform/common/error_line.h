// How every back end, and the check a raylib build makes before its window opens, says what
// went wrong: in the game's own words, on standard error.
#ifndef ORVENDAL_ERROR_LINE_H
#define ORVENDAL_ERROR_LINE_H

#include <string>

namespace orvendal_platform {

// One line "combat-orvendal: <message>" on standard error, never standard output, which
// belongs to the game's messages.
void report_error(const std::string& message);

// The line above, then the end of the program with status 1: what a back end does when the
// game cannot be played at all (no display, no OpenGL, no canvas).
[[noreturn]] void give_up(const std::string& message);

}  // namespace orvendal_platform

#endif  // ORVENDAL_ERROR_LINE_H
