// The console reports, byte for byte, each line flushed as it ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "capture.h"
#include "characters.h"
#include "ennemy.h"
#include "interfaces.h"
#include "player.h"
#include "rules_helpers.h"
#include "spells.h"

namespace {

// Checks the text that the game's console reports write to std::cout for players, enemies, spells,
// spell books and the combat menu. Nearly all tests build a record from the shared default mage,
// roster or catalogue, or make a spell of their own, then hand a lambda that prints it to
// expect_report, which compares the whole output and the flushing. The three expected texts below
// are shared: a sheet or card tested alone is reused inside the menu and book tests, so changing
// one changes what several tests demand.
const std::string default_mage_sheet =
    "Odric le dieu\n"
    "Mage\n"
    "Xp: 0\n"
    "Health: 50/50\n"
    "Shield: 20/20\n"
    "Mana: 50/50\n"
    "Energy: 0/0\n"
    "Speed: 10/10\n"
    "Escape: 100%\n"
    "Menace: 70%\n"
    "\n";

// An enemy's sheet has a Tame line but no class, mana or energy. Each spell name is followed by a
// comma and a space, the last one too, so the Spells line ends in ", " before its line end. Escape
// 0.8 and menace 0.6 are shown as percentages.
const std::string emplialin_sheet =
    "Emplialin\n"
    "Xp: 60\n"
    "Health: 40/40\n"
    "Shield: 50/50\n"
    "Speed: 20/20\n"
    "Tame: 50/50\n"
    "Escape: 80%\n"
    "Menace: 60%\n"
    "Spells: Fire Ball, Tailwind CSS, Lightning, \n"
    "\n";

// Each element and each arrow is followed by a space, which leaves one before the line end. The
// arrows are spelled as UTF-8 bytes: the last byte is 90 for left, 91 for up, 92 for right and 93
// for down. Fire Ball has no health cost, so the card has no line for it.
const std::string fire_ball_card =
    "Fire Ball\n"
    "Damage : 10\n"
    "Mana cost : 5\n"
    "Precision : 0.8\n"
    "Elements : Fire \n"
    "Zone\n"
    "Combinaison : \xE2\x86\x91 \xE2\x86\x92 \xE2\x86\x91 \n"  // up, right, up
    "\n";

using test_support::catalogue;
using test_support::Cout_capture;
using test_support::default_mage;
using test_support::roster;

// Runs a report and checks its whole output and that every line was flushed.
void expect_report(const std::function<void()>& report, const std::string& expected) {
    // The capture has to exist before the report runs, and its text is read while it is still in
    // scope.
    Cout_capture out;
    report();
    EXPECT_EQ(out.text(), expected);
    // Comparing the text cannot tell a flushed line from an unflushed one, so the line ends are
    // checked separately.
    EXPECT_TRUE(test_support::unflushed_line_ends(out).empty()) << "a line was not flushed";
}

TEST(Reports, PlayerSheetOfTheDefaultMage) {
    const Player player = default_mage();
    expect_report([&] { print_player(player); }, default_mage_sheet);
}

// Floats go through the stream's default format of six significant digits: 12.5 and -0.25 print as
// they are, while 1234567 has seven digits and becomes 1.23457e+06. The percentages are the
// fraction times 100, so 0.125 gives 12.5%. Negative values keep their sign.
TEST(Reports, PlayerSheetShowsTheClassAndFloatsInTheDefaultFormat) {
    Player player = default_mage();
    player.player_class = ENGINEER;
    player.xp = -3;
    player.health = 12.5f;
    player.mana = -0.25f;
    player.energy = 1234567.0f;
    player.escape = 0.5f;
    player.menace = 0.125f;
    expect_report([&] { print_player(player); },
                  "Odric le dieu\n"
                  "Engineer\n"
                  "Xp: -3\n"
                  "Health: 12.5/50\n"
                  "Shield: 20/20\n"
                  "Mana: -0.25/50\n"
                  "Energy: 1.23457e+06/0\n"
                  "Speed: 10/10\n"
                  "Escape: 50%\n"
                  "Menace: 12.5%\n"
                  "\n");
}

TEST(Reports, EnemySheetOfEmplialin) {
    const Ennemy emplialin = roster()[0];
    expect_report([&] { print_ennemy(emplialin); }, emplialin_sheet);
}

TEST(Reports, EnemySheetPrintsValuesOutsideTheirRangeUnchanged) {
    Ennemy ennemy = roster()[0];
    // Health below zero and shield above its maximum of 50 must reach the sheet as they are, since
    // the report does not clamp them.
    ennemy.health = -10;
    ennemy.shield = 75;
    // With no spells the line keeps its label and the space after it.
    ennemy.spells.clear();
    expect_report([&] { print_ennemy(ennemy); },
                  "Emplialin\n"
                  "Xp: 60\n"
                  "Health: -10/40\n"
                  "Shield: 75/50\n"
                  "Speed: 20/20\n"
                  "Tame: 50/50\n"
                  "Escape: 80%\n"
                  "Menace: 60%\n"
                  "Spells: \n"
                  "\n");
}

TEST(Reports, SpellCardOfFireBall) {
    const Spell fire_ball = catalogue()[0];
    expect_report([&] { print_spell(fire_ball); }, fire_ball_card);
}

// A positive health cost adds its own line between the mana cost and the precision, while a mana
// cost of 0 is still printed. A spell that is not a zone spell has no Zone line at all.
TEST(Reports, SpellCardWithAHealthCostAndNoZone) {
    const Spell spell = rules_test::make_spell("Blood Pact", 12, 0, 0.5f, false, {EARTH, EATHER},
                                               {LEFT, DOWN}, /*health_cost=*/3);
    expect_report([&] { print_spell(spell); },
                  "Blood Pact\n"
                  "Damage : 12\n"
                  "Mana cost : 0\n"
                  "Health cost : 3\n"
                  "Precision : 0.5\n"
                  "Elements : Earth Eather \n"
                  "Combinaison : \xE2\x86\x90 \xE2\x86\x93 \n"  // left, down
                  "\n");
}

TEST(Reports, SpellCardWithoutElementsAndANegativeHealthCost) {
    // A negative health cost is not a cost: its line is left out.
    const Spell spell =
        rules_test::make_spell("Mend", 0, 7, 1.0f, false, {}, {RIGHT}, /*health_cost=*/-5);
    expect_report([&] { print_spell(spell); },
                  "Mend\n"
                  "Damage : 0\n"
                  "Mana cost : 7\n"
                  "Precision : 1\n"
                  "Elements : \n"
                  "Combinaison : \xE2\x86\x92 \n"
                  "\n");
}

TEST(Reports, SpellBookPrintsEveryCardBackToBack) {
    const std::vector<Spell> book = catalogue();
    // Entries 0, 4 and 5 of the catalogue are Fire Ball, Lightning and Bubble. They cover a card
    // with the Zone line and two without it. The blank line that ends each card is all that
    // separates it from the next.
    const std::vector<Spell> three = {book[0], book[4], book[5]};
    expect_report([&] { print_spell_book(three); },
                  fire_ball_card +
                      "Lightning\n"
                      "Damage : 20\n"
                      "Mana cost : 10\n"
                      "Precision : 0.8\n"
                      "Elements : Air Fire \n"
                      "Combinaison : \xE2\x86\x93 \xE2\x86\x91 \xE2\x86\x90 \xE2\x86\x91 \n"
                      "\n"
                      "Bubble\n"
                      "Damage : 5\n"
                      "Mana cost : 2\n"
                      "Precision : 1\n"
                      "Elements : Air Water \n"
                      "Combinaison : \xE2\x86\x91 \xE2\x86\x91 \xE2\x86\x91 \xE2\x86\x91 \n"
                      "\n");
}

// No heading and no blank line: an empty book writes not a single byte, unlike the empty enemy
// list, which still writes its closing line end.
TEST(Reports, EmptySpellBookPrintsNothing) {
    expect_report([] { print_spell_book({}); }, "");
}

TEST(Reports, CombatMenuShowsBothSheetsThenTheChoices) {
    const Player player = default_mage();
    const std::vector<Ennemy> ennemies = {roster()[0]};
    // The menu opens with an empty line. Each sheet already ends with a blank line, so nothing
    // more is added between the sheets and the choices.
    expect_report([&] { display_combat_menu(player, ennemies); }, "\n" + default_mage_sheet +
                                                                      emplialin_sheet +
                                                                      "1. Spell book\n"
                                                                      "2. Cast spell\n"
                                                                      "3. Escape\n"
                                                                      "\n");
}

TEST(Reports, CombatMenuWithoutEnemies) {
    const Player player = default_mage();
    // Without enemies the choices follow the player's sheet directly, with no placeholder for the
    // absent enemy.
    expect_report([&] { display_combat_menu(player, {}); },
                  "\n" + default_mage_sheet + "1. Spell book\n2. Cast spell\n3. Escape\n\n");
}

TEST(Reports, EnemyTurnOfCoindithaiKeepsItsUtf8Name) {
    const Ennemy coindithai = roster()[2];
    // The name's last letter is two bytes in UTF-8. The apostrophe after them is not a hexadecimal
    // digit, so it ends the escape and stays part of the text.
    expect_report([&] { display_ennemi_turn(coindithai); }, "Coinditha\xC3\xAF's turn\n");
}

// The number is the enemy's position in the vector, so the first is 0, and a blank line closes the
// list.
TEST(Reports, EnemyListIsNumberedFromZero) {
    const std::vector<Ennemy> ennemies = roster();
    expect_report([&] { display_ennemies(ennemies); },
                  "0, Emplialin\n"
                  "1, Arzkalin\n"
                  "2, Coinditha\xC3\xAF\n"
                  "\n");
}

TEST(Reports, EmptyEnemyListIsOneEmptyLine) {
    expect_report([] { display_ennemies({}); }, "\n");
}

// Values that no display table covers (a typed Enter stored by mistake, an unknown element or
// class) print as nothing instead of reading past the table.
TEST(Reports, CodesOutsideTheTablesPrintAsNothing) {
    // Each uncovered code still gets the space that follows an entry. Two such elements before Air
    // therefore give three spaces after the colon, one from the label and two from the empty
    // entries. The combination line does the same for its two codes before the down arrow.
    const Spell odd = rules_test::make_spell(
        "Odd", 1, 1, 1.0f, false, {static_cast<Elements>(5), static_cast<Elements>(-1), AIR},
        {END_SPELL, -1, DOWN});
    expect_report([&] { print_spell(odd); },
                  "Odd\n"
                  "Damage : 1\n"
                  "Mana cost : 1\n"
                  "Precision : 1\n"
                  "Elements :   Air \n"
                  "Combinaison :   \xE2\x86\x93 \n"
                  "\n");

    Player player = default_mage();
    player.player_class = 6;
    // Only the class line matters here, so the sheet is captured directly instead of being
    // compared whole.
    Cout_capture out;
    print_player(player);
    // Index 1 is the line after the name, where the class stands; it must be present but empty.
    EXPECT_EQ(test_support::lines_of(out.text())[1], "");
}

}  // namespace
