/*
 * Turns key tables, button labels, combat state and the spell book into sentences, returned as
 * strings or as a Help and never printed here. Small helpers each build a list of lines;
 * menu_help, controls_help and combat_help append those lists in the order they are to be heard,
 * and spoken_help flattens the result into one text. Parts inside a line are joined with "; " and
 * lines with ". ", so the lines carry no final full stop. Nothing is kept between calls: each text
 * is built afresh from the arguments and the tables.
 */
#include "help_words.h"

#include <cstddef>
#include <string>
#include <vector>

#include "combat.h"
#include "key_words.h"
#include "ui_elements.h"

const char* const MAIN_MENU = "Main menu";
const char* const OPTIONS_SCREEN = "Options";

namespace {

// The separator goes in only once some text exists, so empty parts at the start leave no trace,
// while a later one still gets its separator: "", "a", "", "b" joined with "; " gives "a; ; b". No
// parts give an empty string.
std::string joined_with(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) {
            text += separator;
        }
        text += part;
    }
    return text;
}

std::vector<std::string> labels_of(const std::vector<const Combat_key*>& keys) {
    std::vector<std::string> labels;
    labels.reserve(keys.size());
    for (const Combat_key* key : keys) {
        labels.emplace_back(key->label);
    }
    return labels;
}

// "Up or Shift+Tab: move to the previous button", a line a row.
std::vector<std::string> key_lines(const std::vector<Combat_key>& keys, bool merge_same_code) {
    // merge_same_code goes straight to key_rows, which decides the rows. The turn's keys pass
    // false here; the menu, screen and target keys pass true.
    std::vector<std::string> lines;
    for (const Key_row& row : key_rows(keys, merge_same_code)) {
        lines.push_back(row.keys + ": " + row.what);
    }
    return lines;
}

void add_lines(std::vector<std::string>& lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

// The menus' keys, without Backspace where there is nowhere to go back to.
std::vector<Combat_key> menu_keys_of(bool with_back) {
    std::vector<Combat_key> keys;
    for (const Combat_key& key : menu_keys()) {
        if (with_back || key.code != GO_BACK) {
            keys.push_back(key);
        }
    }
    return keys;
}

// focus counts from 0. One at or past the end gives no focus line, which also keeps buttons[focus]
// in range when there are no buttons. With "Play" and "Options", focus 1 adds "Focus on Options, 2
// of 2".
std::vector<std::string> buttons_lines(const std::vector<std::string>& buttons, std::size_t focus) {
    std::vector<std::string> lines = {"Buttons: " + joined_with(buttons, "; ")};
    if (focus < buttons.size()) {
        lines.push_back("Focus on " + focus_words(buttons[focus], focus, buttons.size()));
    }
    return lines;
}

// Statistics are floats, and to_string on a float writes six decimals: 12 would be said as
// "12.000000". Going through an int gives "12".
std::string number(float value) {
    return std::to_string(truncated_int(value));
}

std::string out_of(const char* statistic, float value, float max_value) {
    return std::string(statistic) + " " + number(value) + " of " + number(max_value);
}

std::string player_state(const Player& player) {
    return player.name + ": " + out_of("health", player.health, player.max_health) + ", " +
           out_of("shield", player.shield, player.max_shield) + ", " +
           out_of("mana", player.mana, player.max_mana);
}

std::string ennemy_state(const Ennemy& ennemy) {
    return ennemy.name + ": " + out_of("health", ennemy.health, ennemy.max_health) + ", " +
           out_of("shield", ennemy.shield, ennemy.max_shield);
}

// The keys that reach each enemy on screen, with its name; none past the last key's number.
std::vector<std::string> target_lines(const std::vector<Ennemy>& ennemies) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < ennemies.size(); ++i) {
        // Target codes count from 1 and the vector from 0, so the enemy at index 0 is looked up as
        // code 1.
        const std::vector<const Combat_key*> keys =
            keys_with(target_keys(), static_cast<int>(i + 1), true);
        // Stops at the first enemy without a key, so the list can be shorter than the enemies, or
        // empty.
        if (keys.empty()) {
            break;
        }
        lines.push_back(joined_with(labels_of(keys), " or ") + ", " + ennemies[i].name);
    }
    return lines;
}

