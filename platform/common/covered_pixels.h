// The pixels a rectangle fills, the same for every back end that draws the frame itself.
#ifndef ORVENDAL_COVERED_PIXELS_H
#define ORVENDAL_COVERED_PIXELS_H

#include "raylib.h"

namespace orvendal_draw {

struct Pixel_rect {
    int x = 0;
    int y = 0;
    int width = 0;  // zero or less: no pixel
    int height = 0;
};

// A pixel belongs to a rectangle when its centre lies inside, left and top edges included.
Pixel_rect covered_pixels(Rectangle rect);

}  // namespace orvendal_draw

#endif  // ORVENDAL_COVERED_PIXELS_H
