/*
 * Builds the game's menu and an opening combat through the game's own creation functions, laid out
 * for the current screen size.
 */
#include "game_screens.h"

#include "combat_interface.h"
#include "main.h"
#include "raylib.h"
#include "screen.h"

namespace game_screens {

std::vector<Button> menu_buttons() {
    std::vector<Button> menu;
    create_menu(menu, test_support::screen_size());
    return menu;
}

void build_combat_screen(Combat_screen& screen) {
    init_default_mage(screen.player);
    std::vector<Ennemy> roster;
    create_ennemies(roster);
    if (!roster.empty()) {
        // push_back copies the enemy, so it outlives the local roster.
        screen.ennemies.push_back(roster.front());
    }
    // Comes last because the interface is built from the player and enemies filled in above.
    create_combat_interface(screen.player, screen.ennemies, test_support::screen_size(),
                            screen.ennemies_stats, screen.player_stats);
}

void draw_combat_frame(Combat_screen& screen) {
    display_combat_interface(screen.player, screen.player_stats, screen.ennemies,
                             screen.ennemies_stats);
}

}  // namespace game_screens
