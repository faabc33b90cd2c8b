/*
 * Turns key tables, combinations and spells into text, mostly by linear scans that keep the order
 * of the table or book. Key and spell lookups return pointers to existing elements, so a result is
 * usable only while the vector behind it stays alive and unchanged. A combination is translated
 * one code at a time, gets its closing key if the book calls for one, and ends up as the last cell
 * of a spell's row.
 */
#include "key_words.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

// "Enter", as the key table calls it.
const char* enter_label() {
    const Combat_key* enter = key_with_code(casting_keys(), END_SPELL);
    // An absent key gives empty text rather than a null pointer, because the caller appends the
    // result to a std::string.
    return enter == nullptr ? "" : enter->label;
}

const char* direction_word(int code) {
    // END_SPELL is ruled out before the lookup: it has a label in the casting table too, and would
    // otherwise pass for a direction.
    const Combat_key* arrow = code == END_SPELL ? nullptr : key_with_code(casting_keys(), code);
    return arrow == nullptr ? "?" : arrow->label;
}

}  // namespace

const Combat_key* key_with_code(const std::vector<Combat_key>& keys, int code) {
    for (const Combat_key& key : keys) {
        if (key.code == code) {
            return &key;
        }
    }
    return nullptr;
}

std::vector<const Combat_key*> keys_with(const std::vector<Combat_key>& table, int code,
                                         bool with) {
    std::vector<const Combat_key*> keys;
    for (const Combat_key& key : table) {
        // Comparing the two booleans serves both modes: true keeps the matches, false keeps the
        // rest.
        if ((key.code == code) == with) {
            keys.push_back(&key);
        }
    }
    return keys;
}

std::vector<const Combat_key*> target_keys_of(bool first) {
    std::vector<const Combat_key*> keys;
    std::vector<int> seen;
    for (const Combat_key& key : target_keys()) {
        const bool again = std::find(seen.begin(), seen.end(), key.code) != seen.end();
        // For codes 1, 2, 1, first = true keeps the first two keys and first = false keeps only
        // the third.
        if (again != first) {
            keys.push_back(&key);
        }
        seen.push_back(key.code);
    }
    return keys;
}

std::vector<Key_row> key_rows(const std::vector<Combat_key>& keys, bool merge_same_code) {
    std::vector<std::vector<std::string>> labels;
    std::vector<Key_row> rows;
    std::vector<int> codes;
    for (const Combat_key& key : keys) {
        // labels, rows and codes grow together, so a code's position in codes is also its row's
        // index. A merged key adds only its label; the row keeps the first key's what.
        const auto same = std::find(codes.begin(), codes.end(), key.code);
        if (merge_same_code && same != codes.end()) {
            labels[static_cast<std::size_t>(same - codes.begin())].emplace_back(key.label);
            continue;
        }
        labels.push_back({key.label});
        rows.push_back({key.label, key.what});
        codes.push_back(key.code);
    }
    // Labels are joined only now because the last joint depends on how many keys each row finally
    // gathered.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].keys = names_list(labels[i]);
    }
    return rows;
}

std::string combinaison_words(const std::vector<int>& combinaison) {
    std::string typed;
    for (int code : combinaison) {
        if (!typed.empty()) {
            typed += ' ';
        }
        typed += direction_word(code);
    }
    return typed;
}

std::string combinaison_to_type(const Spell& spell, const std::vector<Spell>& book) {
    std::string typed = combinaison_words(spell.combinaison);
    if (finished_with_enter(spell, book)) {
        typed += std::string(" then ") + enter_label();
    }
    return typed;
}

std::vector<const Spell*> spells_it_may_become(const std::vector<int>& entered,
                                               const std::vector<Spell>& book) {
    std::vector<const Spell*> candidates;
    for (const Spell& spell : book) {
        // With a book of one spell, the count is 1 exactly when that spell still fits the entry.
        if (possible_spell({spell}, entered) == 1) {
            candidates.push_back(&spell);
        }
    }
    return candidates;
}

std::string names_list(const std::vector<std::string>& names, const char* last_joint) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            list += i + 1 == names.size() ? last_joint : ", ";
        }
        list += names[i];
    }
    return list;
}

Pieces key_pieces(const std::vector<const Combat_key*>& keys, const std::string& separator) {
    Pieces pieces;
    for (const Combat_key* key : keys) {
        // The separator goes before each key but the first, so three keys give five pieces.
        if (!pieces.empty()) {
            pieces.push_back({separator, RAYWHITE});
        }
        pieces.push_back({key->label, GOLD});
    }
    return pieces;
}

Pieces words(const std::string& characters) {
    return {
        {characters, RAYWHITE}
    };
}

Pieces joined(Pieces pieces, const Pieces& more) {
    pieces.insert(pieces.end(), more.begin(), more.end());
    return pieces;
}

const std::vector<std::string>& spell_table_headings() {
    // Built once and returned by reference. The order must match the cells of spell_table_row.
    static const std::vector<std::string> headings = {"Spell", "Damage", "Mana cost", "Target",
                                                      "Combination"};
    return headings;
}

std::vector<std::string> spell_table_row(const Spell& spell, const std::vector<Spell>& book) {
    return {spell.name, std::to_string(spell.damage), std::to_string(spell.mana_cost),
            spell.zone ? "Zone" : "Single target", combinaison_to_type(spell, book)};
}
