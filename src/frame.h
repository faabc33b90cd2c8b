// One frame of any screen of the game, and what the game waits for while it is drawn.
//
// Every screen draws its frames through draw_frame: the menu, the controls screen behind its
// "Options", and the combat screen. A new screen is laid out once, drawn by one call of
// draw_frame around its own drawing, and its input handled after each frame.
//
// A turn-based game spends nearly all of its life waiting for the player: there, a frame may
// end in a sleep until the next key, click or window event (raylib's event waiting), instead
// of waking sixty times a second for nothing. The loops that wait for the player say so
// before each frame they draw (wait_in_next_frame); a frame drawn without it polls, so that
// frames drawn one after the other with no look at the input between them (a benchmark, a
// test of a screen) never sleep for an event that cannot come.
#ifndef ORVENDAL_FRAME_H
#define ORVENDAL_FRAME_H

#include <cstddef>
#include <functional>
#include <vector>

// What the game waits for while a frame is drawn.
enum class Frame_wait {
    NONE,
    MENU,             // a click on the menu
    CONTROLS_SCREEN,  // a click on the controls screen
    PLAYER_TURN,      // the player's key of a turn
    SPELL_ENTRY,      // the next key of a spell's combination
    TARGET_CHOICE,    // the key of the enemy a single-target spell hits
    ENNEMY_TURN,      // nothing: an enemy's turn, which goes on by itself
    COMBAT_RESULT     // nothing: the last frame of a combat under its result, held a moment
};

// The wait, with what the window's account of the fight shows of it.
struct Frame_prompt {
    Frame_wait wait = Frame_wait::NONE;
    std::vector<int> entered;       // SPELL_ENTRY: the directions typed so far
    std::size_t acting_ennemy = 0;  // ENNEMY_TURN: its place in the combat's list of enemies
};

// Before a frame after which its loop looks at the player's input: what the frame waits for.
// Its end sleeps until the player's next event when the wait is the player's (every wait but
// NONE, ENNEMY_TURN and COMBAT_RESULT) and no work is pending (poll_while); otherwise it polls. The
// frame itself is shown before the sleep. The wait is that one frame's: the next frame polls unless
// it is said again. The prompt stays shown until another is set.
void wait_in_next_frame(Frame_prompt prompt);

// The prompt the frames show, without a wait: a frame of a wait drawn outside the loop that
// waits (a test of the account, a benchmark) polls as any frame without a wait.
void set_frame_prompt(Frame_prompt prompt);
const Frame_prompt& frame_prompt();

// Answers true while its part of the game has work pending that must not wait for the player.
using Pending_work_check = bool (*)();

// Adds a check, asked before every frame that waits for the player: while any check answers
// true, that frame polls. Lines of standard output held back from a reader that does not read
// are such work: main adds their check once at start-up, and the waits then poll until the
// lines are out. A check already added is not added twice; checks stay for the rest of the run.
void poll_while(Pending_work_check has_pending_work);

// A part of a frame: a screen's own drawing, or the window's account drawn over it.
using Drawing = std::function<void()>;

// One whole frame, in this order: the lines held for standard output sent, and a failed write
// told (watch_standard_output); whether the frame's end sleeps (above); raylib's frame begun
// and cleared to black; the screen's drawing; the window's account for that screen, when
// there is one; the card of H's help, when there is one (draw_card, fight_account.h); the
// frame ended, shown and paced. The frame's input is in once it returns.
void draw_frame(const Drawing& draw_screen, const Drawing& draw_account = nullptr);

#endif  // ORVENDAL_FRAME_H
