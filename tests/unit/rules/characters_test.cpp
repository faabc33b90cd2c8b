// The player's mage, the enemy roster, and the operations that change their statistics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters.h"
#include "ennemy.h"
#include "player.h"
#include "rules_helpers.h"
#include "spells.h"

namespace {

using rules_test::names_of;
using test_support::catalogue;

// In the order init_spells appends them. The spell book tests compare whole lists, so a reordered
// catalogue fails them as well as a missing spell.
const std::vector<std::string> catalogue_names = {"Fire Ball",    "Tsunami",   "Tailwind CSS",
                                                  "Rolling Rock", "Lightning", "Bubble"};

// A player whose every statistic has its own value, so that a change to the wrong one shows.
Player distinct_player() {
    // Each maximum is its current value plus 10, so a refill is easy to recognise: health goes
    // from 1 to 11, energy from 5 to 15. The numbers are small integers and binary fractions,
    // which a float holds exactly, so the comparisons can use plain equality.
    Player player;
    player.name = "Tester";
    player.player_class = ARCHER;
    player.xp = 7;
    player.health = 1;
    player.shield = 2;
    player.speed = 3;
    player.mana = 4;
    player.energy = 5;
    player.max_health = 11;
    player.max_shield = 12;
    player.max_speed = 13;
    player.max_mana = 14;
    player.max_energy = 15;
    player.escape = 0.25f;
    player.menace = 0.5f;
    // One named spell is enough to show an operation that empties, replaces or extends the book.
    player.spells.resize(1);
    player.spells[0].name = "Kept";
    return player;
}

// The same numbering as the player's, with tame taking 4 and 14. The values are far enough from a
// new record's zeros and empty list that a field left untouched by init_ennemy would be seen.
Ennemy distinct_ennemy() {
    Ennemy ennemy;
    ennemy.name = "Target";
    ennemy.xp = 9;
    ennemy.health = 1;
    ennemy.shield = 2;
    ennemy.speed = 3;
    ennemy.tame = 4;
    ennemy.max_health = 11;
    ennemy.max_shield = 12;
    ennemy.max_speed = 13;
    ennemy.max_tame = 14;
    ennemy.escape = 0.25f;
    ennemy.menace = 0.5f;
    ennemy.spells.resize(1);
    ennemy.spells[0].name = "Kept";
    return ennemy;
}

// Spells are compared by name and order only, so their numbers need a test of their own. A
// statistic added to Player has to be added here and to distinct_player, otherwise an operation
// could change it and the tests would still pass.
void expect_same(const Player& actual, const Player& expected) {
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.player_class, expected.player_class);
    EXPECT_EQ(actual.xp, expected.xp);
    EXPECT_EQ(actual.health, expected.health);
    EXPECT_EQ(actual.shield, expected.shield);
    EXPECT_EQ(actual.speed, expected.speed);
    EXPECT_EQ(actual.mana, expected.mana);
    EXPECT_EQ(actual.energy, expected.energy);
    EXPECT_EQ(actual.max_health, expected.max_health);
    EXPECT_EQ(actual.max_shield, expected.max_shield);
    EXPECT_EQ(actual.max_speed, expected.max_speed);
    EXPECT_EQ(actual.max_mana, expected.max_mana);
    EXPECT_EQ(actual.max_energy, expected.max_energy);
    EXPECT_EQ(actual.escape, expected.escape);
    EXPECT_EQ(actual.menace, expected.menace);
    EXPECT_EQ(names_of(actual.spells), names_of(expected.spells));
}

// An overload rather than a second name, so that the template below can call expect_same for
// either kind of character.
void expect_same(const Ennemy& actual, const Ennemy& expected) {
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.xp, expected.xp);
    EXPECT_EQ(actual.health, expected.health);
    EXPECT_EQ(actual.shield, expected.shield);
    EXPECT_EQ(actual.speed, expected.speed);
    EXPECT_EQ(actual.tame, expected.tame);
    EXPECT_EQ(actual.max_health, expected.max_health);
    EXPECT_EQ(actual.max_shield, expected.max_shield);
    EXPECT_EQ(actual.max_speed, expected.max_speed);
    EXPECT_EQ(actual.max_tame, expected.max_tame);
    EXPECT_EQ(actual.escape, expected.escape);
    EXPECT_EQ(actual.menace, expected.menace);
    EXPECT_EQ(names_of(actual.spells), names_of(expected.spells));
}

