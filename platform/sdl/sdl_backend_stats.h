// What tests and benchmarks may ask our SDL2 back end beyond the raylib API: how many
// frames were presented or skipped as unchanged, and the pixels of the last presented frame.
#ifndef ORVENDAL_SDL_BACKEND_STATS_H
#define ORVENDAL_SDL_BACKEND_STATS_H

#include <vector>

namespace orvendal_sdl {

struct Frame_counts {
    long long presented = 0;          // frames rasterised and shown
    long long skipped = 0;            // frames identical to the one on screen, not rasterised
    long long glyphs_rasterised = 0;  // glyph images made for the glyph cache
};

// Row-major RGBA, 4 bytes a pixel; empty until a frame is presented with capture on.
struct Frame_pixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

// Counts since InitWindow.
Frame_counts frame_counts();

// With capture on, every presented frame is also copied for last_presented_frame().
void capture_presented_frames(bool enabled);
const Frame_pixels& last_presented_frame();

// The next EndDrawing rasterises and presents, as it does after the window was exposed.
void invalidate_presented_frame();

}  // namespace orvendal_sdl

#endif  // ORVENDAL_SDL_BACKEND_STATS_H
