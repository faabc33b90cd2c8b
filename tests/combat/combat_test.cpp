// The combat with several enemies, which the game's one-enemy combats never show: deaths and
// victory, dead enemies leaving with their panels, a pass that visits every survivor once,
// the target choice on the keypad, the escape chance and the enemies' spell choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "capture.h"
#include "characters.h"
#include "combat.h"
#include "combat_interface.h"
#include "draw_log.h"
#include "fresh_double.h"
#include "raylib.h"
#include "raylib_double.h"
#include "screen.h"
#include "script_makers.h"

namespace {

using test_double::hit;
using test_double::keys;
using test_double::pick;
using test_support::Cout_capture;
using test_support::lines_of;

// A single-target spell that costs no mana and always hits.
Spell strike(const std::string& name, int damage, int health_cost) {
    Spell spell;
    init_spell(spell, name, damage, 0, 1.0f, false, {FIRE}, {UP, UP, UP});
    spell.health_cost = health_cost;
    return spell;
}

// An enemy without shield whose escape and menace are 1.
Ennemy ennemy_named(const std::string& name, int health, int speed, std::vector<Spell> spells) {
    Ennemy ennemy;
    init_ennemy(ennemy, name, 10, health, 0, speed, 5, 1.0f, 1.0f, std::move(spells));
    return ennemy;
}

std::vector<std::string> names_of(const std::vector<Ennemy>& ennemies) {
    std::vector<std::string> names;
    names.reserve(ennemies.size());
    for (const Ennemy& ennemy : ennemies) {
        names.push_back(ennemy.name);
    }
    return names;
}

std::vector<std::string> panel_names(const std::vector<Ennemy_stats>& panels) {
    std::vector<std::string> names;
    names.reserve(panels.size());
    for (const Ennemy_stats& panel : panels) {
        names.push_back(panel.name_text.text);
    }
    return names;
}

// The enemy names drawn in a frame, in drawing order (the purple panels' first texts).
std::vector<std::string> drawn_ennemy_names(const test_double::Frame& frame) {
    std::vector<std::string> names;
    bool after_purple = false;
    for (const test_double::Draw_call& call : frame.calls) {
        if (call.kind == test_double::Call::RECTANGLE) {
            after_purple = ColorIsEqual(call.color, PURPLE);
        } else if (call.kind == test_double::Call::TEXT && after_purple) {
            names.push_back(call.text);
            after_purple = false;
        }
    }
    return names;
}

class CombatTest : public test_double::FreshDouble {
protected:
    void build_panels() {
        ennemies_stats.clear();
        create_combat_interface(player, ennemies, test_support::screen_size(), ennemies_stats,
                                player_stats);
    }