// An operation on a character, and what it must change in a copy changed by hand.
template <typename Character>
struct Change_case {
    // Shown in the trace of a failure, since all the cases of a table share the same comparison
    // lines.
    const char* what;
    // Plain function pointers, so a case can be written as a lambda only if it captures nothing.
    void (*operation)(Character&);
    // Writes the final number instead of repeating the sum, so the expectation does not depend on
    // the arithmetic being tested.
    void (*expected_change)(Character&);
};

// Each operation on a record where every field differs: only the named field moves.
template <typename Character, std::size_t N>
void expect_only_named_changes(const Change_case<Character> (&cases)[N], Character (*distinct)()) {
    // Both records are made anew for each case, so changes never add up and the cases can be
    // reordered. The array is taken by reference to let N be deduced, and the comparison covers
    // the whole record, which is how a side effect on another field is caught.
    for (const Change_case<Character>& c : cases) {
        SCOPED_TRACE(c.what);
        Character changed = distinct();
        Character expected = distinct();
        c.operation(changed);
        c.expected_change(expected);
        expect_same(changed, expected);
    }
}

// An enemy record filled by hand, every statistic at its maximum.
Ennemy at_full_strength(const std::string& name, int xp, float health, float shield, float speed,
                        float tame, float escape, float menace) {
    // Each chained assignment gives the current value and its maximum the same number. The spell
    // list stays empty, and callers that expect spells add them afterwards.
    Ennemy ennemy;
    ennemy.name = name;
    ennemy.xp = xp;
    ennemy.health = ennemy.max_health = health;
    ennemy.shield = ennemy.max_shield = shield;
    ennemy.speed = ennemy.max_speed = speed;
    ennemy.tame = ennemy.max_tame = tame;
    ennemy.escape = escape;
    ennemy.menace = menace;
    return ennemy;
}

TEST(Player, DefaultMageHasEveryValueOfItsSheet) {
    Player player;
    init_default_mage(player);

    EXPECT_EQ(player.name, "Odric le dieu");
    EXPECT_EQ(player.player_class, MAGE);
    EXPECT_EQ(player.xp, 0);
    EXPECT_EQ(player.health, 50.0f);
    EXPECT_EQ(player.max_health, 50.0f);
    EXPECT_EQ(player.shield, 20.0f);
    EXPECT_EQ(player.max_shield, 20.0f);
    EXPECT_EQ(player.speed, 10.0f);
    EXPECT_EQ(player.max_speed, 10.0f);
    EXPECT_EQ(player.mana, 50.0f);
    EXPECT_EQ(player.max_mana, 50.0f);
    EXPECT_EQ(player.energy, 0.0f);
    EXPECT_EQ(player.max_energy, 0.0f);
    EXPECT_EQ(player.escape, 1.0f);
    EXPECT_EQ(player.menace, 0.7f);
    EXPECT_EQ(names_of(player.spells), catalogue_names);
}

// The mage's book is extended, not replaced, so calling init_default_mage twice on one record
// would list the catalogue twice. init_ennemy behaves differently and drops the spells it finds.
TEST(Player, DefaultMageAppendsTheCatalogueAfterSpellsAlreadyInTheBook) {
    Player player;
    player.spells.resize(1);
    player.spells[0].name = "Kept";
    init_default_mage(player);

    std::vector<std::string> expected = {"Kept"};
    expected.insert(expected.end(), catalogue_names.begin(), catalogue_names.end());
    EXPECT_EQ(names_of(player.spells), expected);
}

// The table is indexed by the enumerator itself, so reordering the classes without reordering the
// names breaks the pairing. EXPECT_STREQ compares the characters, where EXPECT_EQ on C strings
// would compare addresses.
TEST(Player, ClassNamesFollowTheEnumeratorValues) {
    EXPECT_STREQ(player_class_names[MAGE], "Mage");
    EXPECT_STREQ(player_class_names[ALCHIMIST], "Alchimist");
    EXPECT_STREQ(player_class_names[WARRIOR], "Warrior");
    EXPECT_STREQ(player_class_names[ENGINEER], "Engineer");
    EXPECT_STREQ(player_class_names[ARCHER], "Archer");
    EXPECT_STREQ(player_class_names[TAMER], "Tamer");
}

