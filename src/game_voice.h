// The game's voice, for a player who cannot see the screen, and the card that shows what it
// tells to a player who can: speech (speech.h) wired to the game's lines and keys.
//
// While speech is on, every line the window's log keeps is said as it is written (the rules'
// lines as the fight goes, the window's own), and the screens, the focus, the prompts and H's
// help are said where they happen. Nothing the game says is cut by the game itself: an enemy's
// turn and its result are said in full before the player's prompt. Only the player cuts it: a
// key or click the game takes drops what is still queued from before it (player_acts).
#ifndef ORVENDAL_GAME_VOICE_H
#define ORVENDAL_GAME_VOICE_H

#include <functional>
#include <vector>

#include "combat.h"
#include "help_words.h"

// At the start of a run, with the window open: speech on when a screen reader runs
// (screen_reader_runs), off otherwise, and the log's lines said from now on. On the web the
// page's message area is heard already: the lines written on standard output are left to it.
void start_game_voice();
// At the end of a run: the log's lines are no longer said.
void stop_game_voice();

// The player pressed a key, or clicked, and the game takes it: what is still queued of what
// came before is dropped and the card is put away, so that what the press does is heard next.
void player_acts();

// A key of every screen (screen_keys, combat.h), with the help of where the player is:
// TELL_HELP says the help and shows it on the card; TURN_SPEECH turns speech on or off for the
// run, says "Speech on" or shows "Speech off" on the card.
void use_screen_key(const Combat_key& key, const Help& help);

// The first key of the table pressed in the frame just ended, or nullptr. A key of every
// screen pressed in it is used (with where_the_player_is(), asked only then) and goes no
// further; either press is one the game takes (player_acts).
const Combat_key* take_key(const std::vector<Combat_key>& keys,
                           const std::function<Help()>& where_the_player_is);

// The card over the screen until the player's next key or click; an empty place: none. It is
// drawn while the window tells the fight (fight_account.h).
const Help& card();

#endif  // ORVENDAL_GAME_VOICE_H
