// The combat: its loop with the speed countdown, the enemies' turns and the player's turn.
#ifndef ORVENDAL_COMBAT_H
#define ORVENDAL_COMBAT_H

#include <vector>

#include "directions.h"
#include "ennemy.h"
#include "player.h"
#include "spells.h"

// One key of the combat, as the combat reads it and as the player is told of it. The three
// tables below are the only place a key of the combat is written down: the combat's waits
// poll them, and every screen or text that names a key (the controls screen, --help, the
// hints drawn in the window) takes its label and its meaning from them, through key_words.h.
struct Combat_key {
    int key;            // raylib's key code, as IsKeyPressed takes it
    const char* label;  // the key as the player sees it: "B", "Up", "Enter", "Keypad 1", "1"
    const char* what;   // what it does in its wait, in lower case: "cast a spell", "type Up"
    int code;           // what the wait makes of it: a direction code (UP ... END_SPELL) in the
                        // spell entry, an enemy's number (1 to 4) in the target choice, 0 on
                        // the turn's keys, a Menu_code or a Screen_code
    bool with_shift = false;  // counts only while a Shift key is held: "Shift+Tab"
};

// Each table is in the order its wait looks at the keys: when several of them go down in one
// frame, the first one of the table counts and the others are dropped. The tables never
// change while the program runs.
//
// The player's turn: B, C, I, E.
const std::vector<Combat_key>& turn_keys();
// The spell entry after C: the four arrows (a direction code each), then Enter and keypad
// Enter (END_SPELL both).
const std::vector<Combat_key>& casting_keys();
// The target choice of a single-target spell: keypad 1 to 4, then the number row's 1 to 4
// (the enemy numbers again, for keyboards without a keypad). A key whose code an earlier key
// of the table already has is such a second way to the same enemy.
const std::vector<Combat_key>& target_keys();

// What a key of the menus does: the main menu and the Options screen, whose buttons the keyboard
// reaches through a focus.
enum Menu_code : int {
    FOCUS_PREVIOUS = 1,  // the focus moves to the button before, from the first to the last
    FOCUS_NEXT,          // the focus moves to the button after, from the last to the first
    PRESS_FOCUSED,       // the focused button is pressed, as by a click
    GO_BACK,             // the Options screen's "Back"
    LEAVE_GAME           // raylib's exit key, which WindowShouldClose reads: named here only
};

// What a key of every screen does. These keys never reach the rules and never spend a turn.
enum Screen_code : int {
    TELL_HELP = 1,  // where the player is and which keys do what
    TURN_SPEECH     // speech on or off
};

// The menus' keys: Up, Down, Shift+Tab and Tab move the focus, Enter, keypad Enter and Space
// press the focused button, Backspace goes back, Escape leaves the game.
const std::vector<Combat_key>& menu_keys();
// The keys of every screen: H and F1 tell where the player is and which keys do what, F2
// turns speech on or off.
const std::vector<Combat_key>& screen_keys();
// The tables leave out the keys the system keeps for itself (host_keys.h): on a page, Tab and
// the function keys are the browser's.

// The first key of the table pressed in this frame, or nullptr when none was: a key with_shift
// counts only while Shift is held (IsKeyDown).
const Combat_key* first_key_pressed(const std::vector<Combat_key>& keys);

// The combat hands the panels to the combat screen without looking inside them.
struct Player_stats;
struct Ennemy_stats;

// Runs one whole combat against the first enemy of the roster copy.
void init_combat(Player& player, std::vector<Ennemy> roster, const std::vector<float>& screen_size);

void combat(Player& player, Player_stats& player_stats, std::vector<Ennemy>& ennemies,
            std::vector<Ennemy_stats>& ennemies_stats);

// Reports deaths, removes dead enemies and ends the combat on defeat or victory.
void check_deads(Player& player, std::vector<Ennemy>& ennemies, bool& in_combat);

// The same, removing a dead enemy's panel along with it so every survivor keeps its own panel.
void check_deads(Player& player, std::vector<Ennemy>& ennemies,
                 std::vector<Ennemy_stats>& ennemies_stats, bool& in_combat);

Spell choose_spell(const Ennemy& ennemy);
void ennemy_turn(Player& player, Ennemy& ennemy);

void player_turn(Player& player, Player_stats& player_stats, std::vector<Ennemy>& ennemies,
                 std::vector<Ennemy_stats>& ennemies_stats, bool& in_combat);
void attack(Player& player, Player_stats& player_stats, std::vector<Ennemy>& ennemies,
            std::vector<Ennemy_stats>& ennemies_stats);
void casting_spell(Player& player, Player_stats& player_stats, std::vector<Ennemy>& ennemies,
                   std::vector<Ennemy_stats>& ennemies_stats);
Ennemy& choose_target(Player& player, Player_stats& player_stats, std::vector<Ennemy>& ennemies,
                      std::vector<Ennemy_stats>& ennemies_stats);
bool escape(const Player& player, std::vector<Ennemy>& ennemies);

#endif  // ORVENDAL_COMBAT_H
