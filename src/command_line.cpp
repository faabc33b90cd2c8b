#include "command_line.h"

#include <cstring>
#include <iostream>

#ifndef ORVENDAL_VERSION
#error "ORVENDAL_VERSION must be the project's version, as in 1.0"
#endif
#ifndef ORVENDAL_EMBEDS_DEJAVU
#error "ORVENDAL_EMBEDS_DEJAVU must be 1 when the back end embeds DejaVu Sans, else 0"
#endif

namespace {

const char* const HELP_TEXT =
    "Usage: combat-orvendal [--help | --version]\n"
    "\n"
    "Combat Orvendal is a turn-based fantasy combat game: your mage, Odric le dieu,\n"
    "faces the enemies of Orvendal in a window of 1200 by 600 pixels. In the menu,\n"
    "Play starts a combat, Options shows the controls and the spell book, and Quit,\n"
    "Escape or the window's close button leaves the game.\n"
    "\n"
    "On your turn, press one key:\n"
    "  B   print the spell book (this spends the turn)\n"
    "  C   cast a spell: type its combination with the arrow keys, and finish\n"
    "      Tailwind CSS and Rolling Rock with Enter\n"
    "  I   inventory: pass the turn\n"
    "  E   try to escape the combat\n"
    "A spell that hits one enemy asks for its target: keypad 1 for the first enemy,\n"
    "keypad 2 to 4 for the next ones; the number row's 1 to 4 do the same.\n"
    "In a combat Escape does nothing, and the window's close button ends the game.\n"
    "\n"
    "The combat's messages and the spell book are printed on standard output, not in\n"
    "the window: keep the terminal the game was started from in view.\n"
    "\n"
    "Options:\n"
    "  --help      print this help and exit\n"
    "  --version   print the version and exit\n"
    "Any other argument is ignored.\n";

}  // namespace

Command_line_request read_command_line(int argc, const char* const argv[]) {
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

void print_help(std::ostream& out) {
    out << HELP_TEXT;
}

void print_version(std::ostream& out) {
    out << "combat-orvendal " ORVENDAL_VERSION
           "\n"
           "Copyright the Combat Orvendal developers.\n";
    if (ORVENDAL_EMBEDS_DEJAVU != 0) {
        out << "MIT licence; the copyright file installed with the game gives it in full, with\n"
               "the licence of the DejaVu Sans font that our window back end embeds.\n";
    } else {
        out << "MIT licence; the copyright file installed with the game gives it in full.\n"
               "The window's text is drawn in raylib's default font, which comes with raylib.\n";
    }
}

std::optional<int> answer_command_line(int argc, const char* const argv[]) {
    const Command_line_request request = read_command_line(argc, argv);
    if (request == Command_line_request::PLAY) {
        return std::nullopt;
    }
    if (request == Command_line_request::HELP) {
        print_help(std::cout);
    } else {
        print_version(std::cout);
    }
    if (!std::cout.flush()) {
        std::cerr << "combat-orvendal: cannot write to standard output\n";
        return 1;
    }
    return 0;
}
