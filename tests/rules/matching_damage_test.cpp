// Matching a typed entry against the spell book, the damage rule, and an enemy's cast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture.h"
#include "ennemy.h"
#include "player.h"
#include "raylib_double.h"
#include "rules_helpers.h"
#include "spells.h"

namespace {

using rules_test::catalogue;

// Candidates are counted by prefix, and a spell whose whole combination equals the entry is still
// one of them. Up up up gives 2: Tailwind CSS, which it completes, and Bubble, which needs one
// more up. A count of 1 therefore does not mean that the spell is complete, as up right shows.
TEST(Matching, PossibleSpellCountsTheSpellsThatBeginWithTheEntry) {
    struct Case {
        const char* entry_shown;
        std::vector<int> entry;
        int candidates;
    };
    // The empty entry is a prefix of all six combinations, so it counts 6. Five ups are longer
    // than Bubble's four, so an entry that runs past a combination must count 0 rather than match
    // on the shared part.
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

// The result alone does not tell a match from the fallback: up right up and up up both give Fire
// Ball. A caller that must know has to compare the entry with the combination of the spell it got.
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

// After the swap Bubble stands first and Fire Ball at index 5. An unmatched entry then falls back
// to Bubble, which shows that the fallback goes by position, while Fire Ball's own combination is
// still found at the far end.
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
    // The empty entry equals the empty spell's combination, yet the result has no name either, so
    // nothing castable comes out of an empty book.
    EXPECT_EQ(find_spell_by_combinaison({}, {}).name, "");
}

// One table serves both directions, the player's spell on an enemy and the enemy's spell on the
// player, so the two cannot drift apart unnoticed.
struct Damage_case {
    int damage;
    float shield, health;
    float shield_after, health_after;
};

// Shield first, then health; a lethal hit leaves health at exactly 0.
const Damage_case damage_cases[] = {
    {10, 20, 50, 10, 50},                           // the shield takes it all
    {10, 10, 50, 0, 50},                            // the shield just holds
    {15, 5, 50, 0, 40},                             // the shield breaks, the rest goes to health
    {20, 5, 3, 0, 0},                               // the rest is more than the health
    {10, 0, 8, 0, 0},                               // no shield, lethal
    {10, 0, 10, 0, 0},                              // no shield, exactly lethal
    {10, 0, 12.5f, 0, 2.5f}, {10, -4, 30, -4, 20},  // a shield below zero stays as it is
};

// The cost is 0 and the precision 1.0, so damage is the one thing that varies between rows. A
// scripted draw for this spell has to name the probability 1.0.
Spell spell_of_damage(int damage) {
    return rules_test::make_spell("Test", damage, 0, 1.0f, false, {FIRE}, {UP});
}

std::string describe(const Damage_case& c) {
    return "damage " + std::to_string(c.damage) + " on shield " + std::to_string(c.shield) +
           ", health " + std::to_string(c.health);
}

// The row of 15 damage on shield 5 and health 50 runs like this: the shield takes 5 and drops to
// 0, the remaining 10 go to health, which ends at 40.
TEST(Damage, SpellDamageOnAnEnemyFollowsTheTable) {
    for (const Damage_case& c : damage_cases) {
        SCOPED_TRACE(describe(c));
        Ennemy target;
        target.shield = c.shield;
        target.health = c.health;
        // The maxima are set to a value that appears nowhere in the table, so a write to them, or
        // a clamp against them, would show up in the checks below.
        target.max_shield = 99;
        target.max_health = 99;

        spell_damage(target, spell_of_damage(c.damage));

        // Exact comparison works here because the table's numbers, 2.5 and 12.5 included, have
        // exact float forms and so do their differences.
        EXPECT_EQ(target.shield, c.shield_after);
        EXPECT_EQ(target.health, c.health_after);
        EXPECT_EQ(target.max_shield, 99.0f);
        EXPECT_EQ(target.max_health, 99.0f);
    }
}

// Scripts one answer of the random double: hit is the outcome handed to the game, and probability
// is the value the game is expected to ask with.
test_double::Draw success(bool hit, float probability) {
    test_double::Draw draw;
    draw.kind = test_double::Draw::Success;
    draw.success = hit;
    draw.probability = probability;
    return draw;
}

// The double's state is global, so it is reset on both sides of a test: draws left over from one
// test must not answer a roll in the next.
struct Enemy_cast : ::testing::Test {
    void SetUp() override { test_double::reset(); }
    void TearDown() override { test_double::reset(); }

