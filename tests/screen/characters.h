// The characters the screen tests draw: the default mage and the roster's first enemy.
#ifndef ORVENDAL_SCREEN_CHARACTERS_H
#define ORVENDAL_SCREEN_CHARACTERS_H

#include "ennemy.h"
#include "player.h"

namespace screen_test {

// Built field by field with the default mage's values.
inline Player default_mage() {
    Player player;
    player.name = "Odric le dieu";
    player.player_class = MAGE;
    player.xp = 0;
    player.max_health = player.health = 50;
    player.max_shield = player.shield = 20;
    player.max_speed = player.speed = 10;
    player.max_mana = player.mana = 50;
    player.max_energy = player.energy = 0;
    player.escape = 1.0f;
    player.menace = 0.7f;
    return player;
}

// Built field by field with Emplialin's values.
inline Ennemy emplialin() {
    Ennemy ennemy;
    ennemy.name = "Emplialin";
    ennemy.xp = 60;
    ennemy.max_health = ennemy.health = 40;
    ennemy.max_shield = ennemy.shield = 50;
    ennemy.max_speed = ennemy.speed = 20;
    ennemy.max_tame = ennemy.tame = 50;
    ennemy.escape = 0.8f;
    ennemy.menace = 0.6f;
    return ennemy;
}

}  // namespace screen_test

#endif  // ORVENDAL_SCREEN_CHARACTERS_H
