// Cost of one frame in our SDL2 back end, drawn off screen (SDL's dummy video driver,
// software renderer, no pacing): rasterised and presented, or skipped as unchanged.
// Run on demand: build/<dir>/bench/frame_bench
#include <benchmark/benchmark.h>

#include <iostream>
#include <sstream>
#include <vector>

#include "capture.h"
#include "fight_account.h"
#include "fight_log.h"
#include "frame.h"
#include "game_screens.h"
#include "offscreen_window.h"
#include "raylib.h"
#include "screen.h"
#include "sdl_backend_stats.h"
#include "spells.h"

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

// The lines of a few turns, as the log keeps them.
const char* const TURN_LINES[] = {
    "Odric le dieu casts Fire Ball", "Emplialin's turn", "Emplialin casts Tailwind CSS",
    "Selecting target ennemi",       "NUMPAD1",          "Emplialin is selected",
    "Odric le dieu casts Lightning", "Emplialin's turn", "Emplialin fails Lightning"};

// The combat screen with the window's account of the fight on, at its fullest: nine lines in
// the log and the player's turn with the spell book's table.
void bench_told_combat_frame(benchmark::State& state, Each_frame each) {
    window_tests::open_offscreen_window();
    game_screens::Combat_screen screen;
    game_screens::build_combat_screen(screen);
    std::stringbuf discarded;
    {
        const test_support::Cout_redirect redirect(&discarded);
        start_fight_log();
        for (const char* line : TURN_LINES) {
            std::cout << line << std::endl;
        }
        spell_book_printing(true);
        print_spell_book(screen.player.spells);
        spell_book_printing(false);
        stop_fight_log();
    }
    lay_out_fight_account(test_support::screen_size());
    set_window_tells_the_fight(true);
    set_frame_prompt({Frame_wait::PLAYER_TURN, {}, 0});
    time_frames(state, each, [&screen] { game_screens::draw_combat_frame(screen); });
    set_frame_prompt({});
    set_window_tells_the_fight(false);
    CloseWindow();
}
BENCHMARK_CAPTURE(bench_told_combat_frame, rasterised, Each_frame::RASTERISED);
BENCHMARK_CAPTURE(bench_told_combat_frame, skipped, Each_frame::SKIPPED);

}  // namespace

BENCHMARK_MAIN();
