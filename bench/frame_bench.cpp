// Cost of one frame in our SDL2 back end, drawn off screen (SDL's dummy video driver,
// software renderer, no pacing): rasterised and presented, or skipped as unchanged.
// Run on demand: build/<dir>/bench/frame_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "raylib.h"
#include "screens.h"
#include "sdl_backend_stats.h"

namespace {

using bench_screens::build_combat_screen;
using bench_screens::Combat_screen;
using bench_screens::draw_combat_frame;
using bench_screens::draw_menu_frame;
using bench_screens::menu_buttons;

void open_offscreen_window() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    InitWindow(1200, 600, "Combat Orvendal");
    SetTargetFPS(0);
}

void report_frames(benchmark::State& state, const orvendal_sdl::Frame_counts& before) {
    orvendal_sdl::Frame_counts after = orvendal_sdl::frame_counts();
    state.counters["presented"] = static_cast<double>(after.presented - before.presented);
    state.counters["skipped"] = static_cast<double>(after.skipped - before.skipped);
}

void BM_menu_frame_rasterised(benchmark::State& state) {
    open_offscreen_window();
    std::vector<Button> menu = menu_buttons();
    draw_menu_frame(menu);  // the glyph cache filled once, as in the game's first frame
    orvendal_sdl::Frame_counts before = orvendal_sdl::frame_counts();
    for (auto _ : state) {
        orvendal_sdl::invalidate_presented_frame();
        draw_menu_frame(menu);
    }
    report_frames(state, before);
    CloseWindow();
}
BENCHMARK(BM_menu_frame_rasterised);

void BM_menu_frame_skipped(benchmark::State& state) {
    open_offscreen_window();
    std::vector<Button> menu = menu_buttons();
    draw_menu_frame(menu);
    orvendal_sdl::Frame_counts before = orvendal_sdl::frame_counts();
    for (auto _ : state) {
        draw_menu_frame(menu);
    }
    report_frames(state, before);
    CloseWindow();
}
BENCHMARK(BM_menu_frame_skipped);

void BM_combat_frame_rasterised(benchmark::State& state) {
    open_offscreen_window();
    Combat_screen screen;
    build_combat_screen(screen);
    draw_combat_frame(screen);
    orvendal_sdl::Frame_counts before = orvendal_sdl::frame_counts();
    for (auto _ : state) {
        orvendal_sdl::invalidate_presented_frame();
        draw_combat_frame(screen);
    }
    report_frames(state, before);
    CloseWindow();
}
BENCHMARK(BM_combat_frame_rasterised);

void BM_combat_frame_skipped(benchmark::State& state) {
    open_offscreen_window();
    Combat_screen screen;
    build_combat_screen(screen);
    draw_combat_frame(screen);
    orvendal_sdl::Frame_counts before = orvendal_sdl::frame_counts();
    for (auto _ : state) {
        draw_combat_frame(screen);
    }
    report_frames(state, before);
    CloseWindow();
}
BENCHMARK(BM_combat_frame_skipped);

}  // namespace

BENCHMARK_MAIN();
