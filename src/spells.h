// Spells: the record, the built-in catalogue, matching typed combinations, the damage
// rule, the enemies' and the player's casts, and the spell reports.
#ifndef ORVENDAL_SPELLS_H
#define ORVENDAL_SPELLS_H

#include <string>
#include <vector>

#include "directions.h"

struct Player;
struct Ennemy;
struct Player_stats;
struct Ennemy_stats;

enum Elements : int { FIRE = 0, AIR = 1, WATER = 2, EARTH = 3, EATHER = 4 };

struct Spell {
    std::string name;
    int damage = 0;
    int health_cost = 0;
    int mana_cost = 0;
    float precision = 0.0f;
    bool zone = false;
    std::vector<Elements> elements;
    std::vector<int> combinaison;
};

// Overwrites every field of the spell; health_cost is set to 0.
void init_spell(Spell& spell, const std::string& name, int damage, int mana_cost, float precision,
                bool zone, std::vector<Elements> elements, std::vector<int> combinaison);

// Appends the six built-in spells, in catalogue order, after what the list holds.
void init_spells(std::vector<Spell>& spells);

// Number of spells of the book whose combination begins with the entry.
int possible_spell(const std::vector<Spell>& book, const std::vector<int>& entry);

// Whether the spell is finished with Enter: its whole combination begins a longer spell of the
// book, so that the entry waits for more codes.
bool finished_with_enter(const Spell& spell, const std::vector<Spell>& book);

// The names of the book's spells that are finished with Enter, in book order.
std::vector<std::string> spells_finished_with_enter(const std::vector<Spell>& book);

// The first spell whose combination equals the entry, else the book's first spell
// (an empty book gives a default spell with an empty combination).
Spell find_spell_by_combinaison(const std::vector<Spell>& book, const std::vector<int>& entry);

// The damage rule on an enemy: shield first, then health, never below 0.
void spell_damage(Ennemy& target, const Spell& spell);

// An enemy's cast at the player, hitting with the spell's precision.
void ennemy_use_spell(const Spell& spell, Player& target, Ennemy& caster);

// The spell-entry state machine: takes one typed code, returns true when the casting is over.
bool cast_spell(Player& player, Player_stats& player_stats, std::vector<int>& entered_combinaison,
                int code, std::vector<Ennemy>& ennemies, std::vector<Ennemy_stats>& ennemies_stats);

// The player's cast: mana check, costs, targets, then the " casts " line.
void use_spell(const Spell& spell, Player& player, Player_stats& player_stats,
               std::vector<Ennemy>& ennemies, std::vector<Ennemy_stats>& ennemies_stats);

// The arrow that the spell book prints for a direction code ("↑" for UP); empty for any
// other code, END_SPELL included.
std::string direction_arrow(int code);

void print_spell(const Spell& spell);
void print_spell_book(const std::vector<Spell>& spells);

#endif  // ORVENDAL_SPELLS_H
