/*
 * Turns the log's lines and the player's keys into speech and a card. start_game_voice makes
 * say_line the log's listener until stop_game_voice removes it. take_key reads a frame's presses,
 * clears old speech and the card through player_acts, then lets a screen key fill them again.
 */
#include "game_voice.h"

#include <string>
#include <utility>

#include "fight_log.h"
#include "key_words.h"
#include "speech.h"

namespace {

Help& shown_card() {
    static Help help;
    return help;
}

// A line of standard output is heard elsewhere where the page's message area shows it; the
// window's own lines are said everywhere.
void say_line(const Fight_line& line) {
    const bool printed = line.kind == Line_kind::PRINTED || line.kind == Line_kind::TARGET_ECHO;
    if (!printed || !standard_output_is_heard()) {
        say(line.text);
    }
}

void show_card(Help help) {
    shown_card() = std::move(help);
}

// "F2: turn speech on or off", as the table says it.
std::vector<std::string> speech_key_line() {
    const Combat_key* key = key_with_code(screen_keys(), TURN_SPEECH);
    if (key == nullptr) {
        return {};
    }
    return {std::string(key->label) + ": " + key->what};
}

void turn_speech() {
    const bool on = !speech_is_on();
    // Switched before say, so that "Speech on" is said under the new setting.
    set_speech_on(on);
    show_card({on ? "Speech on" : "Speech off", speech_key_line()});
    if (on) {
        say("Speech on");
    }
}

}  // namespace

void start_game_voice() {
    // The static card outlives a run, so what an earlier one left is cleared.
    shown_card() = Help{};
    set_speech_on(screen_reader_runs());
    listen_to_lines(say_line);
}

void stop_game_voice() {
    listen_to_lines(nullptr);
}

void player_acts() {
    cancel_speech();
    shown_card() = Help{};
}

// Leaves player_acts to the caller, which must call it first: afterwards it would cancel the help
// just said and empty the card.
void use_screen_key(const Combat_key& key, const Help& help) {
    if (key.code == TURN_SPEECH) {
        turn_speech();
        return;
    }
    say(spoken_help(help));
    show_card(help);
}

const Combat_key* take_key(const std::vector<Combat_key>& keys,
                           const std::function<Help()>& where_the_player_is) {
    // Both tables are read before either press is acted on, so one frame can show the help and
    // still return a key.
    const Combat_key* screen_key = first_key_pressed(screen_keys());
    const Combat_key* pressed = first_key_pressed(keys);
    if (screen_key != nullptr || pressed != nullptr) {
        player_acts();
    }
    if (screen_key != nullptr) {
        use_screen_key(*screen_key, where_the_player_is());
    }
    return pressed;
}

// The reference is to the shared card, so its content changes with later presses.
const Help& card() {
    return shown_card();
}
