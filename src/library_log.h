// The window library's own log messages (raylib's warnings and errors), which belong on
// standard error: standard output carries only the game's lines.
#ifndef ORVENDAL_LIBRARY_LOG_H
#define ORVENDAL_LIBRARY_LOG_H

#include <cstdarg>

// A raylib trace log callback: writes one line of the game's own on standard error
// (report_on_standard_error), "WARNING: <message>" after its prefix, the message formatted
// from text and args as printf does; after a fatal one the program ends with status 1, as
// raylib's own log does. The library only hands it messages at or above its trace log level.
void write_library_log(int log_level, const char* text, va_list args);

#endif  // ORVENDAL_LIBRARY_LOG_H
