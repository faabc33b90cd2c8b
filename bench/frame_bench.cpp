// Cost of one frame in our SDL2 back end, drawn off screen (SDL's dummy video driver,
// software renderer, no pacing): rasterised and presented, or skipped as unchanged.
// Run on demand: build/<dir>/bench/frame_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "combat_interface.h"
#include "ennemy.h"
#include "player.h"
#include "raylib.h"
#include "sdl_backend_stats.h"
#include "ui_elements.h"

namespace {

const std::vector<float> SCREEN = {1200.0f, 600.0f};

std::vector<Button> menu_buttons() {
    std::vector<Button> menu;
    menu.push_back(create_button(PRIMARY, LARGE, {0.5f, 0.5f}, "Play", SCREEN));
    menu.push_back(create_button(SECONDARY, MEDIUM, {0.5f, 0.6f}, "Options", SCREEN));
    menu.push_back(create_button(DANGER, MEDIUM, {0.5f, 0.7f}, "Quit", SCREEN));
    return menu;
}

void draw_menu_frame(const std::vector<Button>& menu) {
    BeginDrawing();
    ClearBackground(BLACK);
    draw_buttons(menu);
    EndDrawing();
}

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

// The combat screen at the start of a combat: the default mage against the roster's first enemy.
struct Combat_screen {
    Player player;
    std::vector<Ennemy> ennemies;
    std::vector<Ennemy_stats> ennemies_stats;
    Player_stats player_stats;
};

void build_combat_screen(Combat_screen& screen) {
    init_default_mage(screen.player);
    std::vector<Ennemy> roster;
    create_ennemies(roster);
    screen.ennemies.push_back(roster.front());
    create_combat_interface(screen.player, screen.ennemies, SCREEN, screen.ennemies_stats,
                            screen.player_stats);
}

void draw_combat_frame(Combat_screen& screen) {
    display_combat_interface(screen.player, screen.player_stats, screen.ennemies,
                             screen.ennemies_stats);
}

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
