// Matching a typed entry against the spell book, the damage rule, and an enemy's cast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture.h"
#include "characters.h"
#include "ennemy.h"
#include "fresh_double.h"
#include "player.h"
#include "raylib_double.h"
#include "rules_helpers.h"
#include "script_makers.h"
#include "spells.h"

namespace {

using test_double::hit;
using test_support::catalogue;
using test_support::Cout_capture;
using test_support::unflushed_line_ends;

TEST(Matching, PossibleSpellCountsTheSpellsThatBeginWithTheEntry) {
    struct Case {
        const char* entry_shown;
        std::vector<int> entry;
        int candidates;
    };
    const Case cases[] = {
        {"nothing typed", {}, 6},
        {"up", {UP}, 4},
        {"up up", {UP, UP}, 2},
        {"up up up", {UP, UP, UP}, 2},
        {"up right", {UP, RIGHT}, 1},
        {"down", {DOWN}, 2},
        {"down up left", {DOWN, UP, LEFT}, 2},
        {"down up left up", {DOWN, UP, LEFT, UP}, 1},
        {"up up up up", {UP, UP, UP, UP}, 1},
        {"right", {RIGHT}, 0},
        {"left", {LEFT}, 0},
        {"up left", {UP, LEFT}, 0},
        {"up right up up", {UP, RIGHT, UP, UP}, 0},
        {"longer than any", {UP, UP, UP, UP, UP}, 0},
    };
    const std::vector<Spell> book = catalogue();
    for (const Case& c : cases) {
        EXPECT_EQ(possible_spell(book, c.entry), c.candidates) << c.entry_shown;
    }
}

TEST(Matching, PossibleSpellOnAnEmptyBookIsZero) {
    EXPECT_EQ(possible_spell({}, {}), 0);
    EXPECT_EQ(possible_spell({}, {UP}), 0);
}

TEST(Matching, LookupGivesTheExactMatchElseTheFirstSpellOfTheBook) {
    struct Case {
        std::vector<int> entry;
        std::string name;
    };
    const Case cases[] = {
        {{UP, RIGHT, UP}, "Fire Ball"},
        {{UP, DOWN, RIGHT}, "Tsunami"},
        {{UP, UP, UP}, "Tailwind CSS"},
        {{DOWN, UP, LEFT}, "Rolling Rock"},
        {{DOWN, UP, LEFT, UP}, "Lightning"},
        {{UP, UP, UP, UP}, "Bubble"},
        // No exact match: the book's first spell, whatever its combination.
        {{UP, UP}, "Fire Ball"},
        {{}, "Fire Ball"},
        {{DOWN, UP}, "Fire Ball"},
        {{LEFT, LEFT, LEFT}, "Fire Ball"},
    };
    const std::vector<Spell> book = catalogue();
    for (const Case& c : cases) {
        const Spell found = find_spell_by_combinaison(book, c.entry);
        EXPECT_EQ(found.name, c.name) << "entry of " << c.entry.size() << " codes";
    }
}

TEST(Matching, LookupInAnotherOrderFollowsThatBook) {
    std::vector<Spell> book = catalogue();
    std::swap(book[0], book[5]);
    EXPECT_EQ(find_spell_by_combinaison(book, {UP, UP}).name, "Bubble");
    EXPECT_EQ(find_spell_by_combinaison(book, {UP, RIGHT, UP}).name, "Fire Ball");
}

// An empty book has no first spell to fall back on: the lookup gives a spell that casts nothing.
TEST(Matching, LookupInAnEmptyBookGivesAnEmptySpell) {
    const Spell found = find_spell_by_combinaison({}, {UP, RIGHT, UP});
    EXPECT_EQ(found.name, "");
    EXPECT_TRUE(found.combinaison.empty());
    EXPECT_EQ(found.damage, 0);
    EXPECT_EQ(find_spell_by_combinaison({}, {}).name, "");
}

struct Damage_case {
    int damage;
    float shield, health;
    float shield_after, health_after;
};

// Shield first, then health; a lethal hit leaves health at exactly 0.
const Damage_case damage_cases[] = {
    {10, 20, 50, 10, 50},     // the shield takes it all
    {10, 10, 50, 0, 50},      // the shield just holds
    {15, 5, 50, 0, 40},       // the shield breaks, the rest goes to health
    {20, 5, 3, 0, 0},         // the rest is more than the health
    {10, 0, 8, 0, 0},         // no shield, lethal
    {10, 0, 10, 0, 0},        // no shield, exactly lethal
    {10, 0, 12.5f, 0, 2.5f},  // no shield, a fraction of health left
    {10, -4, 30, -4, 20},     // a shield below zero stays as it is
};

Spell spell_of_damage(int damage) {
    return rules_test::make_spell("Test", damage, 0, 1.0f, false, {FIRE}, {UP});
}

std::string describe(const Damage_case& c) {
    return "damage " + std::to_string(c.damage) + " on shield " + std::to_string(c.shield) +
           ", health " + std::to_string(c.health);
}

TEST(Damage, SpellDamageOnAnEnemyFollowsTheTable) {
    for (const Damage_case& c : damage_cases) {
        SCOPED_TRACE(describe(c));
        Ennemy target;
        target.shield = c.shield;
        target.health = c.health;
        target.max_shield = 99;
        target.max_health = 99;

        spell_damage(target, spell_of_damage(c.damage));

        EXPECT_EQ(target.shield, c.shield_after);
        EXPECT_EQ(target.health, c.health_after);
        EXPECT_EQ(target.max_shield, 99.0f);
        EXPECT_EQ(target.max_health, 99.0f);
    }
}

// Emplialin casting at the player.
class EnemyCast : public test_double::FreshDouble {
protected:
    static Ennemy caster() {
        Ennemy ennemy;
        init_ennemy(ennemy, "Emplialin", 60, 40, 50, 20, 50, 0.8f, 0.6f, {});
        return ennemy;
    }

