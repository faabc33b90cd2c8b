/*
 * Answers --help and --version with text on standard output and tells the caller whether to go on
 * to the game. The arguments are reduced to one request, the matching text is printed, and the
 * outcome becomes an exit status, or an empty optional when the game is to be played. The help
 * mixes fixed paragraphs with rows built from the same key tables the combat polls, so a key
 * changed there changes here too.
 */
#include "command_line.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "combat.h"
#include "game_window.h"
#include "key_words.h"
#include "licence_notice.h"
#include "player.h"
#include "spells.h"
#include "standard_streams.h"

#ifndef ORVENDAL_VERSION
#error "ORVENDAL_VERSION must be the project's version, as in 1.0"
#endif

namespace {

// The introduction, around the window's size.
const char* const INTRODUCTION_TO_SIZE =
    "Usage: combat-orvendal [--help | --version]\n"
    "\n"
    "Combat Orvendal is a turn-based fantasy combat game: your mage, Odric le dieu,\n"
    "faces the enemies of Orvendal in a window of ";
// Carries on the sentence right after the height, hence the leading space.
const char* const INTRODUCTION_FROM_SIZE =
    " pixels. In the menu,\n"
    "Play starts a combat, Options shows the controls and the spell book, and Quit,\n"
    "Escape or the window's close button leaves the game.\n"
    "\n";

const char* const SPEECH =
    "The game speaks through speech-dispatcher, which desktop screen readers use:\n"
    "each screen as it opens, the focus, the prompts with their keys, the directions\n"
    "typed, the spell book and every message. Speech is on from the start when a\n"
    "screen reader runs; F2 turns it on or off for the run; nothing is stored.\n"
    "\n";

const char* const CONCLUSION =
    "In a combat Escape does nothing, and the window's close button ends the game.\n"
    "\n"
    "The combat's messages and the spell book are printed on standard output. The\n"
    "window tells the fight too, from a terminal as from a desktop menu: the last\n"
    "messages and what each action did, whose turn it is and what to press now, the\n"
    "bars' names, the spell book's table, each enemy's turn held a moment, and the\n"
    "combat's result. On the Options screen, \"Messages in the window\" turns this\n"
    "off (the screens are then the rules' own) and \"Enemy turns\" makes the enemies'\n"
    "turns instant, for the rest of the run; nothing is stored.\n"
    "\n"
    "Options:\n"
    "  --help      print this help and exit\n"
    "  --version   print the version and exit\n"
    "Any other argument is ignored.\n";

// Where a key line's words begin, after the indent and the longest keys ("Keypad 1 or 1").
const std::size_t WHAT_COLUMN = 17;

// The words of a list start at the same column, past the longest keys of the list.
void print_key_rows(std::ostream& out, const std::vector<Key_row>& rows) {
    // The column only ever widens from its default. The 4 covers the indent of two and at least
    // two spaces before the words: 13 characters of keys give 17, the default, while 14 give 18
    // and move the whole list by one.
    std::size_t column = WHAT_COLUMN;
    for (const Key_row& row : rows) {
        column = std::max(column, row.keys.size() + 4);
    }
    for (const Key_row& row : rows) {
        std::string line = "  " + row.keys;
        // The column exceeds the line's length by two or more, so this pads with spaces and never
        // cuts a key.
        line.resize(column, ' ');
        out << line << row.what << '\n';
    }
}

// The default mage's spells that need Enter, named after the spell entry's keys.
void print_enter_spells(std::ostream& out) {
    // A local mage, filled only so that its starting spells can be read without a combat.
    Player mage;
    init_default_mage(mage);
    const std::vector<std::string> names = spells_finished_with_enter(mage.spells);
    const Combat_key* enter = key_with_code(casting_keys(), END_SPELL);
    // With no such spell, or no key for END_SPELL in the table, the sentence would have nothing to
    // name and is left out whole. The check also guards the label read below.
    if (names.empty() || enter == nullptr) {
        return;
    }
    out << "Finish " << names_list(names) << " with " << enter->label
        << (names.size() == 1 ? ": it begins a longer spell.\n" : ": they begin longer spells.\n");
}

}  // namespace

Command_line_request read_command_line(int argc, const char* const argv[]) {
    // Index 0 is the program's name. The first match returns at once, so "--version --help" prints
    // the version, and the comparison is exact: "--helpful" is passed over like any unknown
    // argument.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            return Command_line_request::HELP;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            return Command_line_request::VERSION;
        }
    }
    return Command_line_request::PLAY;
}

// Each list is aligned on its own, so the words of one may start at a different column from the
// next.
void print_help(std::ostream& out) {
    out << INTRODUCTION_TO_SIZE << WINDOW_WIDTH << " by " << WINDOW_HEIGHT
        << INTRODUCTION_FROM_SIZE;
    out << "On your turn, press one key (each one spends the turn):\n";
    print_key_rows(out, key_rows(turn_keys(), false));
    out << "To cast a spell, type its combination:\n";
    print_key_rows(out, key_rows(casting_keys(), false));
    print_enter_spells(out);
    out << "A spell that hits one enemy asks for its target; the number row's keys are\n"
           "for keyboards without a keypad:\n";
    print_key_rows(out, key_rows(target_keys(), true));
    out << "In the menus the keyboard moves a focus, drawn in gold, through the buttons:\n";
    print_key_rows(out, key_rows(menu_keys(), true));
    out << "On every screen, without spending a turn:\n";
    print_key_rows(out, key_rows(screen_keys(), true));
    out << SPEECH;
    out << CONCLUSION;
}

void print_version(std::ostream& out) {
    // The version is joined to its neighbouring literals at compile time, so the macro must expand
    // to a quoted string, not a bare number.
    out << "combat-orvendal " ORVENDAL_VERSION
           "\n"
           "Copyright the Combat Orvendal developers.\n";
    out << licence_notice();
}

std::optional<int> answer_command_line(int argc, const char* const argv[]) {
    const Command_line_request request = read_command_line(argc, argv);
    if (request == Command_line_request::PLAY) {
        // An empty optional, not 0: a status of 0 would mean that the text was printed and the
        // program should end.
        return std::nullopt;
    }
    if (request == Command_line_request::HELP) {
        print_help(std::cout);
    } else {
        print_version(std::cout);
    }
    // Output may still sit in a buffer, so it is pushed out before the status is chosen; otherwise
    // a full disk could go unnoticed and end in 0. A write that failed earlier leaves the stream
    // in error and also gives 1.
    if (!std::cout.flush()) {
        report_on_standard_error("cannot write to standard output");
        return 1;
    }
    return 0;
}
