/*
 * Fills, shifts and prints a player record through free functions that change the caller's object
 * in place. Maximums are set first and current values are copied from them, so both halves of a
 * statistic start equal. The adders leave the maximums alone, and nothing here compares a current
 * value with its maximum.
 */
#include "player.h"

#include <iostream>

#include "table_entry.h"

const char* class_display_name(int player_class) {
    return table_entry(player_class_names, player_class, "");
}

void init_default_mage(Player& player) {
    player.name = "Odric le dieu";
    player.player_class = MAGE;
    player.xp = 0;
    player.max_health = 50;
    player.max_shield = 20;
    player.max_speed = 10;
    player.max_mana = 50;
    player.max_energy = 0;
    // Must follow the maximums above, since it copies them: health becomes 50 and energy 0.
    init_stats(player);
    init_spells(player.spells);
    player.escape = 1.0f;
    player.menace = 0.7f;
}

void init_stats(Player& player) {
    player.health = player.max_health;
    player.shield = player.max_shield;
    player.speed = player.max_speed;
    player.mana = player.max_mana;
    player.energy = player.max_energy;
}

// Apart from init_stats so that speed can be reloaded without also restoring health, shield, mana
// and energy.
void init_speed(Player& player) {
    player.speed = player.max_speed;
}
void inc_health(Player& player, float amount) {
    player.health += amount;
}
void inc_shield(Player& player, float amount) {
    player.shield += amount;
}
void inc_speed(Player& player, float amount) {
    player.speed += amount;
}
void inc_mana(Player& player, float amount) {
    player.mana += amount;
}
void inc_energy(Player& player, float amount) {
    player.energy += amount;
}
void level_up(Player& player, int amount) {
    player.xp += amount;
}

void print_player(const Player& player) {
    std::cout << player.name << std::endl;
    std::cout << class_display_name(player.player_class) << std::endl;
    std::cout << "Xp: " << player.xp << std::endl;
    std::cout << "Health: " << player.health << "/" << player.max_health << std::endl;
    std::cout << "Shield: " << player.shield << "/" << player.max_shield << std::endl;
    std::cout << "Mana: " << player.mana << "/" << player.max_mana << std::endl;
    std::cout << "Energy: " << player.energy << "/" << player.max_energy << std::endl;
    std::cout << "Speed: " << player.speed << "/" << player.max_speed << std::endl;
    // escape and menace are stored as fractions and have no maximum; the default mage's 1.0 and
    // 0.7 print as 100% and 70%.
    std::cout << "Escape: " << player.escape * 100 << "%" << std::endl;
    std::cout << "Menace: " << player.menace * 100 << "%" << std::endl;
    std::cout << std::endl;
}
