/*
 * Turns binary PPM files into RGBA pixels in memory and measures where a given colour appears in
 * them. A frame loaded by read_ppm is searched by find_ink, which tests each pixel of a box
 * through pixel_at and near_color. Boxes are half-open, so pixel_box and inset results go straight
 * into that search. No state is kept between calls.
 */
#include "pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <istream>

namespace window_tests {

Color pixel_at(const Image_rgba& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
        return Color{0, 0, 0, 0};
    }
    // cppcheck reads a variable used only in a returned Color{...} as unread: hence the braces.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                            static_cast<std::size_t>(x)) *
                           4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

bool near_color(Color a, Color b, int tolerance) {
    // The unsigned char channels are promoted to int before the subtraction, so a difference can
    // be negative and does not wrap.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

Ink find_ink(const Image_rgba& image, Box box, Color color, int tolerance) {
    Ink ink;
    // The bounds start inside out, so the first match sets all four edges: a box 10 to 30 starts
    // as 30 to 10, and a match at x 12 makes it 12 to 13. With no match they stay inverted, so
    // check count before using them.
    ink.bounds = Box{box.x1, box.y1, box.x0, box.y0};
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            if (!near_color(pixel_at(image, x, y), color, tolerance)) {
                continue;
            }
            ++ink.count;
            ink.bounds.x0 = std::min(ink.bounds.x0, x);
            ink.bounds.y0 = std::min(ink.bounds.y0, y);
            ink.bounds.x1 = std::max(ink.bounds.x1, x + 1);
            ink.bounds.y1 = std::max(ink.bounds.y1, y + 1);
        }
    }
    return ink;
}

Box pixel_box(Rectangle rect) {
    // An edge exactly on a pixel's centre takes that pixel in on the left and leaves it out on the
    // right: x 562.5 with width 75 gives 562 to 637.
    auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
    return Box{first(rect.x), first(rect.y), first(rect.x + rect.width),
               first(rect.y + rect.height)};
}

Box inset(Box box, int margin) {
    // A margin over half the box's size inverts it, and find_ink then counts nothing.
    return Box{box.x0 + margin, box.y0 + margin, box.x1 - margin, box.y1 - margin};
}

namespace {

// Reads the next number of a PPM header, skipping blanks and comments.
bool read_header_number(std::istream& in, int& value) {
    in >> std::ws;
    while (in.peek() == '#') {
        std::string comment;
        std::getline(in, comment);
        in >> std::ws;
    }
    return static_cast<bool>(in >> value);
}

}  // namespace

bool read_ppm(const std::string& path, Image_rgba& image) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0;
    int height = 0;
    int max_value = 0;
    if (!(in >> magic) || magic != "P6" || !read_header_number(in, width) ||
        !read_header_number(in, height) || !read_header_number(in, max_value) || width <= 0 ||
        height <= 0 || max_value <= 0 || max_value > 65535) {
        return false;
    }
    // Exactly one whitespace byte ends the header. Skipping more could swallow samples whose
    // values happen to be whitespace codes.
    in.get();
    std::size_t bytes_per_sample = max_value > 255 ? 2 : 1;  // two bytes are big-endian
    std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<unsigned char> samples(pixels * 3 * bytes_per_sample);
    if (!in.read(reinterpret_cast<char*>(samples.data()),
                 static_cast<std::streamsize>(samples.size()))) {
        return false;
    }
    // The caller's image is changed only from here on, so a failed read leaves it as it was.
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels * 4, 255);
    for (std::size_t i = 0; i < pixels; ++i) {
        for (std::size_t channel = 0; channel < 3; ++channel) {
            std::size_t at = (i * 3 + channel) * bytes_per_sample;
            unsigned value =
                bytes_per_sample == 2 ? (samples[at] << 8u) | samples[at + 1] : samples[at];
            // Adding half the maximum rounds to nearest: 32768 of 65535 becomes 128, where plain
            // division would give 127.
            image.rgba[i * 4 + channel] =
                static_cast<unsigned char>((value * 255u + static_cast<unsigned>(max_value) / 2) /
                                           static_cast<unsigned>(max_value));
        }
    }
    return true;
}

bool write_ppm(const std::string& path, const Image_rgba& image) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << image.width << " " << image.height << "\n255\n";
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        out.write(reinterpret_cast<const char*>(&image.rgba[i]), 3);
    }
    return static_cast<bool>(out);
}

}  // namespace window_tests
