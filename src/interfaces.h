// The combat's console displays.
#ifndef ORVENDAL_INTERFACES_H
#define ORVENDAL_INTERFACES_H

#include <vector>

#include "directions.h"
#include "ennemy.h"
#include "player.h"

// The player's and every enemy's report, then the three numbered choices of a turn.
void display_combat_menu(const Player& player, const std::vector<Ennemy>& ennemies);
// "<name>'s turn".
void display_ennemi_turn(const Ennemy& ennemy);
// One line an enemy, "<index>, <name>", counted from 0.
void display_ennemies(const std::vector<Ennemy>& ennemies);

#endif  // ORVENDAL_INTERFACES_H
