// The game's own characters and spells, built by the game's functions as a combat gets them:
// the default mage, the roster and its first enemy, the spell catalogue.
#ifndef ORVENDAL_TESTS_CHARACTERS_H
#define ORVENDAL_TESTS_CHARACTERS_H

#include <vector>

#include "ennemy.h"
#include "player.h"
#include "spells.h"

namespace test_support {

inline Player default_mage() {
    Player player;
    init_default_mage(player);
    return player;
}

// The three enemies, in roster order.
inline std::vector<Ennemy> roster() {
    std::vector<Ennemy> ennemies;
    create_ennemies(ennemies);
    return ennemies;
}

// Emplialin, the enemy every combat meets.
inline Ennemy emplialin() {
    return roster().at(0);
}

// The six built-in spells, in catalogue order.
inline std::vector<Spell> catalogue() {
    std::vector<Spell> spells;
    init_spells(spells);
    return spells;
}

}  // namespace test_support

#endif  // ORVENDAL_TESTS_CHARACTERS_H
