// The two screens the measurements draw, built as the game builds them: the menu, and the
// combat screen at the start of a combat (the default mage against the roster's first enemy).
#ifndef ORVENDAL_BENCH_SCREENS_H
#define ORVENDAL_BENCH_SCREENS_H

#include <vector>

#include "ennemy.h"
#include "player.h"
#include "ui_elements.h"

namespace bench_screens {

extern const std::vector<float> SCREEN;

std::vector<Button> menu_buttons();
void draw_menu_frame(const std::vector<Button>& menu);

struct Combat_screen {
    Player player;
    std::vector<Ennemy> ennemies;
    std::vector<Ennemy_stats> ennemies_stats;
    Player_stats player_stats;
};

void build_combat_screen(Combat_screen& screen);
void draw_combat_frame(Combat_screen& screen);

}  // namespace bench_screens

#endif  // ORVENDAL_BENCH_SCREENS_H
