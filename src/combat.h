// The combat: its loop with the speed countdown, the enemies' turns and the player's turn.
#ifndef ORVENDAL_COMBAT_H
#define ORVENDAL_COMBAT_H

#include <vector>

#include "directions.h"
#include "ennemy.h"
#include "player.h"
#include "spells.h"

// The combat hands the panels to the combat screen without looking inside them.
struct Player_stats;
struct Ennemy_stats;

// Runs one whole combat against the first enemy of the roster copy.
void init_combat(Player& player, std::vector<Ennemy> roster, const std::vector<float>& screen_size);

void combat(Player& player, Player_stats& player_stats, std::vector<Ennemy>& ennemies,
            std::vector<Ennemy_stats>& ennemies_stats);

// Reports deaths, removes dead enemies and ends the combat on defeat or victory.
void check_deads(Player& player, std::vector<Ennemy>& ennemies, bool& in_combat);

// The same, removing a dead enemy's panel along with it so every survivor keeps its own panel.
void check_deads(Player& player, std::vector<Ennemy>& ennemies,
                 std::vector<Ennemy_stats>& ennemies_stats, bool& in_combat);

Spell choose_spell(const Ennemy& ennemy);
void ennemy_turn(Player& player, Ennemy& ennemy);

void player_turn(Player& player, Player_stats& player_stats, std::vector<Ennemy>& ennemies,
                 std::vector<Ennemy_stats>& ennemies_stats, bool& in_combat);
void attack(Player& player, Player_stats& player_stats, std::vector<Ennemy>& ennemies,
            std::vector<Ennemy_stats>& ennemies_stats);
void casting_spell(Player& player, Player_stats& player_stats, std::vector<Ennemy>& ennemies,
                   std::vector<Ennemy_stats>& ennemies_stats);
Ennemy& choose_target(Player& player, Player_stats& player_stats, std::vector<Ennemy>& ennemies,
                      std::vector<Ennemy_stats>& ennemies_stats);
bool escape(const Player& player, std::vector<Ennemy>& ennemies);

#endif  // ORVENDAL_COMBAT_H
