/*
 * Turns a printf-style library message into one labelled line on standard error, and ends the
 * program once a fatal one is written.
 */
#include "library_log.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "raylib.h"
#include "standard_streams.h"

namespace {

const char* level_name(int log_level) {
    switch (log_level) {
        case LOG_TRACE:
            return "TRACE";
        case LOG_DEBUG:
            return "DEBUG";
        case LOG_INFO:
            return "INFO";
        case LOG_WARNING:
            return "WARNING";
        case LOG_ERROR:
            return "ERROR";
        case LOG_FATAL:
            return "FATAL";
        default:
            return "LOG";
    }
}

std::string formatted(const char* text, va_list args) {
    va_list measuring;
    // Reading a va_list uses it up, so the measuring pass works on a copy and leaves args intact
    // for the real formatting.
    va_copy(measuring, args);
    const int length = std::vsnprintf(nullptr, 0, text, measuring);
    va_end(measuring);
    // A negative length means formatting failed; the raw text is returned so the message is not
    // lost.
    if (length < 0) {
        return text;
    }
    // vsnprintf's length leaves out the terminating zero, hence the extra byte.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), text, args);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

}  // namespace

void write_library_log(int log_level, const char* text, va_list args) {
    report_on_standard_error(std::string(level_name(log_level)) + ": " + formatted(text, args));
    // raylib ends the program after a fatal message it prints itself, but not after one it
    // hands to a callback.
    if (log_level == LOG_FATAL) {
        std::exit(EXIT_FAILURE);
    }
}
