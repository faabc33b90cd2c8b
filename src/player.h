// The player's character: its record, the default mage every game starts with, the helpers that
// reload or shift one statistic, and its console report.
#ifndef ORVENDAL_PLAYER_H
#define ORVENDAL_PLAYER_H

#include <string>
#include <vector>

#include "directions.h"
#include "spells.h"

enum Player_classes : int {
    MAGE = 0,
    ALCHIMIST = 1,
    WARRIOR = 2,
    ENGINEER = 3,
    ARCHER = 4,
    TAMER = 5
};

// Display names of the classes, indexed by Player_classes value.
inline constexpr const char* player_class_names[] = {"Mage",     "Alchimist", "Warrior",
                                                     "Engineer", "Archer",    "Tamer"};

// The display name of a class; a value beyond the list gives "" rather than reading past it.
const char* class_display_name(int player_class);

struct Player {
    std::string name;
    int player_class = MAGE;
    int xp = 0;
    float health = 0.0f;
    float shield = 0.0f;
    float speed = 0.0f;
    float mana = 0.0f;
    float energy = 0.0f;
    float max_health = 0.0f;
    float max_shield = 0.0f;
    float max_speed = 0.0f;
    float max_mana = 0.0f;
    float max_energy = 0.0f;
    float escape = 0.0f;
    float menace = 0.0f;
    std::vector<Spell> spells;
};

// Odric le dieu, the mage with the built-in spell book, at full statistics.
void init_default_mage(Player& player);
// Every current statistic back to its maximum.
void init_stats(Player& player);
// The speed countdown back to its maximum.
void init_speed(Player& player);
// Each inc_ adds a signed amount to one statistic, with no bound either way.
void inc_health(Player& player, float amount);
void inc_shield(Player& player, float amount);
void inc_speed(Player& player, float amount);
void inc_mana(Player& player, float amount);
void inc_energy(Player& player, float amount);
// Adds experience.
void level_up(Player& player, int amount);

// The name, class and every statistic, one a line, then an empty line.
void print_player(const Player& player);

#endif  // ORVENDAL_PLAYER_H