std::string entry_state(const std::vector<int>& entered) {
    return entered.empty() ? "Nothing typed yet" : "Typed so far: " + combinaison_words(entered);
}

std::string combat_place(const Frame_prompt& prompt, const std::vector<Ennemy>& ennemies) {
    switch (prompt.wait) {
        case Frame_wait::PLAYER_TURN:
            return "Your turn";
        case Frame_wait::SPELL_ENTRY:
            return "Casting a spell";
        case Frame_wait::TARGET_CHOICE:
            return "Choosing the enemy to hit";
        case Frame_wait::ENNEMY_TURN:
            // The acting enemy's index is checked before use; one out of range falls back to the
            // nameless sentence.
            if (prompt.acting_ennemy < ennemies.size()) {
                return ennemies[prompt.acting_ennemy].name + "'s turn";
            }
            return "An enemy's turn";
        case Frame_wait::COMBAT_RESULT:
            return "The combat is over";
        default:
            return "A combat";
    }
}

std::vector<std::string> combat_key_lines(const Frame_prompt& prompt,
                                          const std::vector<Spell>& book,
                                          const std::vector<Ennemy>& ennemies) {
    // The book serves only the spell entry and the enemies only the target choice. An enemy's turn
    // has no case of its own: it takes the default, which tells the player to wait.
    switch (prompt.wait) {
        case Frame_wait::PLAYER_TURN:
            return key_lines(turn_keys(), false);
        case Frame_wait::SPELL_ENTRY:
            return {entry_state(prompt.entered), candidates_words(prompt.entered, book),
                    casting_prompt()};
        case Frame_wait::TARGET_CHOICE:
            return target_lines(ennemies);
        case Frame_wait::COMBAT_RESULT:
            return {"Any key or click: back to the menu"};
        default:
            return {"Wait for your turn"};
    }
}

// The whole book is passed along with the spell because the words for its combination depend on
// the other spells: one that begins a longer one needs a key to finish it.
std::string spell_words(const Spell& spell, const std::vector<Spell>& book) {
    return spell.name + ": " + combinaison_to_type(spell, book) + ", " +
           std::to_string(spell.damage) + " damage, " + std::to_string(spell.mana_cost) +
           " mana, " + (spell.zone ? "hits every enemy" : "hits one enemy");
}

}  // namespace

std::string spoken_help(const Help& help) {
    std::vector<std::string> sentences = {help.place};
    add_lines(sentences, help.lines);
    return joined_with(sentences, ". ");
}

std::string focus_words(const std::string& label, std::size_t index, std::size_t count) {
    // The index is said from 1: index 0 of 3 becomes "1 of 3". It is not checked here, so the
    // caller passes one below count.
    return label + ", " + std::to_string(index + 1) + " of " + std::to_string(count);
}

std::string welcome_words() {
    const std::vector<const Combat_key*> help_keys = keys_with(screen_keys(), TELL_HELP, true);
    std::string welcome = "Combat Orvendal";
    // When no key of the table tells the help, the welcome is the game's name alone rather than a
    // sentence with no key in it.
    if (!help_keys.empty()) {
        welcome += ". " + joined_with(labels_of(help_keys), " or ") +
                   " says where you are and which keys do what, on every screen";
    }
    return welcome;
}

std::string screen_opens_words(const std::string& screen, const std::string& focus) {
    return screen + ". " + focus;
}

Help menu_help(const std::vector<std::string>& buttons, std::size_t focus) {
    Help help{MAIN_MENU, buttons_lines(buttons, focus)};
    add_lines(help.lines, key_lines(menu_keys_of(false), true));
    add_lines(help.lines, key_lines(screen_keys(), true));
    return help;
}

