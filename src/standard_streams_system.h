// What the standard streams ask of the operating system at the start, one file for each system
// (standard_streams_posix.cpp, standard_streams_windows.cpp); standard_streams.cpp, the same on
// every system, holds standard output with it.
#ifndef ORVENDAL_STANDARD_STREAMS_SYSTEM_H
#define ORVENDAL_STANDARD_STREAMS_SYSTEM_H

// Gives each of the descriptors 0, 1 and 2 that nothing is open on the system's null device,
// before anything else can take its number, and makes the C runtime write "\n" line ends as
// they are (Windows, whose text mode writes "\r\n").
void open_missing_standard_streams();

#endif  // ORVENDAL_STANDARD_STREAMS_SYSTEM_H
