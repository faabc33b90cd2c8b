// What the actions of a combat did, for the window's account of the fight: the fighters'
// values before and after each action, the lines that say it in the log ("Emplialin loses 10
// shield"), the amount each bar changed by until the next action, the combat's tally and its
// result, and the combats' numbers in the log. Nothing here is written to standard output.
#ifndef ORVENDAL_FIGHT_RECORD_H
#define ORVENDAL_FIGHT_RECORD_H

#include <array>
#include <string>
#include <vector>

#include "ennemy.h"
#include "player.h"
#include "ui_elements.h"

// One value per statistic, indexed by Stats; a fighter's values leave out its speed, which
// is its turn's countdown and no action's doing.
inline constexpr std::size_t STAT_COUNT = TAME + 1;
using Stat_values = std::array<float, STAT_COUNT>;

// The statistic's name as the window gives it beside its bar: "Health", "Shield", "Speed",
// "Mana", "Energy", "Tame"; "" for a value that is no statistic.
const char* statistic_name(Stats stat);

// The values of the player and of each enemy of the combat, in list order.
struct Fight_snapshot {
    Stat_values player{};
    std::vector<Stat_values> ennemies;
};

Fight_snapshot snapshot_of(const Player& player, const std::vector<Ennemy>& ennemies);

// Who acted.
enum class Actor { PLAYER, ENNEMY };

// After an action (a turn of the player's, an enemy's turn), from the values before it and
// before the death check, while the enemies and their panels are as the action left them: a
// line in the log for each change of each fighter, what was lost, then what was spent, then
// what was gained, the fighters hit before the one who acted ("Emplialin loses 10 shield",
// "Odric le dieu spends 5 mana"); the amounts beside the bars, in place of the last action's;
// and the combat's tally.
void record_action(Actor actor, const Fight_snapshot& before, const Player& player,
                   const std::vector<Ennemy>& ennemies,
                   const std::vector<Ennemy_stats>& ennemies_stats);

// How much the last action changed the statistic of the player, or of the enemy of the panel
// (a panel keeps its rectangle for the whole combat); 0 when it did not.
float player_change(Stats stat);
float ennemy_change(const Rectangle& panel, Stats stat);

// An amount as the window writes it, as the game's reports print floats: "10", "12.5"; a
// change with its sign: "-10", "+5".
std::string amount_text(float amount);
std::string signed_amount(float change);

struct Combat_tally {
    int turns = 0;  // the player's
    float damage_dealt = 0.0f;
    float damage_taken = 0.0f;
    int spells_cast = 0;  // the player's turns that changed anything
};

enum class Combat_result { NONE, VICTORY, DEFEAT, ESCAPED };

// A combat begins: its number in the log ("Combat 2", a heading), no amounts, the tally at 0,
// no result.
void begin_combat_record();
// The combat is over, with the player and the enemies left: a defeat when the player's health
// is 0 (the rules print "You are dead"), else a victory when no enemy is left ("You won"), else
// an escape.
void settle_combat(const Player& player, const std::vector<Ennemy>& ennemies);

const Combat_tally& combat_tally();
// The result of the combat settled last; NONE before the first one of the run and while a
// combat runs.
Combat_result combat_result();

// A run begins: the first combat will be "Combat 1".
void start_fight_record();

#endif  // ORVENDAL_FIGHT_RECORD_H
