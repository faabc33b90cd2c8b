// The player's casting: the entry state machine fed one code at a time, and the cast itself
// with its mana check, costs and targets. Single-target spells take their target from the
// keypad, played by the test double.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture.h"
#include "characters.h"
#include "combat_interface.h"
#include "ennemy.h"
#include "fresh_double.h"
#include "player.h"
#include "raylib.h"
#include "raylib_double.h"
#include "rules_helpers.h"
#include "screen.h"
#include "script_makers.h"
#include "spells.h"
#include "ui_elements.h"

namespace {

using test_double::keys;
using test_support::Cout_capture;
using test_support::lines_of;
using test_support::roster;
using test_support::unflushed_line_ends;

const int ENTER = END_SPELL;

const std::vector<std::string> emplialin_targeted = {"Selecting target ennemi", "NUMPAD1",
                                                     "Emplialin is selected"};

std::vector<std::string> targeted_cast(const std::string& spell) {
    std::vector<std::string> lines = emplialin_targeted;
    lines.push_back("Odric le dieu casts " + spell);
    return lines;
}

struct Entry_case {
    const char* what;
    float mana;
    std::vector<int> codes;
    std::vector<bool> results;  // what cast_spell answers to each code
    bool needs_target;          // keypad 1 is scripted and must be used
    std::vector<std::string> lines;
    float mana_after;
    float shield_after;  // Emplialin's, from 50
    std::vector<int> entry_after;
};

const std::string doesnt_exist = "Spell doesn't exist";

const std::vector<Entry_case> entry_cases = {
    // Spells cast as soon as their combination is typed in full.
    {"up right up: Fire Ball",
     50,
     {UP, RIGHT, UP},
     {false, false, true},
     false,
     {"Odric le dieu casts Fire Ball"},
     45,
     40,
     {}},
    {"up down right: Tsunami",
     50,
     {UP, DOWN, RIGHT},
     {false, false, true},
     false,
     {"Odric le dieu casts Tsunami"},
     42,
     35,
     {}},
    {"down up left up: Lightning",
     50,
     {DOWN, UP, LEFT, UP},
     {false, false, false, true},
     true,
     targeted_cast("Lightning"),
     40,
     30,
     {}},
    {"up up up up: Bubble",
     50,
     {UP, UP, UP, UP},
     {false, false, false, true},
     true,
     targeted_cast("Bubble"),
     48,
     45,
     {}},
    // The two spells that begin longer ones wait for Enter; the entry is left as typed.
    {"up up up Enter: Tailwind CSS",
     50,
     {UP, UP, UP, ENTER},
     {false, false, false, true},
     true,
     targeted_cast("Tailwind CSS"),
     46,
     42,
     {UP, UP, UP}},
    {"down up left Enter: Rolling Rock",
     50,
     {DOWN, UP, LEFT, ENTER},
     {false, false, false, true},
     true,
     targeted_cast("Rolling Rock"),
     37,
     35,
     {DOWN, UP, LEFT}},
    // A code that leaves every combination ends the casting at once.
    {"right first", 50, {RIGHT}, {true}, false, {doesnt_exist}, 50, 50, {}},
    {"left first", 50, {LEFT}, {true}, false, {doesnt_exist}, 50, 50, {}},
    {"up left", 50, {UP, LEFT}, {false, true}, false, {doesnt_exist}, 50, 50, {}},
    {"down down", 50, {DOWN, DOWN}, {false, true}, false, {doesnt_exist}, 50, 50, {}},
    // up right has one candidate that needs one code more, so the entry waits.
    {"up right right",
     50,
     {UP, RIGHT, RIGHT},
     {false, false, true},
     false,
     {doesnt_exist},
     50,
     50,
     {}},
    {"up up up right",
     50,
     {UP, UP, UP, RIGHT},
     {false, false, false, true},
     false,
     {doesnt_exist},
     50,
     50,
     {}},
    {"down up left left",
     50,
     {DOWN, UP, LEFT, LEFT},
     {false, false, false, true},
     false,
     {doesnt_exist},
     50,
     50,
     {}},
    // Enter on an incomplete or empty entry: over, nothing cast, no message.
    {"Enter first", 50, {ENTER}, {true}, false, {}, 50, 50, {}},
    {"up Enter", 50, {UP, ENTER}, {false, true}, false, {}, 50, 50, {UP}},
    {"up up Enter", 50, {UP, UP, ENTER}, {false, false, true}, false, {}, 50, 50, {UP, UP}},
    {"up right Enter",
     50,
     {UP, RIGHT, ENTER},
     {false, false, true},
     false,
     {},
     50,
     50,
     {UP, RIGHT}},
    {"up down Enter", 50, {UP, DOWN, ENTER}, {false, false, true}, false, {}, 50, 50, {UP, DOWN}},
    {"down Enter", 50, {DOWN, ENTER}, {false, true}, false, {}, 50, 50, {DOWN}},
    {"down up Enter", 50, {DOWN, UP, ENTER}, {false, false, true}, false, {}, 50, 50, {DOWN, UP}},
    // Mana: the cost itself is enough; one less is refused before any target is asked for.
    {"mana 5, Fire Ball",
     5,
     {UP, RIGHT, UP},
     {false, false, true},
     false,
     {"Odric le dieu casts Fire Ball"},
     0,
     40,
     {}},
    {"mana 4, Fire Ball",
     4,
     {UP, RIGHT, UP},
     {false, false, true},
     false,
     {"Not enough mana"},
     4,
     50,
     {}},
    {"mana 12, Rolling Rock",
     12,
     {DOWN, UP, LEFT, ENTER},
     {false, false, false, true},
     false,
     {"Not enough mana"},
     12,
     50,
     {DOWN, UP, LEFT}},
    {"mana 13, Rolling Rock",
     13,
     {DOWN, UP, LEFT, ENTER},
     {false, false, false, true},
     true,
     targeted_cast("Rolling Rock"),
     0,
     35,
     {DOWN, UP, LEFT}},
};

// The default mage against a chosen list of roster enemies, with the combat screen's panels.
class Casting : public test_double::FreshDouble {
protected:
    Player player = test_support::default_mage();
    Player_stats player_stats;
    std::vector<Ennemy> ennemies;
    std::vector<Ennemy_stats> ennemies_stats;

