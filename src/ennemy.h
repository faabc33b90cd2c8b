// Enemies: their record, the helpers that reload or shift one statistic, the roster of three
// enemies the game is built with, and their console report.
#ifndef ORVENDAL_ENNEMY_H
#define ORVENDAL_ENNEMY_H

#include <string>
#include <vector>

#include "directions.h"
#include "spells.h"

struct Ennemy {
    std::string name;
    int xp = 0;
    float health = 0.0f;
    float shield = 0.0f;
    float speed = 0.0f;
    float tame = 0.0f;
    float max_health = 0.0f;
    float max_shield = 0.0f;
    float max_speed = 0.0f;
    float max_tame = 0.0f;
    float escape = 0.0f;
    float menace = 0.0f;
    std::vector<Spell> spells;
};

// Sets every field; the maximums come from the given values and the current ones equal them.
void init_ennemy(Ennemy& ennemy, std::string name, int xp, int health, int shield, int speed,
                 int tame, float escape, float menace, std::vector<Spell> spells);
// Every current statistic back to its maximum.
void init_stats(Ennemy& ennemy);
// The speed countdown back to its maximum.
void init_speed(Ennemy& ennemy);
// Each inc_ adds a signed amount to one statistic, with no bound either way.
void inc_health(Ennemy& ennemy, float amount);
void inc_shield(Ennemy& ennemy, float amount);
void inc_speed(Ennemy& ennemy, float amount);

// Appends the three roster enemies after what the list holds.
void create_ennemies(std::vector<Ennemy>& ennemies);

// The name and every statistic, one a line, then the spells' names and an empty line.
void print_ennemy(const Ennemy& ennemy);

#endif  // ORVENDAL_ENNEMY_H
