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

struct Terminal_output {
    int master = -1;
    int slave = -1;          // kept open by the test, so that the settings stay as set
    std::string slave_path;  // what the game's standard output is opened on
    std::thread copier;
    std::atomic<bool> stopping{false};
};

// Opens the terminal and starts copying what it receives into the file (made empty first).
bool open_terminal_output(Terminal_output& terminal, const std::string& file);
// Copies what is still to be read, then stops and closes the terminal.
void close_terminal_output(Terminal_output& terminal);

}  // namespace window_tests

#endif  // ORVENDAL_TESTS_WINDOW_TERMINAL_OUTPUT_H
