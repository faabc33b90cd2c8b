// Shared pieces of the rules tests: naming typed codes, small spells made for a test, the
// names of a book, and default-made records checked over memory that is not zero.
#ifndef ORVENDAL_RULES_HELPERS_H
#define ORVENDAL_RULES_HELPERS_H

#include <cstddef>
#include <new>
#include <string>
#include <vector>

#include "directions.h"
#include "spells.h"

namespace rules_test {

// "↑ → Enter": typed codes as the player sees them, for failure messages.
inline std::string describe(const std::vector<int>& codes) {
    std::string text;
    for (int code : codes) {
        if (!text.empty()) {
            text += " ";
        }
        if (code == END_SPELL) {
            text += "Enter";
        } else if (const std::string arrow = direction_arrow(code); !arrow.empty()) {
            text += arrow;
        } else {
            text += "code " + std::to_string(code);
        }
    }
    return text.empty() ? "(nothing)" : text;
}

inline Spell make_spell(const std::string& name, int damage, int mana_cost, float precision,
                        bool zone, const std::vector<Elements>& elements,
                        const std::vector<int>& combinaison, int health_cost = 0) {
    Spell spell;
    init_spell(spell, name, damage, mana_cost, precision, zone, elements, combinaison);
    spell.health_cost = health_cost;
    return spell;
}

inline std::vector<std::string> names_of(const std::vector<Spell>& spells) {
    std::vector<std::string> names;
    names.reserve(spells.size());
    for (const Spell& spell : spells) {
        names.push_back(spell.name);
    }
    return names;
}

// Runs check on a default-made T built over memory first filled with a non-zero pattern, so
// that a field without an initialiser shows the pattern instead of passing as 0 by luck.
template <typename T, typename Check>
void check_default_made(Check check) {
    alignas(T) unsigned char storage[sizeof(T)];
    volatile unsigned char* bytes = storage;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bytes[i] = 0xA5;
    }
    T* made = new (storage) T;
    check(*made);
    made->~T();
}

}  // namespace rules_test

#endif  // ORVENDAL_RULES_HELPERS_H
