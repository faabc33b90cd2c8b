/*
 * Matches typed direction codes against a spell book and carries out the casts. cast_spell grows
 * the caller's entry one code at a time, counts the spells that still fit it, and hands a
 * completed spell to use_spell, which takes the costs and deals the damage. Player and enemy casts
 * share one damage rule. The entry lives with the caller, so successive calls must pass the same
 * vector.
 */
#include "spells.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "combat.h"
#include "ennemy.h"
#include "player.h"
#include "table_entry.h"
#include "utilities.h"

namespace {

// Display names, indexed by Elements value and by direction code.
const std::vector<std::string> elements = {"Fire", "Air", "Water", "Earth", "Eather"};
const std::vector<std::string> arrows = {"↑", "→", "↓", "←"};

// The size test comes first because std::equal reads as many codes from the combination as the
// entry has. An empty entry begins every combination.
bool begins_with(const std::vector<int>& combinaison, const std::vector<int>& entry) {
    return combinaison.size() >= entry.size() &&
           std::equal(entry.begin(), entry.end(), combinaison.begin());
}

bool begins_a_longer_spell(const Spell& spell, const std::vector<Spell>& book) {
    const std::vector<int>& mine = spell.combinaison;
    return std::any_of(book.begin(), book.end(), [&mine](const Spell& other) {
        // Strictly longer, so a spell never counts as its own continuation, nor does another spell
        // with the same combination.
        return other.combinaison.size() > mine.size() && begins_with(other.combinaison, mine);
    });
}

// The entry names the spell only when it is the spell's whole combination: the lookup falls
// back to the book's first spell, which must not be cast for an entry of the same length.
bool names_spell_in_full(const std::vector<int>& entry, const Spell& spell) {
    // An empty book yields a default spell whose combination is empty too; without the first test,
    // ending an empty entry would cast that nameless spell.
    return !entry.empty() && spell.combinaison == entry;
}

// Shield first, then health; health never falls below 0. Shared by both kinds of target.
template <typename Target>
void apply_damage(Target& target, const Spell& spell) {
    const float damage = static_cast<float>(spell.damage);
    if (target.shield >= damage) {
        inc_shield(target, -damage);
        return;
    }
    float to_health = damage;
    if (target.shield > 0) {
        // Worked out before the shield is reduced, since it needs the old value. With shield 4 and
        // damage 10, 6 goes on to health; a target with only 3 health left loses 3.
        to_health = damage - target.shield;
        inc_shield(target, -target.shield);
    }
    inc_health(target, target.health >= to_health ? -to_health : -target.health);
}

}  // namespace

void init_spell(Spell& spell, const std::string& name, int damage, int mana_cost, float precision,
                bool zone, std::vector<Elements> spell_elements, std::vector<int> combinaison) {
    spell.name = name;
    spell.damage = damage;
    spell.health_cost = 0;
    spell.mana_cost = mana_cost;
    spell.precision = precision;
    spell.zone = zone;
    spell.elements = std::move(spell_elements);
    spell.combinaison = std::move(combinaison);
}

void init_spells(std::vector<Spell>& spells) {
    // One record serves for all six: init_spell overwrites every field and push_back stores a
    // copy, so nothing carries over from one spell to the next.
    Spell spell;
    init_spell(spell, "Fire Ball", 10, 5, 0.8f, true, {FIRE}, {UP, RIGHT, UP});
    spells.push_back(spell);
    init_spell(spell, "Tsunami", 15, 8, 1.0f, true, {WATER}, {UP, DOWN, RIGHT});
    spells.push_back(spell);
    init_spell(spell, "Tailwind CSS", 8, 4, 0.8f, false, {AIR}, {UP, UP, UP});
    spells.push_back(spell);
    init_spell(spell, "Rolling Rock", 15, 13, 0.7f, false, {EARTH}, {DOWN, UP, LEFT});
    spells.push_back(spell);
    init_spell(spell, "Lightning", 20, 10, 0.8f, false, {AIR, FIRE}, {DOWN, UP, LEFT, UP});
    spells.push_back(spell);
    init_spell(spell, "Bubble", 5, 2, 1.0f, false, {AIR, WATER}, {UP, UP, UP, UP});
    spells.push_back(spell);
}

int possible_spell(const std::vector<Spell>& book, const std::vector<int>& entry) {
    return static_cast<int>(std::count_if(book.begin(), book.end(), [&entry](const Spell& spell) {
        return begins_with(spell.combinaison, entry);
    }));
}

bool finished_with_enter(const Spell& spell, const std::vector<Spell>& book) {
    // An empty combination begins every non-empty one, so it is ruled out first.
    return !spell.combinaison.empty() && begins_a_longer_spell(spell, book);
}

// For the built-in spells this gives Tailwind CSS, which begins Bubble, and Rolling Rock, which
// begins Lightning.
std::vector<std::string> spells_finished_with_enter(const std::vector<Spell>& book) {
    std::vector<std::string> names;
    for (const Spell& spell : book) {
        if (finished_with_enter(spell, book)) {
            names.push_back(spell.name);
        }
    }
    return names;
}