// A const object with no initializer compiles only if the type supplies its own defaults, so the
// declaration is itself part of the check.
TEST(Player, DefaultRecordHoldsDefinedValues) {
    const Player player;
    EXPECT_EQ(player.player_class, MAGE);
    EXPECT_EQ(player.xp, 0);
    EXPECT_EQ(player.health, 0.0f);
    EXPECT_EQ(player.max_energy, 0.0f);
    EXPECT_EQ(player.menace, 0.0f);
    EXPECT_TRUE(player.spells.empty());
}

// The increments are chosen to cross a limit where one might be expected. Health 1 - 70 gives -69
// and 1 + 70 gives 71, far above its maximum of 11; mana 4 + 20 gives 24 against a maximum of 14;
// experience 7 - 10 gives -3. None of them is held back.
TEST(Player, EachOperationChangesOnlyWhatItNames) {
    const Change_case<Player> cases[] = {
        {"inc_health -70", [](Player& p) { inc_health(p, -70); },
         [](Player& p) { p.health = -69; }},
        {"inc_health +70", [](Player& p) { inc_health(p, 70); }, [](Player& p) { p.health = 71; }},
        {"inc_shield -5", [](Player& p) { inc_shield(p, -5); }, [](Player& p) { p.shield = -3; }},
        {"inc_speed -1", [](Player& p) { inc_speed(p, -1); }, [](Player& p) { p.speed = 2; }},
        {"inc_mana +20", [](Player& p) { inc_mana(p, 20); }, [](Player& p) { p.mana = 24; }},
        {"inc_energy -6", [](Player& p) { inc_energy(p, -6); }, [](Player& p) { p.energy = -1; }},
        {"level_up 25", [](Player& p) { level_up(p, 25); }, [](Player& p) { p.xp = 32; }},
        {"level_up -10", [](Player& p) { level_up(p, -10); }, [](Player& p) { p.xp = -3; }},
        {"init_speed", [](Player& p) { init_speed(p); }, [](Player& p) { p.speed = 13; }},
        {"init_stats", [](Player& p) { init_stats(p); },
         [](Player& p) {
             // Five statistics return to their maxima. Experience, escape, menace and the spells
             // are left out here, so the comparison requires them to stay as they were.
             p.health = 11;
             p.shield = 12;
             p.speed = 13;
             p.mana = 14;
             p.energy = 15;
         }},
    };
    expect_only_named_changes(cases, distinct_player);
}

// The second step starts from the result of the first: 50 - 70 = -20, then -20 + 140 = 120. A
// floor at zero would already fail the first check, and a ceiling at the maximum of 50 the second.
TEST(Player, HealthOfFiftyGoesPastBothEndsWithoutClamp) {
    Player player;
    init_default_mage(player);
    inc_health(player, -70);
    EXPECT_EQ(player.health, -20.0f);
    inc_health(player, 140);
    EXPECT_EQ(player.health, 120.0f);
    EXPECT_EQ(player.max_health, 50.0f);
}

TEST(Ennemy, EachOperationChangesOnlyWhatItNames) {
    const Change_case<Ennemy> cases[] = {
        {"inc_health -50", [](Ennemy& e) { inc_health(e, -50); },
         [](Ennemy& e) { e.health = -49; }},
        {"inc_health +50", [](Ennemy& e) { inc_health(e, 50); }, [](Ennemy& e) { e.health = 51; }},
        {"inc_shield -5", [](Ennemy& e) { inc_shield(e, -5); }, [](Ennemy& e) { e.shield = -3; }},
        {"inc_speed -1", [](Ennemy& e) { inc_speed(e, -1); }, [](Ennemy& e) { e.speed = 2; }},
        {"init_speed", [](Ennemy& e) { init_speed(e); }, [](Ennemy& e) { e.speed = 13; }},
        {"init_stats", [](Ennemy& e) { init_stats(e); },
         [](Ennemy& e) {
             // Tame is refilled along with the other three, so resetting an enemy's statistics
             // also undoes any change made to it.
             e.health = 11;
             e.shield = 12;
             e.speed = 13;
             e.tame = 14;
         }},
    };
    expect_only_named_changes(cases, distinct_ennemy);
}

