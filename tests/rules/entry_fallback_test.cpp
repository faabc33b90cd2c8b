// The entry state machine with a book of its own, where the lookup's fallback to the book's
// first spell has as many codes as an unrelated entry: only an entry that is a spell's whole
// combination casts that spell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture.h"
#include "characters.h"
#include "combat_interface.h"
#include "ennemy.h"
#include "player.h"
#include "raylib_double.h"
#include "rules_helpers.h"
#include "screen.h"
#include "spells.h"
#include "ui_elements.h"

namespace {

using rules_test::describe;
using rules_test::make_spell;

TEST(EntryFallback, OnlyTheWholeCombinationOfASpellCastsIt) {
    struct Case {
        std::vector<int> codes;
        std::vector<bool> results;
        std::string output;
        float shield_after;  // the enemy's, from 50
        float mana_after;    // from 50
    };
    // A = up right up (zone, 10 damage, 5 mana), B = down down down down (zone, 20, 7).
    // Down down down has the one candidate B, while the lookup falls back to A, three codes
    // long like the entry: neither the third down nor Enter may cast A.
    const std::vector<Case> cases = {
        {{DOWN, DOWN, DOWN}, {false, false, false}, "", 50, 50},
        {{DOWN, DOWN, DOWN, END_SPELL}, {false, false, false, true}, "", 50, 50},
        {{DOWN, DOWN, DOWN, DOWN}, {false, false, false, true}, "Odric le dieu casts B\n", 30, 43},
        {{UP, RIGHT, UP}, {false, false, true}, "Odric le dieu casts A\n", 40, 45},
        {{DOWN, UP}, {false, true}, "Spell doesn't exist\n", 50, 50},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.codes));
        test_double::reset();
        Player player = test_support::default_mage();
        player.spells = {make_spell("A", 10, 5, 1.0f, true, {FIRE}, {UP, RIGHT, UP}),
                         make_spell("B", 20, 7, 1.0f, true, {WATER}, {DOWN, DOWN, DOWN, DOWN})};
        std::vector<Ennemy> ennemies = {test_support::emplialin()};
        std::vector<Ennemy_stats> ennemies_stats;
        Player_stats player_stats;
        create_combat_interface(player, ennemies, test_support::screen_size(), ennemies_stats,
                                player_stats);
        std::vector<int> entry;
        std::vector<bool> results;
        const test_support::Cout_capture out;

        for (int code : c.codes) {
            results.push_back(
                cast_spell(player, player_stats, entry, code, ennemies, ennemies_stats));
        }

        EXPECT_EQ(results, c.results);
        EXPECT_EQ(out.text(), c.output);
        EXPECT_EQ(ennemies[0].shield, c.shield_after);
        EXPECT_EQ(ennemies[0].health, 40.0f);
        EXPECT_EQ(player.mana, c.mana_after);
        EXPECT_EQ(test_double::frames_drawn(), 0u);  // zone spells: no target is waited for
    }
}

}  // namespace
