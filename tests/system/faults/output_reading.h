// Reading the real game's output in the tests of odd outputs: the lines it prints in a combat
// (the default mage's spell book, printed on B, and the lines that may come between two
// books), what it tells of a full disk, and reads that wait for a text. The pseudo-terminals
// on either side are terminal_output.h's.
#ifndef ORVENDAL_TESTS_FAULTS_OUTPUT_READING_H
#define ORVENDAL_TESTS_FAULTS_OUTPUT_READING_H

#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "channels.h"
#include "terminal_output.h"

namespace window_tests {

inline const std::string SPELL_BOOK =
    "Fire Ball\nDamage : 10\nMana cost : 5\nPrecision : 0.8\nElements : Fire \nZone\n"
    "Combinaison : ↑ → ↑ \n\n"
    "Tsunami\nDamage : 15\nMana cost : 8\nPrecision : 1\nElements : Water \nZone\n"
    "Combinaison : ↑ ↓ → \n\n"
    "Tailwind CSS\nDamage : 8\nMana cost : 4\nPrecision : 0.8\nElements : Air \n"
    "Combinaison : ↑ ↑ ↑ \n\n"
    "Rolling Rock\nDamage : 15\nMana cost : 13\nPrecision : 0.7\nElements : Earth \n"
    "Combinaison : ↓ ↑ ← \n\n"
    "Lightning\nDamage : 20\nMana cost : 10\nPrecision : 0.8\nElements : Air Fire \n"
    "Combinaison : ↓ ↑ ← ↑ \n\n"
    "Bubble\nDamage : 5\nMana cost : 2\nPrecision : 1\nElements : Air Water \n"
    "Combinaison : ↑ ↑ ↑ ↑ \n\n";

// The lines that may come between spell books: Emplialin's turns, the mage's death and
// return in the next combat, the escapes tried at the end.
inline bool is_a_line_between_books(const std::string& line) {
    static const std::regex between(
        "Emplialin's turn|Emplialin (casts|fails) (Fire Ball|Tailwind CSS|Lightning)|You are "
        "dead|Odric le dieu returns to the fight|Escape (not )?succesfully");
    return std::regex_match(line, between);
}

// The number of whole spell books in the text, or -1 when a line is out of place.
inline int whole_spell_books(const std::string& text) {
    int books = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.compare(at, SPELL_BOOK.size(), SPELL_BOOK) == 0) {
            ++books;
            at += SPELL_BOOK.size();
            continue;
        }
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos || !is_a_line_between_books(text.substr(at, end - at))) {
            ADD_FAILURE() << "out of place at byte " << at << ": "
                          << text.substr(at, std::min<std::size_t>(200, text.size() - at));
            return -1;
        }
        at = end + 1;
    }
    return books;
}

// What the game tells on standard error when standard output is a full disk: the failure
// once, then at the end how many lines it lost. The count, or -1 (and a failure) when the text
// is not that.
inline int lines_told_lost_to_a_full_disk(const std::string& told) {
    static const std::regex report(
        "combat-orvendal: cannot write the combat's messages to standard output: No space left "
        "on device\n"
        "combat-orvendal: standard output failed: ([0-9]+) lines of the combat's messages were "
        "dropped\n");
    std::smatch count;
    if (!std::regex_match(told, count, report)) {
        ADD_FAILURE() << "not the full disk's report:\n" << told;
        return -1;
    }
    return std::stoi(count[1]);
}

// Reads until the text read is complete, or nothing came for five seconds.
template <typename Complete>
std::string read_until(int reader, Complete complete) {
    return test_support::read_until(reader, complete, 5000);
}

// Reads until as many bytes as the expected text's came, or nothing came for five seconds.
inline std::string read_as_much_as(int reader, const std::string& expected) {
    return read_until(reader,
                      [&](const std::string& read) { return read.size() >= expected.size(); });
}

inline bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

inline bool nothing_to_read(int reader) {
    pollfd readable = {reader, POLLIN, 0};
    return poll(&readable, 1, 0) == 0;
}

}  // namespace window_tests

#endif  // ORVENDAL_TESTS_FAULTS_OUTPUT_READING_H