// The record starts full, not empty, so a field that init_ennemy forgot would keep its old number
// and the spell "Kept" would still be in the list.
TEST(Ennemy, InitEnnemyFillsEveryFieldAndReplacesTheSpells) {
    Ennemy ennemy = distinct_ennemy();
    std::vector<Spell> spells(2);
    spells[0].name = "First";
    spells[1].name = "Second";

    // The numbers after the name are experience, health, shield, speed, tame, escape and menace.
    // All seven differ, so two swapped arguments cannot cancel out. Each of the four statistics is
    // passed once and must reach both its current value and its maximum.
    init_ennemy(ennemy, "Gobelin", 12, 30, 5, 8, 40, 0.75f, 0.125f, spells);

    Ennemy expected = at_full_strength("Gobelin", 12, 30, 5, 8, 40, 0.75f, 0.125f);
    expected.spells = spells;
    expect_same(ennemy, expected);
}

TEST(Ennemy, RosterHoldsTheThreeEnemiesAtFullStrength) {
    // One number per statistic is enough, because a roster enemy starts with its current values
    // equal to its maxima.
    struct Row {
        std::string name;
        int xp;
        float health, shield, speed, tame, escape, menace;
        std::vector<std::string> spells;
    };
    const std::vector<Row> rows = {
        {"Emplialin", 60, 40, 50, 20, 50, 0.8f, 0.6f, {"Fire Ball", "Tailwind CSS", "Lightning"}},
        {"Arzkalin", 60, 70, 60, 10, 100, 1.0f, 0.5f, {"Tsunami", "Rolling Rock", "Lightning"}},
        // The name keeps its UTF-8 letter (U+00EF, bytes C3 AF).
        {"Coinditha\xC3\xAF", 32, 30, 15, 20, 10, 0.9f, 0.8f, {"Bubble"}},
    };
    std::vector<Ennemy> roster;
    create_ennemies(roster);

    // Stops the test here if the count is wrong, since the loop indexes the roster by the position
    // of each row.
    ASSERT_EQ(roster.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        Ennemy expected = at_full_strength(row.name, row.xp, row.health, row.shield, row.speed,
                                           row.tame, row.escape, row.menace);
        for (const std::string& name : row.spells) {
            // A spell holding nothing but its name is sufficient, as expect_same looks at no other
            // part of it.
            expected.spells.emplace_back();
            expected.spells.back().name = name;
        }
        expect_same(roster[i], expected);
    }
}

// The enemies' spells are whole catalogue spells, not just their names.
TEST(Ennemy, RosterSpellsAreTheCatalogueSpells) {
    const std::vector<Spell> book = catalogue();
    std::vector<Ennemy> roster;
    create_ennemies(roster);

    // Positions count from zero: the third spell of the first enemy is Lightning, which is entry 4
    // of the catalogue, and the single spell of the third enemy is Bubble, entry 5. Reordering the
    // catalogue or an enemy's spells means changing these indices too.
    const Spell& lightning = roster[0].spells[2];
    EXPECT_EQ(lightning.damage, book[4].damage);
    EXPECT_EQ(lightning.mana_cost, book[4].mana_cost);
    EXPECT_EQ(lightning.precision, book[4].precision);
    EXPECT_EQ(lightning.elements, book[4].elements);
    EXPECT_EQ(lightning.combinaison, book[4].combinaison);
    EXPECT_EQ(roster[2].spells[0].combinaison, book[5].combinaison);
}

TEST(Ennemy, RosterIsAppendedAfterEnemiesAlreadyThere) {
    std::vector<Ennemy> roster(1);
    roster[0].name = "Already here";
    create_ennemies(roster);

    // One enemy already present plus three appended. The check must stop the test on failure,
    // because roster[3] is read below.
    ASSERT_EQ(roster.size(), 4u);
    EXPECT_EQ(roster[0].name, "Already here");
    EXPECT_EQ(roster[1].name, "Emplialin");
    EXPECT_EQ(roster[3].name, "Coinditha\xC3\xAF");
}

TEST(Ennemy, DefaultRecordHoldsDefinedValues) {
    const Ennemy ennemy;
    EXPECT_EQ(ennemy.xp, 0);
    EXPECT_EQ(ennemy.health, 0.0f);
    EXPECT_EQ(ennemy.tame, 0.0f);
    EXPECT_EQ(ennemy.max_tame, 0.0f);
    EXPECT_EQ(ennemy.menace, 0.0f);
    EXPECT_TRUE(ennemy.spells.empty());
}

}  // namespace