    void fight(std::vector<Ennemy> chosen) {
        ennemies = std::move(chosen);
        ennemies_stats.clear();
        create_combat_interface(player, ennemies, test_support::screen_size(), ennemies_stats,
                                player_stats);
    }

    std::vector<bool> type(std::vector<int>& entry, const std::vector<int>& codes) {
        std::vector<bool> results;
        results.reserve(codes.size());
        for (int code : codes) {
            results.push_back(
                cast_spell(player, player_stats, entry, code, ennemies, ennemies_stats));
        }
        return results;
    }
};

TEST_F(Casting, EntryStateMachineOverCodeSequences) {
    for (const Entry_case& c : entry_cases) {
        SCOPED_TRACE(c.what);
        test_double::reset();
        player = test_support::default_mage();
        player.mana = c.mana;
        fight({roster()[0]});
        // A keypad press is always on offer; only a single-target cast may take it.
        test_double::set_script({keys({KEY_KP_1})});
        std::vector<int> entry;
        Cout_capture out;

        const std::vector<bool> results = type(entry, c.codes);

        EXPECT_EQ(results, c.results);
        EXPECT_EQ(lines_of(out.text()), c.lines);
        EXPECT_TRUE(unflushed_line_ends(out).empty());
        EXPECT_EQ(test_double::input_frames_left(), c.needs_target ? 0u : 1u);
        EXPECT_EQ(player.mana, c.mana_after);
        EXPECT_EQ(player.health, 50.0f);
        EXPECT_EQ(ennemies[0].shield, c.shield_after);
        EXPECT_EQ(ennemies[0].health, 40.0f);
        EXPECT_EQ(entry, c.entry_after);
    }
}

// Typed one code at a time as the casting loop does, stopping at the first true.
TEST_F(Casting, TailwindOrBubbleDependsOnTheFourthKey) {
    fight({roster()[0]});
    test_double::set_script({keys({KEY_KP_1}), keys({KEY_KP_1})});
    std::vector<int> entry;
    Cout_capture out;

    EXPECT_EQ(type(entry, {UP, UP, UP}), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(out.text(), "");
    EXPECT_TRUE(type(entry, {UP})[0]);
    EXPECT_EQ(lines_of(out.text()), targeted_cast("Bubble"));

    // A new casting with a fresh entry: Enter after three ups.
    std::vector<int> second;
    EXPECT_EQ(type(second, {UP, UP, UP, ENTER}), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(lines_of(out.text()).back(), "Odric le dieu casts Tailwind CSS");
    EXPECT_EQ(player.mana, 50.0f - 2 - 4);
}

TEST_F(Casting, ZoneSpellHitsEveryEnemyWithOneCastsLineAndNoTargetPrompt) {
    fight(roster());
    std::vector<int> entry;
    Cout_capture out;

    EXPECT_EQ(type(entry, {UP, DOWN, RIGHT}), (std::vector<bool>{false, false, true}));

    EXPECT_EQ(out.text(), "Odric le dieu casts Tsunami\n");
    EXPECT_EQ(test_double::frames_drawn(), 0u);  // no target was waited for
    EXPECT_EQ(ennemies[0].shield, 35.0f);
    EXPECT_EQ(ennemies[1].shield, 45.0f);
    EXPECT_EQ(ennemies[2].shield, 0.0f);
    EXPECT_EQ(ennemies[2].health, 30.0f);
    EXPECT_EQ(player.mana, 42.0f);
}

TEST_F(Casting, ZoneSpellFinishesOffWeakEnemiesAtExactlyZero) {
    fight(roster());
    ennemies[1].shield = 0;
    ennemies[1].health = 7;
    ennemies[2].shield = 3;
    ennemies[2].health = 4;
    Cout_capture out;

    use_spell(player.spells[0], player, player_stats, ennemies, ennemies_stats);  // Fire Ball

    EXPECT_EQ(ennemies[0].shield, 40.0f);
    EXPECT_EQ(ennemies[1].health, 0.0f);
    EXPECT_EQ(ennemies[2].shield, 0.0f);
    EXPECT_EQ(ennemies[2].health, 0.0f);
    EXPECT_EQ(out.text(), "Odric le dieu casts Fire Ball\n");
}

TEST_F(Casting, SingleTargetSpellHitsOnlyTheEnemyChosenOnTheKeypad) {
    fight({roster()[0], roster()[1]});
    test_double::set_script({keys({}), keys({KEY_KP_2})});
    std::vector<int> entry;
    Cout_capture out;

    EXPECT_EQ(type(entry, {DOWN, UP, LEFT, UP}), (std::vector<bool>{false, false, false, true}));

    EXPECT_EQ(lines_of(out.text()),
              (std::vector<std::string>{"Selecting target ennemi", "NUMPAD1",
                                        "Arzkalin is selected", "Odric le dieu casts Lightning"}));
    EXPECT_EQ(ennemies[0].shield, 50.0f);
    EXPECT_EQ(ennemies[1].shield, 40.0f);
    EXPECT_EQ(player.mana, 40.0f);
    EXPECT_EQ(test_double::input_frames_left(), 0u);
}

// A cast pays its health cost with its mana cost; a cast refused for want of mana pays neither.
TEST_F(Casting, TheHealthCostIsPaidOnlyWithTheManaCost) {
    struct Case {
        const char* what;
        int mana_cost;
        float health_after, mana_after;  // the player's, from 50 and 50
        float shield_after;              // Emplialin's, from 50
        const char* output;
    };
    const Case cases[] = {
        {"cast", 5, 47, 45, 38, "Odric le dieu casts Blood Pact\n"},
        {"refused", 60, 50, 50, 50, "Not enough mana\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player = test_support::default_mage();
        fight({roster()[0]});
        const Spell pact = rules_test::make_spell("Blood Pact", 12, c.mana_cost, 0.5f, true,
                                                  {EARTH}, {LEFT, LEFT}, /*health_cost=*/3);
        Cout_capture out;

        use_spell(pact, player, player_stats, ennemies, ennemies_stats);

        EXPECT_EQ(player.health, c.health_after);
        EXPECT_EQ(player.mana, c.mana_after);
        EXPECT_EQ(ennemies[0].shield, c.shield_after);
        EXPECT_EQ(out.text(), c.output);
    }
}

// With an empty book every code leaves the book: nothing is read past its end.
TEST_F(Casting, EmptyBookRefusesEveryEntry) {
    fight({roster()[0]});
    player.spells.clear();
    std::vector<int> entry;
    Cout_capture out;

    EXPECT_EQ(type(entry, {UP}), std::vector<bool>{true});
    EXPECT_EQ(type(entry, {ENTER}), std::vector<bool>{true});

    EXPECT_EQ(out.text(), "Spell doesn't exist\n");
    EXPECT_EQ(player.mana, 50.0f);
}

}  // namespace
