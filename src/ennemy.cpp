/*
 * Builds the roster's enemies from fixed numbers and from spells picked by position out of a
 * locally filled catalogue, then changes their statistics in place. Here the maximums are written
 * by init_ennemy alone; init_stats and init_speed copy them back, while the inc_ functions touch
 * current values only, so a reload discards whatever they added.
 */
#include "ennemy.h"

#include <cstddef>
#include <initializer_list>
#include <iostream>
#include <utility>

namespace {

// Copies the spells in the order the positions are given. Positions count from 0 and are not
// checked, so each must be below catalogue.size().
std::vector<Spell> spells_at(const std::vector<Spell>& catalogue,
                             std::initializer_list<std::size_t> positions) {
    std::vector<Spell> spells;
    for (std::size_t position : positions) {
        spells.push_back(catalogue[position]);
    }
    return spells;
}

}  // namespace

void init_ennemy(Ennemy& ennemy, std::string name, int xp, int health, int shield, int speed,
                 int tame, float escape, float menace, std::vector<Spell> spells) {
    ennemy.name = std::move(name);
    ennemy.xp = xp;
    ennemy.max_health = static_cast<float>(health);
    ennemy.max_shield = static_cast<float>(shield);
    ennemy.max_speed = static_cast<float>(speed);
    ennemy.max_tame = static_cast<float>(tame);
    // Must come after the four maximums: run earlier on a fresh Ennemy, it would copy their
    // initial zeros.
    init_stats(ennemy);
    ennemy.escape = escape;
    ennemy.menace = menace;
    ennemy.spells = std::move(spells);
}

void init_stats(Ennemy& ennemy) {
    ennemy.health = ennemy.max_health;
    ennemy.shield = ennemy.max_shield;
    ennemy.speed = ennemy.max_speed;
    ennemy.tame = ennemy.max_tame;
}

void init_speed(Ennemy& ennemy) {
    ennemy.speed = ennemy.max_speed;
}
// With a maximum of 40, adding -50 to full health leaves -10, and adding 10 leaves 50.
void inc_health(Ennemy& ennemy, float amount) {
    ennemy.health += amount;
}
void inc_shield(Ennemy& ennemy, float amount) {
    ennemy.shield += amount;
}
void inc_speed(Ennemy& ennemy, float amount) {
    ennemy.speed += amount;
}

void create_ennemies(std::vector<Ennemy>& ennemies) {
    std::vector<Spell> catalogue;
    // The positions below reach 5, so at least six spells are needed; reordering them changes what
    // each enemy casts.
    init_spells(catalogue);

    Ennemy emplialin;
    init_ennemy(emplialin, "Emplialin", 60, 40, 50, 20, 50, 0.8f, 0.6f,
                spells_at(catalogue, {0, 2, 4}));
    ennemies.push_back(emplialin);

    Ennemy arzkalin;
    init_ennemy(arzkalin, "Arzkalin", 60, 70, 60, 10, 100, 1.0f, 0.5f,
                spells_at(catalogue, {1, 3, 4}));
    ennemies.push_back(arzkalin);

    Ennemy coindithai;
    init_ennemy(coindithai, "Coindithaï", 32, 30, 15, 20, 10, 0.9f, 0.8f,
                spells_at(catalogue, {5}));
    ennemies.push_back(coindithai);
}

void print_ennemy(const Ennemy& ennemy) {
    std::cout << ennemy.name << std::endl;
    std::cout << "Xp: " << ennemy.xp << std::endl;
    std::cout << "Health: " << ennemy.health << "/" << ennemy.max_health << std::endl;
    std::cout << "Shield: " << ennemy.shield << "/" << ennemy.max_shield << std::endl;
    std::cout << "Speed: " << ennemy.speed << "/" << ennemy.max_speed << std::endl;
    std::cout << "Tame: " << ennemy.tame << "/" << ennemy.max_tame << std::endl;
    // Kept as a fraction: 0.8 prints as 80%.
    std::cout << "Escape: " << ennemy.escape * 100 << "%" << std::endl;
    std::cout << "Menace: " << ennemy.menace * 100 << "%" << std::endl;
    std::cout << "Spells: ";
    for (const Spell& spell : ennemy.spells) {
        std::cout << spell.name << ", ";
    }
    std::cout << std::endl;
    std::cout << std::endl;
}
