// A colour written out for failure messages and draw-call listings.
#ifndef ORVENDAL_TESTS_COLOR_TEXT_H
#define ORVENDAL_TESTS_COLOR_TEXT_H

#include <string>

#include "raylib.h"

namespace test_support {

// "{r, g, b, a}".
inline std::string describe(Color color) {
    return "{" + std::to_string(color.r) + ", " + std::to_string(color.g) + ", " +
           std::to_string(color.b) + ", " + std::to_string(color.a) + "}";
}

}  // namespace test_support

#endif  // ORVENDAL_TESTS_COLOR_TEXT_H
