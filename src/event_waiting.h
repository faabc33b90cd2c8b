// Whether the game sleeps between its frames until the player does something.
//
// A turn-based game spends nearly all of its life waiting for the player: there, each frame
// may end in a sleep until the next key, click or window event (raylib's event waiting),
// instead of waking sixty times a second for nothing. The screens that wait for the player
// (the menu, the controls screen and the combat's key-reading place) call
// wait_for_player_events() before each of their frames; a frame after which the game must go
// on by itself (the one before an enemy's turn, the menu's last one) is preceded by
// keep_polling().
//
// Another part of the game with work pending between frames, work that must go on without
// the player, registers a check with poll_while(): while any check answers true, a wait for
// the player polls as before. Lines of standard output held back from a reader that does not
// read are such work: main registers their check once at start-up,
// poll_while(output_is_held), and the frames then poll until the lines are out.
#ifndef ORVENDAL_EVENT_WAITING_H
#define ORVENDAL_EVENT_WAITING_H

// Answers true while its part of the game has work pending that must not wait for the player.
using Pending_work_check = bool (*)();

// Adds a check, consulted before every frame that waits for the player; a check already
// added is not added twice. Checks stay for the rest of the run.
void poll_while(Pending_work_check has_pending_work);

// Before a frame that waits for the player: that frame's end sleeps until an event comes,
// unless a check says work is pending, in which case it polls. The frame itself is shown
// before the sleep.
void wait_for_player_events();

// Before a frame after which the game goes on without the player: its end does not sleep.
void keep_polling();

#endif  // ORVENDAL_EVENT_WAITING_H
