// The fight as the window tells it: every line the game writes on standard output passes
// through here on its way there, and the last ones are kept for the window (fight_account.h
// draws them), but for the spell book's, which the window shows as a table. Also the switch
// that decides whether the window tells the fight.
#ifndef ORVENDAL_FIGHT_LOG_H
#define ORVENDAL_FIGHT_LOG_H

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

// Puts the log between std::cout and the buffer std::cout has now: every byte is handed on
// unchanged (a failed write is still std::cout's failure), and every whole line is kept.
// Forgets what an earlier run kept and sets the switch as a run begins (below).
void start_fight_log();
// Gives std::cout back the buffer it had, when the log is still the one in front of it.
void stop_fight_log();

// The switch: whether the window tells the fight. A run begins with it on, whatever standard
// output is (a terminal too); off, the screens are exactly the rules' frames. The Options
// screen turns it for the rest of the run; nothing is kept from one run to the next.
bool window_tells_the_fight();
void set_window_tells_the_fight(bool on);

// What the switch is at the start of the next runs instead of on (nullopt: on again). Tests
// choose it here, as a player would on the Options screen.
void choose_switch_at_start(std::optional<bool> on);

// Where a kept line comes from, which the window tells apart by colour.
enum class Line_kind {
    PRINTED,      // a line of standard output
    TARGET_ECHO,  // a line of standard output that echoes the choice of a target
    TOLD,         // the window's own: what an action did, what a silent turn did; never printed
    HEADING       // the window's own: where a combat begins in the log; never printed
};

struct Fight_line {
    std::string text;
    Line_kind kind = Line_kind::PRINTED;
};

// The last lines written, oldest first, with the window's own among them; the spell book's
// cards are left out (below).
const std::deque<Fight_line>& fight_lines();
// A count that grows whenever fight_lines changes, from one run to the next too: whoever lays
// the lines out again only when it moved.
std::size_t fight_lines_changes();

// A line of the window's own, kept after the lines written so far and never written to
// standard output.
void tell_in_the_window(std::string line, Line_kind kind);

// While a target is chosen, the lines printed echo the keys ("NUMPAD1"): kept as TARGET_ECHO.
void target_choice_echoing(bool echoing);

// Told of every line as it is kept, the window's own too, in order: speech says them
// (game_voice.h). One listener at a time; nullptr: none.
using Line_listener = void (*)(const Fight_line& line);
void listen_to_lines(Line_listener listener);

// While the spell book is printed its lines are not kept: its cards are too long for the log,
// so the window shows the book as a table instead, from then until the player's next key.
void spell_book_printing(bool printing);
bool spell_book_shown();
// The book's table goes: the player's key of a turn was taken, or a combat starts or ends.
void hide_spell_book();

#endif  // ORVENDAL_FIGHT_LOG_H