Help controls_help(const std::vector<std::string>& buttons, std::size_t focus,
                   const std::vector<Spell>& book) {
    Help help{std::string(OPTIONS_SCREEN) + ": the keys, your spell book and the switches",
              buttons_lines(buttons, focus)};
    add_lines(help.lines, key_lines(menu_keys_of(true), true));
    add_lines(help.lines, key_lines(screen_keys(), true));
    // This line, like the two other plain sentences below, introduces the lines added right after
    // it. Heard in sequence, the keys make sense only if each introduction stays just before its
    // group.
    help.lines.emplace_back("In a combat, on your turn, one key");
    add_lines(help.lines, key_lines(turn_keys(), false));
    help.lines.push_back(casting_prompt());
    help.lines.emplace_back("A spell that hits one enemy asks for its target");
    add_lines(help.lines, key_lines(target_keys(), true));
    help.lines.emplace_back("Your spell book");
    add_lines(help.lines, spell_book_words(book));
    return help;
}

Help combat_help(const Frame_prompt& prompt, const Player& player,
                 const std::vector<Ennemy>& ennemies) {
    Help help{combat_place(prompt, ennemies), {player_state(player)}};
    // Enemies are told in the vector's order, the same order target_lines uses to match them with
    // keys.
    for (const Ennemy& ennemy : ennemies) {
        help.lines.push_back(ennemy_state(ennemy));
    }
    add_lines(help.lines, combat_key_lines(prompt, player.spells, ennemies));
    add_lines(help.lines, key_lines(screen_keys(), true));
    return help;
}

std::string combat_opens_words(const std::vector<Ennemy>& ennemies) {
    std::vector<std::string> names;
    names.reserve(ennemies.size());
    for (const Ennemy& ennemy : ennemies) {
        names.push_back(ennemy.name);
    }
    return "A combat against " + joined_with(names, " and ");
}

std::string turn_prompt() {
    std::vector<std::string> keys;
    // Each key of the table gets its own entry here, without the grouping into rows that key_lines
    // does.
    for (const Combat_key& key : turn_keys()) {
        keys.push_back(std::string(key.label) + ", " + key.what);
    }
    return "Your turn: " + joined_with(keys, "; ");
}

std::string casting_prompt() {
    // One table is read twice with the last argument flipped: false gives the keys that type the
    // combination, true those that finish the spell.
    const std::vector<std::string> arrows = labels_of(keys_with(casting_keys(), END_SPELL, false));
    const std::vector<std::string> enter = labels_of(keys_with(casting_keys(), END_SPELL, true));
    return "Type the spell's combination with " + names_list(arrows) + "; " +
           joined_with(enter, " or ") + " finishes a spell that begins a longer one";
}

std::string candidates_words(const std::vector<int>& entered, const std::vector<Spell>& book) {
    std::vector<std::string> candidates;
    for (const Spell* spell : spells_it_may_become(entered, book)) {
        candidates.push_back(spell->name + ", " + combinaison_to_type(*spell, book));
    }
    // An entry that matches nothing gets its own sentence, since "It may become" would otherwise
    // end with no name.
    if (candidates.empty()) {
        return "No spell of the book begins so";
    }
    return "It may become " + joined_with(candidates, "; ");
}

std::string target_prompt(const std::vector<Ennemy>& ennemies) {
    return "Choose the enemy to hit: " + joined_with(target_lines(ennemies), "; ");
}

std::vector<std::string> spell_book_words(const std::vector<Spell>& book) {
    std::vector<std::string> spells;
    spells.reserve(book.size());
    for (const Spell& spell : book) {
        spells.push_back(spell_words(spell, book));
    }
    // The result always holds at least one line, so the "Your spell book" introduction in
    // controls_help is never left with nothing after it.
    if (spells.empty()) {
        spells.emplace_back("The spell book is empty");
    }
    return spells;
}
