// Cost of one frame in our SDL2 back end, drawn off screen (SDL's dummy video driver,
// software renderer, no pacing): rasterised and presented, or skipped as unchanged.
// Run on demand: build/<dir>/bench/frame_bench
#include <benchmark/benchmark.h>

#include <vector>

#include "game_screens.h"
#include "offscreen_window.h"
#include "raylib.h"
#include "sdl_backend_stats.h"

namespace {

enum class Each_frame {
    RASTERISED,  // the last presented frame forgotten first, as if the screen had changed
    SKIPPED,     // the same as the last presented one
};

// Draws the screen once, so that the glyph cache is filled as in the game's first frame, then
// times it drawn again and again; the frames presented and skipped are counted beside.
template <typename Draw>
void time_frames(benchmark::State& state, Each_frame each, Draw draw) {
    draw();
    const orvendal_sdl::Frame_counts before = orvendal_sdl::frame_counts();
    for (auto _ : state) {
        if (each == Each_frame::RASTERISED) {
            orvendal_sdl::invalidate_presented_frame();
        }
        draw();
    }
    const orvendal_sdl::Frame_counts after = orvendal_sdl::frame_counts();
    state.counters["presented"] = static_cast<double>(after.presented - before.presented);
    state.counters["skipped"] = static_cast<double>(after.skipped - before.skipped);
}

void bench_menu_frame(benchmark::State& state, Each_frame each) {
    window_tests::open_offscreen_window();
    const std::vector<Button> menu = game_screens::menu_buttons();
    time_frames(state, each, [&menu] { draw_menu_frame(menu); });
    CloseWindow();
}
BENCHMARK_CAPTURE(bench_menu_frame, rasterised, Each_frame::RASTERISED);
BENCHMARK_CAPTURE(bench_menu_frame, skipped, Each_frame::SKIPPED);

void bench_combat_frame(benchmark::State& state, Each_frame each) {
    window_tests::open_offscreen_window();
    game_screens::Combat_screen screen;
    game_screens::build_combat_screen(screen);
    time_frames(state, each, [&screen] { game_screens::draw_combat_frame(screen); });
    CloseWindow();
}
BENCHMARK_CAPTURE(bench_combat_frame, rasterised, Each_frame::RASTERISED);
BENCHMARK_CAPTURE(bench_combat_frame, skipped, Each_frame::SKIPPED);

}  // namespace

BENCHMARK_MAIN();
