// The combat: its loop with the speed countdown, the enemies' turns and the player's turn.
#ifndef ORVENDAL_COMBAT_H
#define ORVENDAL_COMBAT_H

#include <vector>

#include "directions.h"
#include "ennemy.h"
#include "player.h"
#include "spells.h"

// One key of the combat, as the combat reads it and as the player is told of it. The three
// tables below are the only place a key of the combat is written down: the combat's waits
// poll them, and every screen or text that names a key (the controls screen, --help, the
// hints drawn in the window) takes its label and its meaning from them, through key_words.h.
struct Combat_key {
    int key;            // raylib's key code, as IsKeyPressed takes it
    const char* label;  // the key as the player sees it: "B", "Up", "Enter", "Keypad 1", "1"
    const char* what;   // what it does in its wait, in lower case: "cast a spell", "type Up"
    int code;           // what the wait makes of it: a direction code (UP ... END_SPELL) in the
                        // spell entry, an enemy's number (1 to 4) in the target choice, 0 on
                        // the turn's keys
};

// Each table is in the order its wait looks at the keys: when several of them go down in one
// frame, the first one of the table counts and the others are dropped. The tables never
// change while the program runs.
//
// The player's turn: B, C, I, E.
const std::vector<Combat_key>& turn_keys();
// The spell entry after C: the four arrows (a direction code each), then Enter and keypad
// Enter (END_SPELL both).
const std::vector<Combat_key>& casting_keys();
// The target choice of a single-target spell: keypad 1 to 4, then the number row's 1 to 4
// (the enemy numbers again, for keyboards without a keypad). A key whose code an earlier key
// of the table already has is such a second way to the same enemy.
const std::vector<Combat_key>& target_keys();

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
