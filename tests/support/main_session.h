// Whole sessions of the real main (built as orvendal_main) on the test double, for gtests:
// a fixture for the rules' own frames, a session written as in a replay file, a run that lasts
// while the game has input, a run played to the program's end, a run whose standard output is kept,
// and the frames of the menu, a combat and the controls screen.
#ifndef ORVENDAL_TESTS_MAIN_SESSION_H
#define ORVENDAL_TESTS_MAIN_SESSION_H

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "capture.h"
#include "draw_log.h"
#include "fight_log.h"
#include "fresh_double.h"
#include "raylib.h"
#include "raylib_double.h"

int orvendal_main();

namespace test_double {

// A fresh double, and main's runs with the window's account of the fight switched off: their
// frames are the rules' own, as a player at a terminal sees them.
class RulesFrames : public FreshDouble {
protected:
    void SetUp() override {
        FreshDouble::SetUp();
        choose_switch_at_start(false);
    }
    void TearDown() override {
        choose_switch_at_start(std::nullopt);
        FreshDouble::TearDown();
    }
};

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
    } catch (const Script_exhausted& exhausted) {
        return exhausted.what;
    }
    ADD_FAILURE() << "main returned, the game was expected to go on waiting";
    return "";
}

// The menu at 1200 by 600: a black frame and exactly its three buttons, Play, Options, Quit.
inline bool shows_the_menu(const Frame& frame) {
    return frame.calls.size() == 7 && frame.calls[0].kind == Call::CLEAR &&
           texts_of(frame) == std::vector<std::string>{"Play", "Options", "Quit"} &&
           has_rectangle(frame, {525.0f, 262.5f, 150.0f, 75.0f}, BLUE);
}

// The player's panel of the combat screen, at 1200 by 600.
inline bool shows_a_combat(const Frame& frame) {
    return has_rectangle(frame, {240.0f, 90.0f, 120.0f, 120.0f}, BLUE);
}

// The controls screen: its title and its Back button.
inline bool shows_the_controls_screen(const Frame& frame) {
    return has_text(frame, "Controls") && has_text(frame, "Back");
}

// Plays the session through main, which must end the program: status 0, the window closed.
inline void play_to_the_end(const std::string& session) {
    play(session);
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    EXPECT_EQ(orvendal_main(), 0);
    EXPECT_TRUE(window_was_closed());
    EXPECT_FALSE(window_open());
}

// How a run of main ended, and what it wrote to standard output.
struct Main_run {
    int status = -1;                 // what main returned; -1 when it did not return
    std::vector<std::string> lines;  // standard output, line by line
    std::string failure;  // why the double stopped the game: a wait past the script, a misuse
    // With end_run_at_close_window: the frames drawn when the game closed its window.
    std::size_t closed_after_frame = 0;
};

// Runs main on the input and chance already set, with its standard output caught.
inline Main_run run_main() {
    Main_run run;
    const test_support::Cout_capture out;
    try {
        run.status = orvendal_main();
    } catch (const Script_exhausted& error) {
        run.failure = error.what;
    } catch (const Bad_call& error) {
        run.failure = error.what;
    } catch (const Window_closed&) {
        run.closed_after_frame = frames_drawn();
    }
    run.lines = test_support::lines_of(out.text());
    return run;
}

}  // namespace test_double

#endif  // ORVENDAL_TESTS_MAIN_SESSION_H
