// The standard streams when the game's start or its terminal is not what it expects: a
// launcher that closed some of them, an output that fills up, fails or is not read.
#ifndef ORVENDAL_STANDARD_STREAMS_H
#define ORVENDAL_STANDARD_STREAMS_H

#include <string>

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed. Otherwise the first
// file or socket the program opens (the display's connection) would take the number, and the
// combat's messages would be written into it. Also starts the watch below afresh. Call first
// in main, before anything else opens a descriptor.
void prepare_standard_streams();

// Gives std::cout a held output on descriptor 1 and std::cerr one on descriptor 2
// (held_output.h): every line is still written whole and in order, but never waits for a
// reader that does not read, a paused terminal or a full pipe; what it does not take yet is
// held (up to 4 MB on standard output, 64 kB on standard error, past which lines are dropped
// and their number told on standard error) and sent at each frame. At the program's end (a
// return from main or std::exit), what is still held is written if the reader takes it within
// 300 ms. A stream whose buffer was already changed (a test's) keeps it; a buffer set over
// std::cout's later may forward to the held one. Call after the command line is answered:
// --help and --version are written plainly, and wait for their reader as any command-line
// program's answer does.
void hold_standard_streams();

// Writes as much of the held lines of both streams as their descriptors take now, without
// waiting; a failed write to standard output is kept for the watch below to tell.
void send_standard_output();

// True while lines wait for standard output or standard error to take them. A frame that
// would otherwise sleep until the next input event must not while this holds: it polls, so
// that the held lines go out (send_standard_output, through watch_standard_output) as soon as
// the reader reads.
bool output_is_held();

// Sends the held lines (send_standard_output). Then, when a write to standard output has
// failed since the last call (its held output's, or std::cout's own when a buffer set over it
// failed), says so once in the run on standard error, with the reason, and clears the stream's
// state so that the later messages are written again. Call where every message
// has been written (at the start of each frame) and before the program ends; the reason is read
// from errno, so call it before anything else that may fail.
void watch_standard_output();

// The game's own line for standard error: "combat-orvendal: <message>" and a line end.
std::string error_line(const std::string& message);

// Writes error_line(message) on standard error, through std::cerr, all at once.
void report_on_standard_error(const std::string& message);

#endif  // ORVENDAL_STANDARD_STREAMS_H
