// A pseudo-terminal for the game's standard output, as a player's terminal window is: the
// game sees a terminal (isatty), and what it writes there is copied, as it comes, into a file
// that the test reads like any other output. The terminal writes lines as they are written
// (no carriage return added) and echoes nothing.
#ifndef ORVENDAL_TESTS_WINDOW_TERMINAL_OUTPUT_H
#define ORVENDAL_TESTS_WINDOW_TERMINAL_OUTPUT_H

#include <atomic>
#include <string>
#include <thread>

namespace window_tests {

// A pseudo-terminal: its master side, its slave side (opened by the test and kept open, so
// that the settings stay as set) and the slave side's path. A game started by the test
// inherits both sides.
struct Pseudo_terminal {
    int master = -1;
    int slave = -1;
    std::string slave_path;
};

// The slave side's output is written as it comes (no carriage return added) and nothing is
// echoed. With raw, its input is taken as it comes too, so that what is written on the master
// side arrives unchanged on the slave side; without, Ctrl+S typed on the master side pauses
// the slave side's output until Ctrl+Q, as in a terminal window.
bool open_pseudo_terminal(Pseudo_terminal& terminal, bool raw);
void close_pseudo_terminal(Pseudo_terminal& terminal);

struct Terminal_output {
    Pseudo_terminal terminal;  // the game's standard output is opened on its slave path
    std::thread copier;
    std::atomic<bool> stopping{false};
};

// Opens the terminal and starts copying what it receives into the file (made empty first).
// The game does not inherit the terminal: it opens the slave side by its path.
bool open_terminal_output(Terminal_output& output, const std::string& file);
// Copies what is still to be read, then stops and closes the terminal.
void close_terminal_output(Terminal_output& output);

}  // namespace window_tests

#endif  // ORVENDAL_TESTS_WINDOW_TERMINAL_OUTPUT_H
