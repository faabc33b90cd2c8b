// The spell record and the six built-in spells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules_helpers.h"
#include "spells.h"

namespace {

using rules_test::catalogue;
using rules_test::make_spell;
using rules_test::names_of;

// Pins down the spell data that the rest of the rules builds on: the values and order of the
// built-in spells, how the two init functions fill a list or a record, and that a Spell is a plain
// value with its own lists and empty defaults. The expected table is written out by hand, so a
// change to a built-in spell has to be made here as well.
TEST(Catalogue, HoldsTheSixSpellsWithTheirNumbersElementsAndCombinations) {
    struct Row {
        std::string name;
        int damage;
        int mana_cost;
        float precision;
        bool zone;
        std::vector<Elements> elements;
        std::vector<int> combinaison;
    };
    // Rows are compared by position, so order counts. Two combinations begin longer ones: Tailwind
    // CSS is the start of Bubble, and Rolling Rock the start of Lightning.
    const std::vector<Row> rows = {
        {"Fire Ball", 10, 5, 0.8f, true, {FIRE}, {UP, RIGHT, UP}},
        {"Tsunami", 15, 8, 1.0f, true, {WATER}, {UP, DOWN, RIGHT}},
        {"Tailwind CSS", 8, 4, 0.8f, false, {AIR}, {UP, UP, UP}},
        {"Rolling Rock", 15, 13, 0.7f, false, {EARTH}, {DOWN, UP, LEFT}},
        {"Lightning", 20, 10, 0.8f, false, {AIR, FIRE}, {DOWN, UP, LEFT, UP}},
        {"Bubble", 5, 2, 1.0f, false, {AIR, WATER}, {UP, UP, UP, UP}},
    };

    const std::vector<Spell> spells = catalogue();

    // Stops the test on a wrong size, as the loop indexes spells by row number.
    ASSERT_EQ(spells.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("position " + std::to_string(i) + ": " + rows[i].name);
        const Spell& spell = spells[i];
        EXPECT_EQ(spell.name, rows[i].name);
        EXPECT_EQ(spell.damage, rows[i].damage);
        EXPECT_EQ(spell.mana_cost, rows[i].mana_cost);
        EXPECT_EQ(spell.health_cost, 0);
        // The single-precision values themselves, not merely something close to them.
        EXPECT_EQ(spell.precision, rows[i].precision);
        EXPECT_EQ(spell.zone, rows[i].zone);
        EXPECT_EQ(spell.elements, rows[i].elements);
        EXPECT_EQ(spell.combinaison, rows[i].combinaison);
    }
}

TEST(Catalogue, IsAppendedAfterTheSpellsTheListHeld) {
    const Spell own = make_spell("Own", 1, 1, 0.5f, false, {EATHER}, {LEFT, LEFT});
    std::vector<Spell> spells = {own, own};

    init_spells(spells);

    EXPECT_EQ(names_of(spells),
              (std::vector<std::string>{"Own", "Own", "Fire Ball", "Tsunami", "Tailwind CSS",
                                        "Rolling Rock", "Lightning", "Bubble"}));
    // The last entry held before the call must keep its contents even if the vector moved its
    // elements to grow.
    EXPECT_EQ(spells[1].combinaison, own.combinaison);
}

// The old record differs from the new values in every field, and its lists are longer (3 and 5
// entries against 1 and 2), so appending or leaving a tail would show. The health cost is no
// argument of init_spell, yet 7 must become 0.
TEST(InitSpell, OverwritesEveryFieldAndSetsTheHealthCostToZero) {
    Spell spell = make_spell("Old", 99, 99, 0.1f, true, {FIRE, FIRE, FIRE}, {UP, UP, UP, UP, UP},
                             /*health_cost=*/7);

    init_spell(spell, "New", 12, 6, 0.5f, false, {EARTH}, {LEFT, DOWN});

    EXPECT_EQ(spell.name, "New");
    EXPECT_EQ(spell.damage, 12);
    EXPECT_EQ(spell.health_cost, 0);
    EXPECT_EQ(spell.mana_cost, 6);
    EXPECT_EQ(spell.precision, 0.5f);
    EXPECT_FALSE(spell.zone);
    EXPECT_EQ(spell.elements, std::vector<Elements>{EARTH});
    EXPECT_EQ(spell.combinaison, (std::vector<int>{LEFT, DOWN}));
}

TEST(SpellRecord, CopiesOwnTheirLists) {
    const std::vector<Spell> spells = catalogue();
    Spell copy = spells[0];

    // Both growing the list and writing into it are tried, since either would reach the original
    // if storage were shared.
    copy.combinaison.push_back(LEFT);
    copy.combinaison[0] = DOWN;
    copy.elements.push_back(WATER);

    EXPECT_EQ(spells[0].combinaison, (std::vector<int>{UP, RIGHT, UP}));
    EXPECT_EQ(spells[0].elements, std::vector<Elements>{FIRE});
}

TEST(SpellRecord, DefaultMadeHoldsZeroFalseAndEmpty) {
    // The lambda only checks; the helper supplies the Spell it is given.
    rules_test::check_default_made<Spell>([](const Spell& spell) {
        EXPECT_EQ(spell.name, "");
        EXPECT_EQ(spell.damage, 0);
        EXPECT_EQ(spell.health_cost, 0);
        EXPECT_EQ(spell.mana_cost, 0);
        EXPECT_EQ(spell.precision, 0.0f);
        EXPECT_FALSE(spell.zone);
        EXPECT_TRUE(spell.elements.empty());
        EXPECT_TRUE(spell.combinaison.empty());
    });
}

}  // namespace
