// The game in words, for a player who cannot see the screen: what speech says as each screen
// opens, as the focus moves and as a wait begins, the spell book after B, and what H says of
// every screen (and shows while the window tells the fight). Every key is named from the key
// tables (combat.h) and every spell from the book, so that the words follow them.
#ifndef ORVENDAL_HELP_WORDS_H
#define ORVENDAL_HELP_WORDS_H

#include <cstddef>
#include <string>
#include <vector>

#include "ennemy.h"
#include "frame.h"
#include "player.h"
#include "spells.h"

// What H tells: where the player is, then one thing a line (what stands, what each key does).
struct Help {
    std::string place;
    std::vector<std::string> lines;
};

// The help as one text to say: "Place. Line. Line."
std::string spoken_help(const Help& help);

// A button the focus is on, with its place among the screen's: "Options, 2 of 3".
std::string focus_words(const std::string& label, std::size_t index, std::size_t count);

// What the first screen says once: the game's name and the keys of the help.
std::string welcome_words();

// A menu as it opens: its name and where the focus is, "Main menu. Play, 1 of 3".
std::string screen_opens_words(const std::string& screen, const std::string& focus);

// The menus' names, as they are said.
extern const char* const MAIN_MENU;
extern const char* const OPTIONS_SCREEN;

// The main menu's help and the Options screen's, with the buttons' labels in focus order and
// the focused one: the menus' keys, and on the Options screen the combat's keys and the book.
Help menu_help(const std::vector<std::string>& buttons, std::size_t focus);
Help controls_help(const std::vector<std::string>& buttons, std::size_t focus,
                   const std::vector<Spell>& book);

// A combat's help while it waits for the prompt: whose turn it is, every side's health, shield
// and mana, and the wait's keys.
Help combat_help(const Frame_prompt& prompt, const Player& player,
                 const std::vector<Ennemy>& ennemies);

// A combat as it begins: "A combat against Emplialin".
std::string combat_opens_words(const std::vector<Ennemy>& ennemies);

// The player's turn with its keys: "Your turn: B, print the spell book; C, cast a spell; ...".
std::string turn_prompt();
// The spell entry after C: which keys type and which finish.
std::string casting_prompt();
// After a direction typed, when the entry goes on: the spells the entry may still become, each
// with its whole combination, "It may become Fire Ball, Up Right Up; Bubble, Up Up Up Up".
std::string candidates_words(const std::vector<int>& entered, const std::vector<Spell>& book);
// The target choice: "Choose the enemy to hit: Keypad 1 or 1, Emplialin".
std::string target_prompt(const std::vector<Ennemy>& ennemies);

// The spell book, a text a spell: its name, its combination in words ("then Enter" where it
// needs Enter), its damage, its mana and what it hits.
std::vector<std::string> spell_book_words(const std::vector<Spell>& book);

#endif  // ORVENDAL_HELP_WORDS_H
