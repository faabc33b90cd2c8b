// On the real raylib, built only there: raylib's own log, set up as the game sets it up
// (warnings and above, through its callback), reaches standard error as the game's lines and
// never standard output, where raylib would print it by itself.
#include <gtest/gtest.h>

#include <string>

#include "descriptor_capture.h"
#include "library_log.h"
#include "raylib.h"

namespace {

TEST(RaylibLog, WarningsGoToStandardErrorAndInfoNowhere) {
    SetTraceLogLevel(LOG_WARNING);
    SetTraceLogCallback(write_library_log);
    test_support::Descriptor_capture out(1);
    test_support::Descriptor_capture err(2);
    TraceLog(LOG_INFO, "an info line %d", 1);
    // raylib's own warning: a file that cannot be opened.
    int size = 0;
    unsigned char* data = LoadFileData("/nonexistent/orvendal", &size);
    TraceLog(LOG_ERROR, "an error %s", "line");
    const std::string written_err = err.restore();
    EXPECT_EQ(out.restore(), "");
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(written_err,
              "combat-orvendal: WARNING: FILEIO: [/nonexistent/orvendal] Failed to open file\n"
              "combat-orvendal: ERROR: an error line\n");
}

}  // namespace
