// One screen of the game in a real window at 60 frames a second, each frame rasterised and
// presented even when it is the same as the last: what a frame costs the game and the X
// server when unchanged frames are not skipped. With "skip", frames are left to the back
// end as in the game, for comparison in the same program.
//   redraw_window menu|combat SECONDS [skip]
// Prints the frames presented and skipped when done.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game_screens.h"
#include "raylib.h"
#include "screen.h"
#include "sdl_backend_stats.h"

namespace {

using Clock = std::chrono::steady_clock;

bool draws_menu(const char* screen) {
    return std::strcmp(screen, "menu") == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (!draws_menu(argv[1]) && std::strcmp(argv[1], "combat") != 0)) {
        std::fprintf(stderr, "usage: redraw_window menu|combat SECONDS [skip]\n");
        return 2;
    }
    const bool menu = draws_menu(argv[1]);
    const auto length = std::chrono::duration<double>(std::atof(argv[2]));
    const bool skip = argc > 3 && std::strcmp(argv[3], "skip") == 0;

    test_support::open_game_window();
    SetTargetFPS(60);
    std::vector<Button> buttons = game_screens::menu_buttons();
    game_screens::Combat_screen combat;
    game_screens::build_combat_screen(combat);

    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(length);
    while (Clock::now() < end) {
        if (!skip) {
            orvendal_sdl::invalidate_presented_frame();
        }
        if (menu) {
            draw_menu_frame(buttons);
        } else {
            game_screens::draw_combat_frame(combat);
        }
    }
    const orvendal_sdl::Frame_counts counts = orvendal_sdl::frame_counts();
    CloseWindow();
    std::printf("presented %lld, skipped %lld\n", counts.presented, counts.skipped);
    return 0;
}
