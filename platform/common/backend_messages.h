// What a back end says of itself: its error lines, and what it keeps of raylib's log settings.
#ifndef ORVENDAL_BACKEND_MESSAGES_H
#define ORVENDAL_BACKEND_MESSAGES_H

#include <string>

#include "raylib.h"

namespace orvendal_platform {

// One line on standard error, never standard output, which belongs to the game's messages.
void report_error(const std::string& message);

// Kept for SetTraceLogLevel and SetTraceLogCallback, from one window to the next; our back
// ends have no message to log at any level, nor to hand the callback.
struct Trace_log_settings {
    int level = LOG_INFO;
    TraceLogCallback callback = nullptr;
};

}  // namespace orvendal_platform

#endif  // ORVENDAL_BACKEND_MESSAGES_H
