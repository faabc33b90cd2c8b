// The spell record and the six built-in spells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters.h"
#include "rules_helpers.h"
#include "spells.h"

namespace {

using rules_test::make_spell;
using rules_test::names_of;
using test_support::catalogue;

// Every field of a spell, as a test expects it.
struct Spell_sheet {
    std::string name;
    int damage;
    int health_cost;
    int mana_cost;
    float precision;
    bool zone;
    std::vector<Elements> elements;
    std::vector<int> combinaison;
};

// These are EXPECT checks, so one call reports all the fields that differ instead of stopping at
// the first. A field added to the spell needs a line here and a member in the sheet, or these
// tests will not notice it.
void expect_spell(const Spell& spell, const Spell_sheet& sheet) {
    EXPECT_EQ(spell.name, sheet.name);
    EXPECT_EQ(spell.damage, sheet.damage);
    EXPECT_EQ(spell.health_cost, sheet.health_cost);
    EXPECT_EQ(spell.mana_cost, sheet.mana_cost);
    // The single-precision values themselves, not merely something close to them.
    EXPECT_EQ(spell.precision, sheet.precision);
    EXPECT_EQ(spell.zone, sheet.zone);
    EXPECT_EQ(spell.elements, sheet.elements);
    EXPECT_EQ(spell.combinaison, sheet.combinaison);
}

TEST(Catalogue, HoldsTheSixSpellsWithTheirNumbersElementsAndCombinations) {
    const std::vector<Spell_sheet> sheets = {
        {"Fire Ball", 10, 0, 5, 0.8f, true, {FIRE}, {UP, RIGHT, UP}},
        {"Tsunami", 15, 0, 8, 1.0f, true, {WATER}, {UP, DOWN, RIGHT}},
        {"Tailwind CSS", 8, 0, 4, 0.8f, false, {AIR}, {UP, UP, UP}},
        {"Rolling Rock", 15, 0, 13, 0.7f, false, {EARTH}, {DOWN, UP, LEFT}},
        {"Lightning", 20, 0, 10, 0.8f, false, {AIR, FIRE}, {DOWN, UP, LEFT, UP}},
        {"Bubble", 5, 0, 2, 1.0f, false, {AIR, WATER}, {UP, UP, UP, UP}},
    };

    const std::vector<Spell> spells = catalogue();

    // An ASSERT, because the loop below indexes both lists by the same position and a shorter
    // catalogue would be read past its end.
    ASSERT_EQ(spells.size(), sheets.size());
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        SCOPED_TRACE("position " + std::to_string(i) + ": " + sheets[i].name);
        expect_spell(spells[i], sheets[i]);
    }
}

TEST(Catalogue, IsAppendedAfterTheSpellsTheListHeld) {
    const Spell own = make_spell("Own", 1, 1, 0.5f, false, {EATHER}, {LEFT, LEFT});
    std::vector<Spell> spells = {own, own};

    init_spells(spells);

    EXPECT_EQ(names_of(spells),
              (std::vector<std::string>{"Own", "Own", "Fire Ball", "Tsunami", "Tailwind CSS",
                                        "Rolling Rock", "Lightning", "Bubble"}));
    // The names alone would not show a held spell whose lists were lost while the vector grew, so
    // the combination of the second one is compared too.
    EXPECT_EQ(spells[1].combinaison, own.combinaison);
}

TEST(InitSpell, OverwritesEveryFieldAndSetsTheHealthCostToZero) {
    // The old lists are longer than the new ones, three elements against one and five keys against
    // two, so an append or a partial overwrite would leave something to see. The health cost
    // starts at 7 because init_spell takes no argument for it and must still bring it to 0.
    Spell spell = make_spell("Old", 99, 99, 0.1f, true, {FIRE, FIRE, FIRE}, {UP, UP, UP, UP, UP},
                             /*health_cost=*/7);

    init_spell(spell, "New", 12, 6, 0.5f, false, {EARTH}, {LEFT, DOWN});

    expect_spell(spell, {"New", 12, 0, 6, 0.5f, false, {EARTH}, {LEFT, DOWN}});
}

TEST(SpellRecord, CopiesOwnTheirLists) {
    const std::vector<Spell> spells = catalogue();
    Spell copy = spells[0];

    // The copy is both lengthened and written in place, becoming DOWN, RIGHT, UP, LEFT. Storage
    // shared with the original would show up in either its size or its first key.
    copy.combinaison.push_back(LEFT);
    copy.combinaison[0] = DOWN;
    copy.elements.push_back(WATER);

    EXPECT_EQ(spells[0].combinaison, (std::vector<int>{UP, RIGHT, UP}));
    EXPECT_EQ(spells[0].elements, std::vector<Elements>{FIRE});
}

TEST(SpellRecord, DefaultMadeHoldsZeroFalseAndEmpty) {
    rules_test::check_default_made<Spell>([](const Spell& spell) {
        expect_spell(spell, {"", 0, 0, 0, 0.0f, false, {}, {}});
    });
}

}  // namespace