// Returns a copy, and never reports a miss: callers must compare the combination themselves, as
// cast_spell does through names_spell_in_full. Among equal combinations the first in book order
// wins.
Spell find_spell_by_combinaison(const std::vector<Spell>& book, const std::vector<int>& entry) {
    for (const Spell& spell : book) {
        if (spell.combinaison == entry) {
            return spell;
        }
    }
    // An empty book has no first spell: a default spell casts nothing.
    return book.empty() ? Spell{} : book.front();
}

void spell_damage(Ennemy& target, const Spell& spell) {
    apply_damage(target, spell);
}

void ennemy_use_spell(const Spell& spell, Player& target, Ennemy& caster) {
    // Paid before the roll, so a failed cast costs the enemy as much as a successful one.
    inc_health(caster, -static_cast<float>(spell.health_cost));
    if (random_success(spell.precision)) {
        apply_damage(target, spell);
        std::cout << caster.name << " casts " << spell.name << std::endl;
    } else {
        std::cout << caster.name << " fails " << spell.name << std::endl;
    }
}

// With the built-in spells, UP leaves four candidates and UP, DOWN leaves only Tsunami, still
// incomplete, so both return false; RIGHT then completes it and casts at once. DOWN, UP, LEFT fits
// both Rolling Rock and Lightning, so it waits: END_SPELL casts the first, another UP the second.
bool cast_spell(Player& player, Player_stats& player_stats, std::vector<int>& entered_combinaison,
                int code, std::vector<Ennemy>& ennemies,
                std::vector<Ennemy_stats>& ennemies_stats) {
    if (code == END_SPELL) {
        const Spell spell = find_spell_by_combinaison(player.spells, entered_combinaison);
        if (names_spell_in_full(entered_combinaison, spell)) {
            use_spell(spell, player, player_stats, ennemies, ennemies_stats);
        }
        return true;
    }

    entered_combinaison.push_back(code);
    const int candidates = possible_spell(player.spells, entered_combinaison);
    if (candidates >= 2) {
        return false;
    }
    if (candidates == 0) {
        std::cout << "Spell doesn't exist" << std::endl;
        entered_combinaison.clear();
        return true;
    }
    const Spell spell = find_spell_by_combinaison(player.spells, entered_combinaison);
    // A single candidate may still lack codes. The lookup then returns the book's first spell,
    // which this test keeps from being cast.
    if (!names_spell_in_full(entered_combinaison, spell)) {
        return false;
    }
    // use_spell may refuse for lack of mana and returns nothing to say so; the casting is over
    // either way.
    use_spell(spell, player, player_stats, ennemies, ennemies_stats);
    entered_combinaison.clear();
    return true;
}

void use_spell(const Spell& spell, Player& player, Player_stats& player_stats,
               std::vector<Ennemy>& ennemies, std::vector<Ennemy_stats>& ennemies_stats) {
    // Mana equal to the cost is enough: 5 mana pays for Fire Ball and leaves 0. A refusal comes
    // before any cost is taken or target chosen.
    if (player.mana - static_cast<float>(spell.mana_cost) < 0) {
        std::cout << "Not enough mana" << std::endl;
        return;
    }
    inc_health(player, -static_cast<float>(spell.health_cost));
    inc_mana(player, -static_cast<float>(spell.mana_cost));
    if (spell.zone) {
        for (Ennemy& ennemy : ennemies) {
            spell_damage(ennemy, spell);
        }
    } else {
        // The target is chosen only for a spell without zone, and after the costs have been taken.
        spell_damage(choose_target(player, player_stats, ennemies, ennemies_stats), spell);
    }
    std::cout << player.name << " casts " << spell.name << std::endl;
}

std::string direction_arrow(int code) {
    // The empty string is the fallback for a code outside the table, so print_spell shows just a
    // space for it.
    return table_entry(arrows, code, std::string());
}

void print_spell(const Spell& spell) {
    std::cout << spell.name << std::endl;
    std::cout << "Damage : " << spell.damage << std::endl;
    std::cout << "Mana cost : " << spell.mana_cost << std::endl;
    if (spell.health_cost > 0) {
        std::cout << "Health cost : " << spell.health_cost << std::endl;
    }
    std::cout << "Precision : " << spell.precision << std::endl;
    std::cout << "Elements : ";
    for (Elements element : spell.elements) {
        std::cout << table_entry(elements, element, std::string()) << " ";
    }
    std::cout << std::endl;
    if (spell.zone) {
        std::cout << "Zone" << std::endl;
    }
    std::cout << "Combinaison : ";
    for (int code : spell.combinaison) {
        std::cout << direction_arrow(code) << " ";
    }
    std::cout << std::endl;
    std::cout << std::endl;
}

void print_spell_book(const std::vector<Spell>& spells) {
    for (const Spell& spell : spells) {
        print_spell(spell);
    }
}
