// Enemies and the roster of the game.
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

void init_ennemy(Ennemy& ennemy, std::string name, int xp, int health, int shield, int speed,
                 int tame, float escape, float menace, std::vector<Spell> spells);
void init_stats(Ennemy& ennemy);
void init_speed(Ennemy& ennemy);
void inc_health(Ennemy& ennemy, float amount);
void inc_shield(Ennemy& ennemy, float amount);
void inc_speed(Ennemy& ennemy, float amount);

// Appends the three roster enemies after what the list holds.
void create_ennemies(std::vector<Ennemy>& ennemies);

void print_ennemy(const Ennemy& ennemy);

#endif  // ORVENDAL_ENNEMY_H