    // Health 40 and shield 50 are the starting values behind the checks on the caster below, and
    // the name opens the lines expected on the output.
    Ennemy caster() {
        Ennemy ennemy;
        init_ennemy(ennemy, "Emplialin", 60, 40, 50, 20, 50, 0.8f, 0.6f, {});
        return ennemy;
    }
};

TEST_F(Enemy_cast, AHitFollowsTheDamageTableOnThePlayer) {
    for (const Damage_case& c : damage_cases) {
        SCOPED_TRACE(describe(c));
        // A fresh script for each row, since a cast uses up one draw. The check that no draws are
        // left proves that the roll really took place.
        test_double::set_draws({success(true, 1.0f)});
        Player target;
        target.name = "Odric le dieu";
        target.shield = c.shield;
        target.health = c.health;
        Ennemy ennemy = caster();
        rules_test::Cout_capture out;

        ennemy_use_spell(spell_of_damage(c.damage), target, ennemy);

        EXPECT_EQ(target.shield, c.shield_after);
        EXPECT_EQ(target.health, c.health_after);
        EXPECT_EQ(out.text(), "Emplialin casts Test\n");
        EXPECT_EQ(test_double::draws_left(), 0u);
    }
}

TEST_F(Enemy_cast, TheRollAsksForTheSpellsPrecision) {
    std::vector<Spell> book = catalogue();
    Player target;
    // Shield 20 is more than Rolling Rock's 15 damage, so the hit ends at shield 5 and health is
    // not reached.
    target.shield = 20;
    target.health = 50;
    Ennemy ennemy = caster();
    // The double fails the run when the game asks for another probability than 0.7.
    test_double::set_draws({success(true, 0.7f)});
    rules_test::Cout_capture out;

    ennemy_use_spell(book[3], target, ennemy);  // Rolling Rock, precision 0.7

    EXPECT_EQ(test_double::draws_left(), 0u);
    EXPECT_EQ(target.shield, 5.0f);
    EXPECT_EQ(out.text(), "Emplialin casts Rolling Rock\n");
    EXPECT_TRUE(rules_test::unflushed_line_ends(out).empty());
}

// The health cost is charged whatever the roll says: a miss spares the player but still takes the
// caster from 40 to 36.
TEST_F(Enemy_cast, AMissLeavesThePlayerUnchangedButTheHealthCostIsPaid) {
    Spell spell = spell_of_damage(10);
    spell.health_cost = 4;
    Player target;
    target.shield = 5;
    target.health = 50;
    Ennemy ennemy = caster();
    test_double::set_draws({success(false, 1.0f)});
    rules_test::Cout_capture out;

    ennemy_use_spell(spell, target, ennemy);

    EXPECT_EQ(target.shield, 5.0f);
    EXPECT_EQ(target.health, 50.0f);
    EXPECT_EQ(ennemy.health, 36.0f);
    // The cost comes straight off health. Had it gone through the damage rule, the shield would
    // have absorbed it and dropped to 46.
    EXPECT_EQ(ennemy.shield, 50.0f);
    EXPECT_EQ(out.text(), "Emplialin fails Test\n");
    EXPECT_TRUE(rules_test::unflushed_line_ends(out).empty());
}

TEST_F(Enemy_cast, AHitChargesTheHealthCostToo) {
    Spell spell = spell_of_damage(10);
    spell.health_cost = 4;
    Player target;
    // With no shield the whole 10 damage reaches health, 50 to 40, while the caster pays the same
    // 4 as on a miss.
    target.shield = 0;
    target.health = 50;
    Ennemy ennemy = caster();
    test_double::set_draws({success(true, 1.0f)});
    rules_test::Cout_capture out;

    ennemy_use_spell(spell, target, ennemy);

    EXPECT_EQ(target.health, 40.0f);
    EXPECT_EQ(ennemy.health, 36.0f);
    EXPECT_EQ(out.text(), "Emplialin casts Test\n");
}

// An enemy's zone spell hits the player alone and costs it no mana.
TEST_F(Enemy_cast, AZoneSpellHitsThePlayerLikeAnyOther) {
    const Spell fire_ball = catalogue()[0];
    Player target;
    target.shield = 20;
    target.health = 50;
    target.mana = 3;
    Ennemy ennemy = caster();
    // The probability is Fire Ball's own precision, 0.8; the double would reject a roll with
    // another value.
    test_double::set_draws({success(true, 0.8f)});
    rules_test::Cout_capture out;

    ennemy_use_spell(fire_ball, target, ennemy);

    EXPECT_EQ(target.shield, 10.0f);
    EXPECT_EQ(target.mana, 3.0f);
    // The caster is not caught in its own zone: its health stays at the initial 40.
    EXPECT_EQ(ennemy.health, 40.0f);
    EXPECT_EQ(out.text(), "Emplialin casts Fire Ball\n");
}

}  // namespace
