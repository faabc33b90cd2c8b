// Reading and looking for colours in RGBA frames and screenshots.
#ifndef ORVENDAL_TESTS_WINDOW_PIXELS_H
#define ORVENDAL_TESTS_WINDOW_PIXELS_H

#include <string>
#include <vector>

#include "raylib.h"

namespace window_tests {

// How far a pixel's channels may stray from the colour drawn: inside a filled rectangle, and
// at the anti-aliased edges of a text's glyphs.
inline constexpr int FILL_TOLERANCE = 8;
inline constexpr int INK_TOLERANCE = 60;

struct Image_rgba {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // row-major, 4 bytes a pixel
};

struct Box {
    int x0 = 0;  // inclusive
    int y0 = 0;
    int x1 = 0;  // exclusive
    int y1 = 0;
};

// Transparent black outside the image.
Color pixel_at(const Image_rgba& image, int x, int y);
// Each of red, green and blue within tolerance; alpha is not compared.
bool near_color(Color a, Color b, int tolerance);

// The pixels of box close to colour, and the smallest box holding them.
struct Ink {
    int count = 0;
    Box bounds;
};
Ink find_ink(const Image_rgba& image, Box box, Color color, int tolerance);

// The box of the pixels whose centres lie inside a float rectangle (left and top edges in).
Box pixel_box(Rectangle rect);
// The same box less a margin on every side.
Box inset(Box box, int margin);

// Reads a binary PPM (P6, 8 or 16 bits a sample, as ImageMagick writes it) into opaque RGBA.
bool read_ppm(const std::string& path, Image_rgba& image);
// Writes an RGBA image as a binary PPM, for looking at a failure.
bool write_ppm(const std::string& path, const Image_rgba& image);

}  // namespace window_tests

#endif  // ORVENDAL_TESTS_WINDOW_PIXELS_H
