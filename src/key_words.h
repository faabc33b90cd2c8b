// The combat's keys and the spells in words, for every screen and text that names them (the
// controls screen, the window's hints, --help): the keys of the combat's key table (combat.h)
// found by their code, a combination written with the arrows' labels, lines that mix keys and
// words, and the spell book as a table of words.
#ifndef ORVENDAL_KEY_WORDS_H
#define ORVENDAL_KEY_WORDS_H

#include <string>
#include <vector>

#include "combat.h"
#include "directions.h"
#include "raylib.h"
#include "spells.h"

// ---- keys by code ----

// The first key of the table that makes the code, or nullptr when none does:
// key_with_code(casting_keys(), END_SPELL)->label is "Enter".
const Combat_key* key_with_code(const std::vector<Combat_key>& keys, int code);

// The keys of the table whose code is, or is not, the one given.
std::vector<const Combat_key*> keys_with(const std::vector<Combat_key>& table, int code, bool with);

// The target keys of each enemy number: the first of each (the keypad) when first is true,
// else the keys that reach an enemy number again (the number row).
std::vector<const Combat_key*> target_keys_of(bool first);

// One line of a list of keys: the keys that do it, joined as names_list joins them, and what
// they do.
struct Key_row {
    std::string keys;
    std::string what;
};

// A row a key; with merge_same_code, the keys of one code share a row ("Keypad 1 or 1",
// "Enter, Keypad Enter or Space").
std::vector<Key_row> key_rows(const std::vector<Combat_key>& keys, bool merge_same_code);

// ---- spells and names ----

// A combination written as words, "Up Right Up": the default font has no arrow glyphs. The
// words are the arrows' labels in the combat's key table; a code that is no direction is "?".
std::string combinaison_words(const std::vector<int>& combinaison);

// What the player types for the spell of the book: its combination in words, then " then
// Enter" when the spell begins a longer one of the book ("Up Up Up then Enter").
std::string combinaison_to_type(const Spell& spell, const std::vector<Spell>& book);

// The spells of the book that the entry may still become, in the book's order: the rules'
// own count of candidates (possible_spell), asked of one spell at a time.
std::vector<const Spell*> spells_it_may_become(const std::vector<int>& entered,
                                               const std::vector<Spell>& book);

// Names joined as a sentence says them: "A", "A or B", "A, B or C"; or with another word
// before the last: "A, B and C".
std::string names_list(const std::vector<std::string>& names, const char* last_joint = " or ");

// ---- lines of keys and words ----

// A piece of a line that mixes keys and words, as the controls screen and the window's hints
// draw them: a key's label in gold, the words in white.
struct Piece {
    std::string characters;
    Color color;
};
using Pieces = std::vector<Piece>;

// The keys' labels in gold, joined by the separator in white: "Up, Down, Right, Left", or
// "Enter or Keypad Enter".
Pieces key_pieces(const std::vector<const Combat_key*>& keys, const std::string& separator);
// Words in white.
Pieces words(const std::string& characters);
// The pieces, then more.
Pieces joined(Pieces pieces, const Pieces& more);

// ---- the spell book as a table ----

// The table the Options screen and the window's account of the fight show, in five columns:
// "Spell", "Damage", "Mana cost", "Target", "Combination".
const std::vector<std::string>& spell_table_headings();

// The spell's row: its name, damage, mana cost, "Zone" or "Single target", and what to type.
std::vector<std::string> spell_table_row(const Spell& spell, const std::vector<Spell>& book);

#endif  // ORVENDAL_KEY_WORDS_H
