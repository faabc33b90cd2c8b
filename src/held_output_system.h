// What the held output asks of the operating system: how a descriptor is written without
// waiting. One file for each system gives it (held_output_posix.cpp, held_output_windows.cpp);
// held_output.cpp, the same on every system, holds and sends the lines with it.
#ifndef ORVENDAL_HELD_OUTPUT_SYSTEM_H
#define ORVENDAL_HELD_OUTPUT_SYSTEM_H

#include <cstddef>

#include "held_output.h"

// Chooses the output's route (held_output.h) for its descriptor, and opens what the route
// needs. With reopening false, a terminal or a pipe is not opened again (POSIX).
void open_output_route(Held_output& output, bool reopening);

// Closes what open_output_route opened.
void close_output_route(Held_output& output);

// Chooses the route again when the descriptor has been given another file since it was chosen
// (as a test's capture does with dup2), so that the output is written where it leads now.
void follow_output_descriptor(Held_output& output);

// Whether the descriptor takes bytes now, or has failed (the next write then says how),
// waiting up to timeout_ms for it.
bool output_has_room(const Held_output& output, int timeout_ms);

// One write of the bytes' start, without waiting: how many were taken, 0 when nothing fits
// now, -1 on a failure (errno says which).
long long write_output_now(const Held_output& output, const char* bytes, std::size_t count);

// Waits up to timeout_ms for the bytes taken to be written out, where taking them is not
// writing them (Windows' writing thread); elsewhere returns at once.
void wait_for_output_written(const Held_output& output, int timeout_ms);

#endif  // ORVENDAL_HELD_OUTPUT_SYSTEM_H
