// Whole sessions of the real main (built as orvendal_main) on the test double, for gtests:
// a session written as in a replay file, and a run that lasts while the game has input.
#ifndef ORVENDAL_TESTS_MAIN_SESSION_H
#define ORVENDAL_TESTS_MAIN_SESSION_H

#include <gtest/gtest.h>

#include <string>

#include "raylib_double.h"

int orvendal_main();

namespace test_double {

// Makes a session written as in a replay file the script of the next frames.
inline void play(const std::string& session) {
    const Replay replay = parse_replay(session);
    ASSERT_EQ(replay.error, "") << "line " << replay.error_line;
    set_script(replay.frames);
}

// Runs main until the script runs out while the game still waits; returns that wait.
inline std::string run_until_the_game_waits() {
    try {
        orvendal_main();
    } catch (const ScriptExhausted& exhausted) {
        return exhausted.what;
    }
    ADD_FAILURE() << "main returned, the game was expected to go on waiting";
    return "";
}

}  // namespace test_double

#endif  // ORVENDAL_TESTS_MAIN_SESSION_H
