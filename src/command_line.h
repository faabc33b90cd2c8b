// The two conventional options the game answers before it opens its window, --help and
// --version; any other argument is ignored and the game starts.
#ifndef ORVENDAL_COMMAND_LINE_H
#define ORVENDAL_COMMAND_LINE_H

#include <optional>
#include <ostream>

enum class Command_line_request { PLAY, HELP, VERSION };

// The first of the arguments (after the program's name) that is --help or --version decides;
// without one the game is played.
Command_line_request read_command_line(int argc, const char* const argv[]);

// What the game is, its keys and where its messages appear.
void print_help(std::ostream& out);
// The program's name and version, then its copyright and licence.
void print_version(std::ostream& out);

// Answers --help or --version on standard output and returns the status the program ends with:
// 0, or 1 when standard output could not take the text (said on standard error). Nothing when
// the game is to be played. The text is written as any command-line program's: a reader that
// does not read yet (a terminal paused with Ctrl+S) is waited for.
std::optional<int> answer_command_line(int argc, const char* const argv[]);

#endif  // ORVENDAL_COMMAND_LINE_H
