// Reading the real game's output in the tests of odd outputs: the lines it prints in a combat
// (the default mage's spell book, printed on B, and the lines that may come between two
// books), pseudo-terminals on either side, and reads that wait for a text.
#ifndef ORVENDAL_TESTS_FAULTS_OUTPUT_READING_H
#define ORVENDAL_TESTS_FAULTS_OUTPUT_READING_H

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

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

// Reads until the text read is complete, or nothing came for five seconds.
template <typename Complete>
std::string read_until(int reader, Complete complete) {
    std::string text;
    pollfd readable = {reader, POLLIN, 0};
    while (!complete(text) && poll(&readable, 1, 5000) > 0) {
        char chunk[8192];
        const ssize_t count = read(reader, chunk, sizeof chunk);
        if (count <= 0) {
            break;
        }
        text.append(chunk, static_cast<std::size_t>(count));
    }
    return text;
}

inline bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

inline bool nothing_to_read(int reader) {
    pollfd readable = {reader, POLLIN, 0};
    return poll(&readable, 1, 0) == 0;
}

// A pseudo-terminal: its master side, its slave side (opened by the test and kept open, so
// that the settings stay as set) and the slave side's path. The started game inherits both.
struct Pseudo_terminal {
    int master = -1;
    int slave = -1;
    std::string slave_path;
};

// The slave side's output is written as it comes (no carriage return added) and nothing is
// echoed. With raw, its input is taken as it comes too, so that what is written on the master
// side arrives unchanged on the slave side; without, Ctrl+S typed on the master side pauses
// the slave side's output until Ctrl+Q, as in a terminal window.
inline bool open_pseudo_terminal(Pseudo_terminal& terminal, bool raw) {
    terminal.master = posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal.master < 0 || grantpt(terminal.master) != 0 || unlockpt(terminal.master) != 0) {
        return false;
    }
    terminal.slave_path = ptsname(terminal.master);
    terminal.slave = open(terminal.slave_path.c_str(), O_RDWR | O_NOCTTY);
    termios settings = {};
    if (terminal.slave < 0 || tcgetattr(terminal.slave, &settings) != 0) {
        return false;
    }
    if (raw) {
        cfmakeraw(&settings);
    } else {
        settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        settings.c_iflag |= IXON;
    }
    return tcsetattr(terminal.slave, TCSANOW, &settings) == 0;
}

inline void close_pseudo_terminal(Pseudo_terminal& terminal) {
    for (int* descriptor : {&terminal.master, &terminal.slave}) {
        if (*descriptor >= 0) {
            close(*descriptor);
            *descriptor = -1;
        }
    }
}

}  // namespace window_tests

#endif  // ORVENDAL_TESTS_FAULTS_OUTPUT_READING_H
