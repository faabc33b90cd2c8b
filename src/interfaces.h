// The combat's console displays.
#ifndef ORVENDAL_INTERFACES_H
#define ORVENDAL_INTERFACES_H

#include <vector>

#include "directions.h"
#include "ennemy.h"
#include "player.h"

void display_combat_menu(const Player& player, const std::vector<Ennemy>& ennemies);
void display_ennemi_turn(const Ennemy& ennemy);
void display_ennemies(const std::vector<Ennemy>& ennemies);

#endif  // ORVENDAL_INTERFACES_H
