// A window that raylib could not open (no display, no graphics): the game asks IsWindowReady
// after InitWindow and, when it is false, says so in one line on standard error and ends with
// a failure status, drawing nothing and printing nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "fresh_double.h"
#include "main_session.h"
#include "raylib_double.h"

namespace {

class WindowNotReady : public test_double::FreshDouble {};

TEST_F(WindowNotReady, TheGameSaysSoAndFailsWithoutDrawing) {
    test_double::set_window_ready(false);
    std::ostringstream error;
    std::streambuf* previous = std::cerr.rdbuf(error.rdbuf());
    const test_double::Main_run run = test_double::run_main();
    std::cerr.rdbuf(previous);

    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(run.status, EXIT_FAILURE);
    EXPECT_EQ(test_double::frames_drawn(), 0u);
    EXPECT_TRUE(run.lines.empty());
    EXPECT_EQ(error.str(),
              "combat-orvendal: the window could not be opened: is a display running?\n");
}

}  // namespace
