// How long the combat screen stays on what goes on without the player, while the window tells
// the fight: an enemy's turn, shown before its spell and after it, and a combat's result.
//
// Each hold is a count of frames at the game's 60 a second, drawn one after the other without
// sleeping for an event (no timer, no thread). A key or a mouse button pressed during a hold
// ends it at that frame; the press goes no further, since the next frame takes in only what
// comes after it. With the window's account off every hold is the rules' own: the one frame
// before an enemy's turn, and nothing after it or at a combat's end.
#ifndef ORVENDAL_FIGHT_PACING_H
#define ORVENDAL_FIGHT_PACING_H

#include <optional>

// The Options screen's second switch: whether an enemy's turn is held (paced) while the window
// tells the fight, or shown in the rules' one frame (instant). A run begins paced; the switch
// holds for the rest of the run and nothing is kept from one run to the next.
bool ennemy_turns_paced();
void set_ennemy_turns_paced(bool paced);

// What the switch is at the start of the next runs instead of paced (nullopt: paced again).
// Tests choose it here, as a player would on the Options screen.
void choose_pacing_at_start(std::optional<bool> paced);
// Sets the switch as a run begins.
void start_fight_pacing();

enum class Hold {
    BEFORE_ENNEMY_TURN,  // the frame the rules draw before an enemy's turn, its panel marked
    AFTER_ENNEMY_TURN,   // the combat screen once the enemy's spell is applied
    COMBAT_RESULT        // the last combat frame under the combat's result
};

// About 0.6 s for each half of an enemy's turn, about 1.5 s for a result.
inline constexpr int ENNEMY_TURN_HOLD_FRAMES = 36;
inline constexpr int COMBAT_RESULT_HOLD_FRAMES = 90;

// The frames the hold lasts at most, as the switches stand: 1 before an enemy's turn and 0
// for the others when the account is off or enemy turns are instant (the result is held
// whenever the account is on).
int hold_frames(Hold hold);

// Whether a key or a mouse button went down in the frame just ended: what ends a hold early.
bool pressed_anything();

#endif  // ORVENDAL_FIGHT_PACING_H
