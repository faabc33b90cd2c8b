// The window's own account of the fight, drawn over the rules' frames while the switch of
// fight_log.h is on. On the combat screen, in its empty lower part: the log of the game's last
// lines with the window's own (fight_record.h), and what to press now (the turn's keys, the
// directions typed with the spells they may still become, the target keys), whose turn it is
// while an enemy's turn is held (fight_pacing.h), or the spell book as a table after B; on and
// beside the panels: a mark on the one whose turn it is, a number on each enemy's during target
// choice, bar labels outlined so that they read over a bar's empty or light part, each bar's
// name and the last action's amount, "XP" over the experience counts; at a combat's end its
// result over the panels. On the menu: the last combat's result. Laid out by fractions of the
// screen, like the screens it is drawn over.
#ifndef ORVENDAL_FIGHT_ACCOUNT_H
#define ORVENDAL_FIGHT_ACCOUNT_H

#include <string>
#include <vector>

#include "directions.h"
#include "ennemy.h"
#include "player.h"
#include "ui_elements.h"

// The size of the screen the account is laid out on (the window's, game_window.h, until told).
void lay_out_fight_account(const std::vector<float>& screen_size);

// The log and the account's layout for one run of the game: main starts them once its window
// is open and its screen measured, and stops them after it has closed the window, as the run
// ends; every line written between is the window's to tell. A close request in a combat ends
// the program without the stop, and std::cout goes on writing through the log, which is never
// destroyed (fight_log.cpp).
void start_fight_account(const std::vector<float>& screen_size);
void stop_fight_account();

// The account's part of a combat frame, inside the frame and after the panels; nothing while
// the switch is off.
void draw_fight_account(const Player& player, const Player_stats& player_stats,
                        const std::vector<Ennemy>& ennemies,
                        const std::vector<Ennemy_stats>& ennemies_stats);

// The last combat's result as its card writes it: "Victory", "Defeat" or "Escaped", then the
// tally's rows; nothing before the first combat of the run, nor while a combat runs.
std::vector<std::string> result_words();

// The card of game_voice.h (H's help, the word of the speech switch) over any screen, last
// in its frame: a dark box at the top, its heading in gold and its lines under it, broken
// between words; nothing while there is no card or the switch is off.
void draw_card();

// A combat starts from the menu, and ends back there: the menu shows how the last one ended
// until the next one starts (draw_menu_account). The spell book shown in the window is put
// away at both.
void combat_starts();
void combat_ends();

// The account's part of a menu frame, after the buttons: the result of the combat that has
// just ended, until the next one starts; nothing while the switch is off.
void draw_menu_account();

#endif  // ORVENDAL_FIGHT_ACCOUNT_H
