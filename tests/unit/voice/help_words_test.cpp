// The game in words: what speech says of the focus, the prompts, the spells an entry may become
// and the spell book, and what H tells of each wait, all from the key tables and the book.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters.h"
#include "combat.h"
#include "help_words.h"

namespace {

using test_support::default_mage;
using test_support::emplialin;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(HelpWords, TheFocusIsItsLabelAndItsPlace) {
    EXPECT_EQ(focus_words("Options", 1, 3), "Options, 2 of 3");
    EXPECT_EQ(screen_opens_words(MAIN_MENU, focus_words("Play", 0, 3)), "Main menu. Play, 1 of 3");
}

// Each key of the wait, by its label, with what it does.
TEST(HelpWords, ThePromptsNameTheKeysOfTheirWait) {
    EXPECT_EQ(turn_prompt(),
              "Your turn: B, print the spell book; C, cast a spell; I, pass the turn; E, try to "
              "escape");
    EXPECT_EQ(casting_prompt(),
              "Type the spell's combination with Up, Down, Right or Left; Enter or Keypad Enter "
              "finishes a spell that begins a longer one");
    const std::vector<Ennemy> two = {emplialin(), test_support::roster().at(1)};
    EXPECT_EQ(target_prompt(two),
              "Choose the enemy to hit: Keypad 1 or 1, Emplialin; Keypad 2 or 2, " + two[1].name);
}

struct Entry {
    std::vector<int> entered;
    const char* words;
};

// The spells an entry may still become, each with what to type for it, in the book's order.
TEST(HelpWords, TheCandidatesOfAnEntryWithTheirCombinations) {
    const Entry entries[] = {
        {{UP},
         "It may become Fire Ball, Up Right Up; Tsunami, Up Down Right; Tailwind CSS, Up Up Up "
         "then Enter; Bubble, Up Up Up Up"},
        {{DOWN, UP, LEFT},
         "It may become Rolling Rock, Down Up Left then Enter; Lightning, Down Up Left Up"},
        {{RIGHT}, "No spell of the book begins so"},
    };
    const std::vector<Spell> book = default_mage().spells;
    for (const Entry& entry : entries) {
        EXPECT_EQ(candidates_words(entry.entered, book), entry.words);
    }
}

// A text a spell: name, what to type, damage, mana, what it hits.
TEST(HelpWords, TheSpellBookSaysEverySpell) {
    const std::vector<std::string> expected = {
        "Fire Ball: Up Right Up, 10 damage, 5 mana, hits every enemy",
        "Tsunami: Up Down Right, 15 damage, 8 mana, hits every enemy",
        "Tailwind CSS: Up Up Up then Enter, 8 damage, 4 mana, hits one enemy",
        "Rolling Rock: Down Up Left then Enter, 15 damage, 13 mana, hits one enemy",
        "Lightning: Down Up Left Up, 20 damage, 10 mana, hits one enemy",
        "Bubble: Up Up Up Up, 5 damage, 2 mana, hits one enemy"};
    EXPECT_EQ(spell_book_words(default_mage().spells), expected);
    EXPECT_EQ(spell_book_words({}), std::vector<std::string>{"The spell book is empty"});
}

// Where the player is, every side's state in whole numbers, the wait's keys and every
// screen's keys.
TEST(HelpWords, ACombatsHelpTellsWhereAndWhatStands) {
    Player mage = default_mage();
    mage.health = 37.9f;
    const std::vector<Ennemy> ennemies = {emplialin()};
    const Help turn = combat_help({Frame_wait::PLAYER_TURN, {}, 0}, mage, ennemies);
    EXPECT_EQ(turn.place, "Your turn");
    ASSERT_GE(turn.lines.size(), 2u);
    EXPECT_EQ(turn.lines[0], "Odric le dieu: health 37 of 50, shield 20 of 20, mana 50 of 50");
    EXPECT_EQ(turn.lines[1], "Emplialin: health 40 of 40, shield 50 of 50");
    const std::string said = spoken_help(turn);
    for (const char* part : {"B: print the spell book", "E: try to escape",
                             "H or F1: say where you are", "F2: turn speech on or off"}) {
        EXPECT_TRUE(contains(said, part)) << part << " in " << said;
    }

    const Help entry = combat_help({Frame_wait::SPELL_ENTRY, {UP, RIGHT}, 0}, mage, ennemies);
    EXPECT_EQ(entry.place, "Casting a spell");
    EXPECT_TRUE(contains(spoken_help(entry), "Typed so far: Up Right. It may become Fire Ball"));

    const Help target = combat_help({Frame_wait::TARGET_CHOICE, {}, 0}, mage, ennemies);
    EXPECT_TRUE(contains(spoken_help(target), "Keypad 1 or 1, Emplialin"));
    const Help ennemy = combat_help({Frame_wait::ENNEMY_TURN, {}, 0}, mage, ennemies);
    EXPECT_EQ(ennemy.place, "Emplialin's turn");
}

// The menus' help: the buttons, the focus, the keys; Backspace only where it goes back, the
// combat's keys and the book on the Options screen.
TEST(HelpWords, TheMenusHelpNamesTheirButtonsAndKeys) {
    const std::string menu = spoken_help(menu_help({"Play", "Options", "Quit"}, 1));
    for (const char* part : {"Main menu. Buttons: Play; Options; Quit. Focus on Options, 2 of 3",
                             "Up or Shift+Tab: move to the previous button",
                             "Enter, Keypad Enter or Space: press the button"}) {
        EXPECT_TRUE(contains(menu, part)) << part << " in " << menu;
    }
    EXPECT_FALSE(contains(menu, "Backspace"));

    const std::string options = spoken_help(
        controls_help({"Back", "Messages in the window: on"}, 0, default_mage().spells));
    for (const char* part :
         {"Focus on Back, 1 of 2", "Backspace: go back to the menu", "C: cast a spell",
          "Keypad 4 or 4: choose the fourth enemy", "Bubble: Up Up Up Up, 5 damage"}) {
        EXPECT_TRUE(contains(options, part)) << part << " in " << options;
    }
}

}  // namespace
