// The window library's log: every message the library hands the game's callback is one line
// of the game's own on standard error, never a byte on standard output.
#include <gtest/gtest.h>

#include <cstdarg>
#include <ostream>
#include <string>

#include "descriptor_capture.h"
#include "library_log.h"
#include "raylib.h"

namespace {

// Hands a message to the callback as raylib's TraceLog does: a format and its arguments.
void log_through_callback(int log_level, const char* text, ...) {
    va_list args;
    va_start(args, text);
    write_library_log(log_level, text, args);
    va_end(args);
}

struct Logged {
    // Read through GetParam(), which cppcheck does not follow.
    // cppcheck-suppress unusedStructMember
    int level;
    const char* line;
};

// gtest looks for a PrintTo beside the type to name it in test names and failures.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(const Logged& logged, std::ostream* out) {
    *out << logged.line;
}

class LibraryLog : public ::testing::TestWithParam<Logged> {};

TEST_P(LibraryLog, IsOneLineOnStandardErrorAndNothingOnStandardOutput) {
    test_support::Descriptor_capture out(1);
    test_support::Descriptor_capture err(2);
    log_through_callback(GetParam().level, "GLFW: Error: %d Description: %s", 65544,
                         "X11: The DISPLAY environment variable is missing");
    const std::string written_err = err.restore();
    EXPECT_EQ(out.restore(), "");
    EXPECT_EQ(written_err, std::string("combat-orvendal: ") + GetParam().line +
                               ": GLFW: Error: 65544 Description: X11: The DISPLAY "
                               "environment variable is missing\n");
}

INSTANTIATE_TEST_SUITE_P(Levels, LibraryLog,
                         ::testing::Values(Logged{LOG_WARNING, "WARNING"},
                                           Logged{LOG_ERROR, "ERROR"}, Logged{LOG_INFO, "INFO"}),
                         [](const ::testing::TestParamInfo<Logged>& info) {
                             return std::string(info.param.line);
                         });

TEST(LibraryLogLength, AMessageLongerThanABufferIsWholeOnOneLine) {
    const std::string long_word(5000, 'x');
    test_support::Descriptor_capture err(2);
    log_through_callback(LOG_WARNING, "%s", long_word.c_str());
    EXPECT_EQ(err.restore(), "combat-orvendal: WARNING: " + long_word + "\n");
}

// raylib itself ends the program after a fatal message when it prints the message; handed to
// the callback instead, the message must end it too.
TEST(LibraryLogFatal, EndsTheProgramWithStatusOne) {
    EXPECT_EXIT(log_through_callback(LOG_FATAL, "out of %s", "memory"),
                ::testing::ExitedWithCode(1), "combat-orvendal: FATAL: out of memory");
}

}  // namespace
