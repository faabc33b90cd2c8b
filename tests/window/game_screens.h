// The menu and the combat screen, built and drawn as the game does, for the back-end tests of
// this folder and the benchmarks of bench/: the menu from the game's own create_menu, and the
// combat screen at the start of a combat (the default mage against the roster's first enemy).
// Nothing here picks a back end: the executable that links it brings one.
#ifndef ORVENDAL_TESTS_WINDOW_GAME_SCREENS_H
#define ORVENDAL_TESTS_WINDOW_GAME_SCREENS_H

#include <vector>

#include "ennemy.h"
#include "main.h"
#include "player.h"
#include "ui_elements.h"

namespace game_screens {

// The menu's buttons; draw_menu_frame (the game's own, from main.h) draws a frame of them.
std::vector<Button> menu_buttons();

struct Combat_screen {
    Player player;
    std::vector<Ennemy> ennemies;
    std::vector<Ennemy_stats> ennemies_stats;
    Player_stats player_stats;
};

// Leaves ennemies empty if the roster ever is.
void build_combat_screen(Combat_screen& screen);
void draw_combat_frame(Combat_screen& screen);

}  // namespace game_screens

#endif  // ORVENDAL_TESTS_WINDOW_GAME_SCREENS_H
