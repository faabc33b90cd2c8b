// What the soak test knows of its long run of the program and checks against: the screen
// shown, what the last input must lead to, the values that may only fall, and the totals.
// Shared by the checks of every frame and line (output_checks.cpp), the input handed to the
// program with what it must do next (input_expectations.cpp), and the test (soak_test.cpp).
#ifndef ORVENDAL_SOAK_SOAK_STATE_H
#define ORVENDAL_SOAK_SOAK_STATE_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "random_player.h"
#include "raylib.h"
#include "raylib_double.h"
#include "screen_reading.h"

namespace soak {

// Thrown from inside the game to stop the run at the first broken rule.
struct Soak_failure {
    std::string what;
};

[[noreturn]] inline void fail(const std::string& what) {
    throw Soak_failure{what};
}

// Standard output, cut into lines as the game writes them.
struct Line_capture : std::streambuf {
    std::vector<std::string> take() { return std::exchange(lines, {}); }
    bool has_partial_line() const { return !partial.empty(); }

protected:
    int_type overflow(int_type c) override {
        if (c == traits_type::eof()) {
            return traits_type::not_eof(c);
        }
        if (c == '\n') {
            lines.push_back(std::exchange(partial, {}));
        } else {
            partial.push_back(static_cast<char>(c));
        }
        return c;
    }

private:
    std::string partial;
    std::vector<std::string> lines;
};

// The screen a frame shows.
enum class Shown { NOTHING, MENU, CONTROLS, COMBAT };

// What the program must do after the input just handed to it.
enum class Expected_end {
    NONE,
    // Escape or a close request in the menu, a close request in a combat: no further frame.
    NOW,
    // "Quit", or a close on the controls screen: one more menu frame, then the end.
    AFTER_ONE_FRAME,
};

struct Totals {
    std::size_t frames = 0;
    std::size_t runs = 0;
    std::size_t combats = 0;
    std::size_t wins = 0;
    std::size_t deaths = 0;
    std::size_t escapes = 0;
    std::size_t longest_combat = 0;
    std::size_t player_casts = 0;
    std::size_t target_choices = 0;
    std::size_t no_such_spell = 0;
    std::size_t not_enough_mana = 0;
    std::size_t spell_books = 0;
    std::size_t close_requests = 0;
    std::size_t combats_closed = 0;  // ended, with the program, by a close request
    std::size_t controls_shown = 0;
    std::size_t told_frames = 0;   // combat frames with the window's account of the fight
    std::size_t rules_frames = 0;  // combat frames without it: the rules' own
    std::size_t switch_clicks = 0;
    std::size_t pacing_clicks = 0;
    std::size_t held_frames = 0;       // combat frames of an enemy's turn held, or of a result
    std::size_t focus_moves = 0;       // by the menus' keys
    std::size_t keyboard_presses = 0;  // of a menu's button, by Enter, keypad Enter or Space
    std::size_t cards = 0;             // H's help or the speech switch's word, shown in a menu
};

// H's card over the screen, as the menus must show it: none, one with the heading given, or
// either (after a combat, whose keys the soak does not follow).
enum class Card { NONE, SHOWN, UNKNOWN };

// The keyboard's side of the menus: where the focus is on each, whether its outline is drawn
// yet, the card, and whether speech is on (F2 shows "Speech on" or "Speech off").
struct Menus_state {
    std::size_t menu_focus = 0;
    std::size_t controls_focus = 0;
    bool focus_shown = false;
    Card card = Card::NONE;
    std::vector<std::string> card_headings;  // SHOWN: the heading is one of these
    // F2 in a combat turns speech too, in the frames whose keys the game reads: speech is then
    // on or off, as the next card of F2 tells.
    std::optional<bool> speech_on = false;
};

// The last value shown on one bar; nothing in the game ever raises it.
struct Falling_value {
    bool seen = false;
    long value = 0;
};

// Everything the soak keeps from frame to frame, over the runs of the program.
struct Soak {
    std::uint32_t seed = 0;
    std::size_t frame_budget = 0;  // frames to draw at the least
    Random_player player;
    Line_capture capture;
    Totals totals;
    std::deque<std::pair<std::size_t, test_double::Input_frame>> recent_inputs;
    std::deque<std::string> recent_lines;
    std::vector<Button_reading> first_menu;

    // One run of the program.
    Shown shown = Shown::NOTHING;
    Expected_end expected_end = Expected_end::NONE;
    // What the next frame must show after the input just handed over; NOTHING when a combat
    // decides for itself.
    Shown next_screen = Shown::NOTHING;
    std::vector<Rectangle> buttons;  // of the screen shown, for the random player to aim at
    // The controls screen as first seen with each state of the switches: [account on][paced].
    test_double::Frame first_controls[2][2];
    Falling_value player_health, player_shield, player_mana;
    bool mage_fell = false;  // the last combat printed "You are dead": Play brings a fresh mage
    // The window's account of the fight: whether it is on, whether it paces enemy turns, the
    // last line printed that is not a card of the spell book, whether a combat has ended (the
    // menu then shows its result, whose title stays in `result` until the next combat).
    bool account_on = false;
    bool paced = true;
    std::optional<std::string> last_told_line;
    bool combat_over = false;
    Menus_state menus;

    // The combat on screen.
    std::size_t combat_frames = 0;
    int ennemies = 0;
    bool ended = false;
    std::string result;  // the title of the result the lines printed so far make
    std::size_t frames_after_end = 0;
    std::size_t result_frames = 0;  // frames under the result
    // The frames in a row, with no line printed between them, that tell an enemy's turn.
    std::size_t ennemy_turn_frames = 0;
    bool printed_since_combat_frame = false;  // a line, since the last combat frame
    std::vector<Falling_value> ennemy_health, ennemy_shield;
};

// Checks one frame the program drew, after the lines it printed since the last one.
void observe(Soak& soak, const test_double::Frame& frame);
// Checks the lines printed since the last call.
void take_lines(Soak& soak);

// The random player's input for the next frame, with what the program must do with it.
test_double::Input_frame input_for_next_frame(Soak& soak);

// The game's random draws, answered by the random player once their argument is checked.
bool roll(Soak& soak, float probability);
int choose(Soak& soak, int size);

}  // namespace soak

#endif  // ORVENDAL_SOAK_SOAK_STATE_H