    Player player = test_support::default_mage();
    Player_stats player_stats;
    std::vector<Ennemy> ennemies;
    std::vector<Ennemy_stats> ennemies_stats;
};

TEST_F(CombatTest, DeathCheckReportsInOrderAndDeadEnemiesLeaveWithTheirPanels) {
    struct Case {
        const char* what;
        float player_health;
        std::vector<float> ennemy_healths;  // of A, B and C
        std::vector<std::string> lines;
        std::vector<std::string> survivors;
        bool in_combat_after;
    };
    const Case cases[] = {
        {"nobody at 0", 50, {5, 10, 30}, {}, {"A", "B", "C"}, true},
        {"below 0 is not dead", 50, {-1, 10, 30}, {}, {"A", "B", "C"}, true},
        {"two neighbours of three", 50, {0, 0, 30}, {"A is dead", "B is dead"}, {"C"}, true},
        {"the first and the last", 50, {0, 10, 0}, {"A is dead", "C is dead"}, {"B"}, true},
        {"every enemy",
         50,
         {0, 0, 0},
         {"A is dead", "B is dead", "C is dead", "You won"},
         {},
         false},
        {"the player and an enemy",
         0,
         {10, 0, 30},
         {"You are dead", "B is dead"},
         {"A", "C"},
         false},
        {"the player and every enemy",
         0,
         {0, 0, 0},
         {"You are dead", "A is dead", "B is dead", "C is dead", "You won"},
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player.health = c.player_health;
        ennemies = {ennemy_named("A", 30, 20, {}), ennemy_named("B", 30, 20, {}),
                    ennemy_named("C", 30, 20, {})};
        build_panels();
        for (std::size_t i = 0; i < ennemies.size(); ++i) {
            ennemies[i].health = c.ennemy_healths[i];
        }
        bool in_combat = true;
        Cout_capture capture;
        check_deads(player, ennemies, ennemies_stats, in_combat);
        EXPECT_EQ(lines_of(capture.text()), c.lines);
        EXPECT_EQ(names_of(ennemies), c.survivors);
        EXPECT_EQ(panel_names(ennemies_stats), c.survivors) << "a survivor lost its own panel";
        EXPECT_EQ(in_combat, c.in_combat_after);
    }
}

TEST_F(CombatTest, DeathCheckWithoutPanelsRemovesTheEnemiesAlone) {
    ennemies = {ennemy_named("A", 30, 20, {}), ennemy_named("B", 30, 20, {})};
    ennemies[0].health = 0;
    bool in_combat = true;
    Cout_capture capture;
    check_deads(player, ennemies, in_combat);
    EXPECT_EQ(lines_of(capture.text()), std::vector<std::string>{"A is dead"});
    EXPECT_EQ(names_of(ennemies), std::vector<std::string>{"B"});
    EXPECT_TRUE(in_combat);
}

// Three enemies acting in every pass; the first dies of its own spell's health cost, the
// second's hit kills the player. The pass still runs to its end: the third enemy is visited
// once and acts, and the death check after it reports the dead player again.
TEST_F(CombatTest, APassVisitsEverySurvivorOnceAndRunsToItsEnd) {
    player.health = 20;
    player.shield = 0;
    player.speed = 100;  // the player does not act in this pass
    ennemies = {ennemy_named("E0", 5, 1, {strike("Sacrifice", 10, 5)}),
                ennemy_named("E1", 30, 1, {strike("Strike", 10, 0)}),
                ennemy_named("E2", 30, 1, {strike("Strike", 10, 0)})};
    build_panels();
    test_double::set_draws({pick(0, 1), hit(), pick(0, 1), hit(), pick(0, 1), hit()});
    // The frame before each enemy turn looks for nothing but a close request.
    test_double::set_script({keys({}), keys({}), keys({})});

    Cout_capture capture;
    combat(player, player_stats, ennemies, ennemies_stats);

    EXPECT_EQ(lines_of(capture.text()),
              (std::vector<std::string>{"E0's turn", "E0 casts Sacrifice", "E0 is dead",
                                        "E1's turn", "E1 casts Strike", "You are dead", "E2's turn",
                                        "E2 casts Strike", "You are dead"}));
    EXPECT_EQ(player.health, 0.0f);
    EXPECT_EQ(test_double::draws_left(), 0u);
    EXPECT_EQ(names_of(ennemies), (std::vector<std::string>{"E1", "E2"}));
    EXPECT_EQ(ennemies[0].speed, 1.0f) << "the survivors' countdowns are reloaded";
    EXPECT_EQ(ennemies[1].speed, 1.0f);

    // One frame before each enemy turn; from the second on, the dead enemy's panel is gone
    // and every survivor is drawn in its own.
    const std::vector<test_double::Frame>& frames = test_double::frames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(drawn_ennemy_names(frames[0]), (std::vector<std::string>{"E0", "E1", "E2"}));
    EXPECT_EQ(drawn_ennemy_names(frames[1]), (std::vector<std::string>{"E1", "E2"}));
    EXPECT_EQ(drawn_ennemy_names(frames[2]), (std::vector<std::string>{"E1", "E2"}));
}

TEST_F(CombatTest, AZoneSpellKillingTwoNeighboursLeavesTheThirdAndNoVictory) {
    ennemies = {ennemy_named("A", 5, 20, {}), ennemy_named("B", 10, 20, {}),
                ennemy_named("C", 30, 20, {})};
    build_panels();
    test_double::set_script(
        {keys({KEY_C}), keys({KEY_UP}), keys({KEY_RIGHT}), keys({KEY_UP})});  // Fire Ball
    bool in_combat = true;

    Cout_capture capture;
    player_turn(player, player_stats, ennemies, ennemies_stats, in_combat);
    check_deads(player, ennemies, ennemies_stats, in_combat);

    EXPECT_EQ(lines_of(capture.text()), (std::vector<std::string>{"Odric le dieu casts Fire Ball",
                                                                  "A is dead", "B is dead"}));
    EXPECT_EQ(names_of(ennemies), std::vector<std::string>{"C"});
    EXPECT_EQ(panel_names(ennemies_stats), std::vector<std::string>{"C"});
    EXPECT_EQ(ennemies[0].health, 20.0f);
    EXPECT_TRUE(in_combat);
}

// The tables the waits poll hold the rules' key codes in the rules' order, then the number
// row; each key has a label of its own in its wait and says what it does.
TEST(KeyTables, HoldTheRulesKeysInOrderWithTheirCodes) {
    struct Expected {
        const char* wait;
        const std::vector<Combat_key>& keys;
        std::vector<int> codes_of_keys;  // key, code, key, code...
    };
    const Expected tables[] = {
        {"turn", turn_keys(), {66, 0, 67, 0, 73, 0, 69, 0}},
        {"spell entry",
         casting_keys(),
         {265, UP, 264, DOWN, 262, RIGHT, 263, LEFT, 257, END_SPELL, 335, END_SPELL}},
        {"target", target_keys(), {321, 1, 322, 2, 323, 3, 324, 4, 49, 1, 50, 2, 51, 3, 52, 4}}};
    for (const Expected& table : tables) {
        std::vector<int> codes_of_keys;
        std::vector<std::string> labels;
        for (const Combat_key& key : table.keys) {
            codes_of_keys.push_back(key.key);
            codes_of_keys.push_back(key.code);
            EXPECT_NE(std::string(key.what), "") << key.label;
            EXPECT_EQ(std::count(labels.begin(), labels.end(), key.label), 0) << key.label;
            labels.emplace_back(key.label);
        }
        EXPECT_EQ(codes_of_keys, table.codes_of_keys) << table.wait;
    }
}

// Keypad 1 to 4, then the number row's 1 to 4, in that order; 5 is no target key.
TEST_F(CombatTest, TargetChoiceTakesOnlyATargetKeyThatHasAnEnemy) {
    ennemies = {ennemy_named("A", 30, 20, {}), ennemy_named("B", 30, 20, {})};
    build_panels();
    test_double::set_script(
        {keys({KEY_KP_3}), keys({KEY_THREE}), keys({KEY_FIVE}), keys({KEY_ONE, KEY_KP_2})});

    Cout_capture capture;
    Ennemy& chosen = choose_target(player, player_stats, ennemies, ennemies_stats);

    EXPECT_EQ(&chosen, &ennemies[1]) << "keypad 2 is looked at before the number row's 1";
    EXPECT_EQ(lines_of(capture.text()),
              (std::vector<std::string>{"Selecting target ennemi", "NUMPAD1", "NUMPAD1", "NUMPAD1",
                                        "B is selected"}));
}

TEST_F(CombatTest, TheNumberRowChoosesTheSameEnemiesAsTheKeypad) {
    ennemies = {ennemy_named("A", 30, 20, {}), ennemy_named("B", 30, 20, {}),
                ennemy_named("C", 30, 20, {}), ennemy_named("D", 30, 20, {})};
    build_panels();
    const int number_row[] = {KEY_ONE, KEY_TWO, KEY_THREE, KEY_FOUR};
    for (std::size_t i = 0; i < std::size(number_row); ++i) {
        SCOPED_TRACE(i + 1);
        test_double::set_script({keys({number_row[i]})});
        Cout_capture capture;
        Ennemy& chosen = choose_target(player, player_stats, ennemies, ennemies_stats);
        EXPECT_EQ(&chosen, &ennemies[i]);
        EXPECT_EQ(lines_of(capture.text()),
                  (std::vector<std::string>{"Selecting target ennemi", "NUMPAD1",
                                            ennemies[i].name + " is selected"}));
    }
}

TEST_F(CombatTest, EscapeChanceIsThePlayersTimesTheSmallestMenaceAtMostOne) {
    struct Case {
        const char* what;
        float player_escape;
        std::vector<float> menaces;
        float chance;
    };
    const Case cases[] = {
        {"0.6 and 0.9", 1.0f, {0.6f, 0.9f}, 0.6f},
        {"0.9 and 0.6", 0.5f, {0.9f, 0.6f}, 0.5f * 0.6f},
        {"a menace above 1 counts as 1", 0.8f, {1.5f}, 0.8f},
        {"no enemy", 0.7f, {}, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player.escape = c.player_escape;
        ennemies.clear();
        for (float menace : c.menaces) {
            Ennemy ennemy = ennemy_named("M", 30, 20, {});
            ennemy.menace = menace;
            ennemies.push_back(ennemy);
        }
        test_double::set_draws({hit(c.chance)});
        EXPECT_TRUE(escape(player, ennemies));
        EXPECT_EQ(test_double::draws_left(), 0u);
    }
}

TEST_F(CombatTest, AnEnemyCastsTheSpellDrawnAmongItsOwn) {
    const Ennemy three = ennemy_named(
        "T", 30, 20, {strike("First", 1, 0), strike("Second", 2, 0), strike("Third", 3, 0)});
    test_double::set_draws({pick(2, 3), pick(0, 3)});
    EXPECT_EQ(choose_spell(three).name, "Third");
    EXPECT_EQ(choose_spell(three).name, "First");

    const Ennemy one = ennemy_named("O", 30, 20, {strike("Only", 1, 0)});
    test_double::set_draws({pick(0, 1)});
    EXPECT_EQ(choose_spell(one).name, "Only");
}

TEST_F(CombatTest, ACastKeyOfAnotherClassThanMageSpendsTheTurn) {
    player.player_class = WARRIOR;
    ennemies = {ennemy_named("A", 30, 20, {})};
    build_panels();
    test_double::set_script({keys({KEY_C})});  // nothing after: a casting would wait for ever
    bool in_combat = true;
    const Player before = player;

    Cout_capture capture;
    player_turn(player, player_stats, ennemies, ennemies_stats, in_combat);

    EXPECT_EQ(capture.text(), "");
    EXPECT_EQ(player.mana, before.mana);
    EXPECT_TRUE(in_combat);
    EXPECT_EQ(test_double::frames_drawn(), 1u);
}

}  // namespace
