// The characters the screen tests draw: the default mage and the roster's first enemy.
#ifndef ORVENDAL_SCREEN_CHARACTERS_H
#define ORVENDAL_SCREEN_CHARACTERS_H

#include <vector>

#include "ennemy.h"
#include "player.h"

namespace screen_test {

inline Player default_mage() {
    Player player;
    init_default_mage(player);
    return player;
}

// Emplialin, the enemy every combat meets.
inline Ennemy emplialin() {
    std::vector<Ennemy> roster;
    create_ennemies(roster);
    return roster.at(0);
}

}  // namespace screen_test

#endif  // ORVENDAL_SCREEN_CHARACTERS_H
