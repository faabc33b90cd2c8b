// The combat screen: where the enemy panels stand, building the panels, drawing a frame.
#ifndef ORVENDAL_COMBAT_INTERFACE_H
#define ORVENDAL_COMBAT_INTERFACE_H

#include <vector>

#include "directions.h"
#include "ennemy.h"
#include "player.h"
#include "ui_elements.h"

// Centres of n enemy panels as fractions of the screen's width and height.
std::vector<std::vector<float>> generate_enemies_positions(int n);

// Overwrites the player panel and appends one panel per enemy, in the enemies' order.
void create_combat_interface(Player& player, std::vector<Ennemy>& ennemies,
                             const std::vector<float>& screen_size,
                             std::vector<Ennemy_stats>& ennemies_stats, Player_stats& player_stats);

// One whole frame of the combat screen (draw_frame, frame.h): black, the enemies' panels, the
// player's, then the window's account of the fight.
void display_combat_interface(Player& player, Player_stats& player_stats,
                              std::vector<Ennemy>& ennemies,
                              std::vector<Ennemy_stats>& ennemies_stats);

#endif  // ORVENDAL_COMBAT_INTERFACE_H
