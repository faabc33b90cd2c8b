// The standard streams when the game's start or its terminal is not what it expects: a
// launcher that closed some of them, an output that fills up or fails.
#ifndef ORVENDAL_STANDARD_STREAMS_H
#define ORVENDAL_STANDARD_STREAMS_H

#include <string>

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed. Otherwise the first
// file or socket the program opens (the display's connection) would take the number, and the
// combat's messages would be written into it. Also starts the watch below afresh. Call first
// in main, before anything else opens a descriptor.
void prepare_standard_streams();

// When a write to standard output has failed since the last call, says so once in the run on
// standard error, with the reason, and clears the stream's state so that the later messages
// are written again. Call where every message has been written (at the start of each frame)
// and before the program ends; the reason is read from errno, so call it before anything
// else that may fail.
void watch_standard_output();

// One line "combat-orvendal: <message>" on standard error.
void report_on_standard_error(const std::string& message);

#endif  // ORVENDAL_STANDARD_STREAMS_H
