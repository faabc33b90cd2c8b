/*
 * Turns a rectangle with fractional edges into whole pixels.
 */
#include "covered_pixels.h"

#include <cmath>

namespace orvendal_draw {

namespace {

// Pixel n has its centre at n + 0.5: edge 2.5 gives 2, edge 2.6 gives 3.
int first_pixel(float edge) {
    return static_cast<int>(std::ceil(edge - 0.5f));
}

}  // namespace

Pixel_rect covered_pixels(Rectangle rect) {
    const int x0 = first_pixel(rect.x);
    const int y0 = first_pixel(rect.y);
    return {x0, y0, first_pixel(rect.x + rect.width) - x0, first_pixel(rect.y + rect.height) - y0};
}

}  // namespace orvendal_draw