    static Player target(float shield, float health) {
        Player player;
        player.name = "Odric le dieu";
        player.shield = shield;
        player.health = health;
        return player;
    }
};

TEST_F(EnemyCast, AHitFollowsTheDamageTableOnThePlayer) {
    for (const Damage_case& c : damage_cases) {
        SCOPED_TRACE(describe(c));
        test_double::set_draws({hit(1.0f)});
        Player player = target(c.shield, c.health);
        Ennemy ennemy = caster();
        Cout_capture out;

        ennemy_use_spell(spell_of_damage(c.damage), player, ennemy);

        EXPECT_EQ(player.shield, c.shield_after);
        EXPECT_EQ(player.health, c.health_after);
        EXPECT_EQ(out.text(), "Emplialin casts Test\n");
        EXPECT_EQ(test_double::draws_left(), 0u);
    }
}

TEST_F(EnemyCast, TheRollAsksForTheSpellsPrecision) {
    const std::vector<Spell> book = catalogue();
    Player player = target(20, 50);
    Ennemy ennemy = caster();
    // The double fails the run when the game asks for another probability than 0.7.
    test_double::set_draws({hit(0.7f)});
    Cout_capture out;

    ennemy_use_spell(book[3], player, ennemy);  // Rolling Rock, precision 0.7

    EXPECT_EQ(test_double::draws_left(), 0u);
    EXPECT_EQ(player.shield, 5.0f);
    EXPECT_EQ(out.text(), "Emplialin casts Rolling Rock\n");
    EXPECT_TRUE(unflushed_line_ends(out).empty());
}

// The caster pays its spell's health cost whether the spell hits or misses.
TEST_F(EnemyCast, TheHealthCostIsPaidOnAHitAndOnAMiss) {
    struct Case {
        const char* what;
        bool hits;
        float shield, health;              // the player's
        float shield_after, health_after;  // the player's
        const char* line;
    };
    const Case cases[] = {
        {"a miss leaves the player unchanged", false, 5, 50, 5, 50, "Emplialin fails Test\n"},
        {"a hit takes its damage", true, 0, 50, 0, 40, "Emplialin casts Test\n"},
    };
    Spell spell = spell_of_damage(10);
    spell.health_cost = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player player = target(c.shield, c.health);
        Ennemy ennemy = caster();
        test_double::set_draws({test_double::roll(c.hits, 1.0f)});
        Cout_capture out;

        ennemy_use_spell(spell, player, ennemy);

        EXPECT_EQ(player.shield, c.shield_after);
        EXPECT_EQ(player.health, c.health_after);
        EXPECT_EQ(ennemy.health, 36.0f);
        EXPECT_EQ(ennemy.shield, 50.0f);
        EXPECT_EQ(out.text(), c.line);
        EXPECT_TRUE(unflushed_line_ends(out).empty());
    }
}

// An enemy's zone spell hits the player alone and costs it no mana.
TEST_F(EnemyCast, AZoneSpellHitsThePlayerLikeAnyOther) {
    const Spell fire_ball = catalogue()[0];
    Player player = target(20, 50);
    player.mana = 3;
    Ennemy ennemy = caster();
    test_double::set_draws({hit(0.8f)});
    Cout_capture out;

    ennemy_use_spell(fire_ball, player, ennemy);

    EXPECT_EQ(player.shield, 10.0f);
    EXPECT_EQ(player.mana, 3.0f);
    EXPECT_EQ(ennemy.health, 40.0f);
    EXPECT_EQ(out.text(), "Emplialin casts Fire Ball\n");
}

}  // namespace
