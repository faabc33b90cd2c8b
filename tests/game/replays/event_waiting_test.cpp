// Where the real main sleeps until the player's next event, on the test double: in every
// frame of every wait for the player (the menu, the controls screen, the player's turn, the
// spell entry and the target choice), and never in the frame before an enemy's turn, after
// which the game goes on by itself. A part of the game with work pending turns the waiting off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "capture.h"
#include "draw_log.h"
#include "fight_log.h"
#include "fight_pacing.h"
#include "frame.h"
#include "fresh_double.h"
#include "main_session.h"
#include "raylib.h"
#include "raylib_double.h"

namespace {

using test_double::Frame;

// What one frame of a session was, and whether it ended in a wait for events.
struct Seen_frame {
    bool event_waiting = false;
    std::size_t lines_before = 0;  // lines of standard output when the frame ended
    bool controls_screen = false;
    bool combat_screen = false;
    bool ennemy_turn_told = false;  // the account's hints say whose turn it is
};

bool pending = false;

// The account's hints, right of the middle, say that it is Emplialin's turn (its log, on the
// left, keeps the line once printed).
bool tells_ennemy_turn(const Frame& frame) {
    return std::any_of(frame.calls.begin(), frame.calls.end(), [](const auto& call) {
        return call.kind == test_double::Call::TEXT && call.text == "Emplialin's turn" &&
               call.position.x >= 600.0f;
    });
}

bool pending_work() {
    return pending;
}

// The rules' own frames, the window's account off, unless a test turns it on.
class EventWaitingTest : public test_double::RulesFrames {
protected:
    void SetUp() override {
        RulesFrames::SetUp();
        test_double::end_run_at_close_window(true);
        // The enemy's spells all miss and the escapes fail: the combat lasts as long as the
        // script.
        test_double::set_random_source([](float) { return false; }, [](int) { return 0; });
        poll_while(pending_work);
        pending = false;
    }

    void TearDown() override {
        pending = false;
        choose_pacing_at_start(std::nullopt);
        RulesFrames::TearDown();
    }

    // Plays the session to the close request that ends it; fills seen and lines.
    void run(const std::string& session) {
        test_double::play(session);
        const test_support::Cout_capture out;
        test_double::set_frame_observer([&](const Frame& frame) {
            seen.push_back({frame.event_waiting, test_support::lines_of(out.text()).size(),
                            test_double::has_text(frame, "Back"),
                            test_double::has_text(frame, "Odric le dieu"),
                            tells_ennemy_turn(frame)});
        });
        EXPECT_THROW(orvendal_main(), test_double::Window_closed);
        lines = test_support::lines_of(out.text());
    }

    // The first line printed after frame index, or "" when there is none before the next.
    std::string line_after(std::size_t index) const {
        const std::size_t first = seen[index].lines_before;
        const std::size_t end =
            index + 1 < seen.size() ? seen[index + 1].lines_before : lines.size();
        return first < end ? lines[first] : "";
    }

    bool before_ennemy_turn(std::size_t index) const {
        return line_after(index) == "Emplialin's turn";
    }

    std::vector<Seen_frame> seen;
    std::vector<std::string> lines;
};

// Through the menu, the controls screen and each of the combat's waits, with frames where
// nothing happens in each, to a close request in the player's turn.
const char* const THROUGH_EVERY_WAIT = R"(
wait 2
click Options
wait 2
click 600 558
wait 1
click Play
wait 2
key B
wait 1
key C
key Up
wait 2
key Right
key Up
wait 1
key I
wait 1
key C
key Down
key Up
key Left
key Up
wait 2
key KP1
wait 1
key E
wait 1
close
)";

TEST_F(EventWaitingTest, EveryWaitForThePlayerSleepsAndTheFrameBeforeAnEnemysTurnDoesNot) {
    run(THROUGH_EVERY_WAIT);
    ASSERT_FALSE(seen.empty());

    std::size_t ennemy_turns = 0;
    std::size_t menu_frames = 0;
    std::size_t controls_frames = 0;
    std::size_t combat_waits = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (before_ennemy_turn(i)) {
            ++ennemy_turns;
            EXPECT_FALSE(seen[i].event_waiting) << "frame " << i + 1 << " before an enemy's turn";
            continue;
        }
        EXPECT_TRUE(seen[i].event_waiting)
            << "frame " << i + 1 << ", before \"" << line_after(i) << "\"";
        menu_frames += !seen[i].controls_screen && !seen[i].combat_screen ? 1 : 0;
        controls_frames += seen[i].controls_screen ? 1 : 0;
        combat_waits += seen[i].combat_screen ? 1 : 0;
    }
    // The session went where it was meant to: every wait, and the enemy's turns, were drawn.
    EXPECT_GE(menu_frames, 4u);
    EXPECT_GE(controls_frames, 3u);
    EXPECT_GE(combat_waits, 20u);
    EXPECT_GE(ennemy_turns, 2u);
    const std::vector<std::string> wanted = {
        "Combinaison : ↑ → ↑ ",  "Odric le dieu casts Fire Ball", "Selecting target ennemi",
        "Emplialin is selected", "Odric le dieu casts Lightning", "Escape not succesfully"};
    for (const std::string& line : wanted) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
}

// While the window tells the fight, an enemy's turn is held before and after its spell, each
// hold 36 frames at most: they poll, to go on by themselves. A key during a hold ends it, and
// is not taken by the player's turn after it: C there would start a spell entry. The frames
// of the player's waits before and after still sleep.
TEST_F(EventWaitingTest, AnEnemysHeldTurnPollsAndAKeyEndsItWithoutReachingThePlayer) {
    choose_switch_at_start(true);
    choose_pacing_at_start(true);
    // Pass 10: I; pass 20: I, then Emplialin's turn, held in full; pass 40: I, then its turn
    // again, whose first hold C ends at once and whose second hold I ends.
    run("click Play\nkey I\nkey I\nwait 72\nkey I\nkey I\nkey C\nkey I\nwait 3\nclose\n");
    std::vector<std::size_t> holds;  // the frames of each hold, one after the other
    bool in_hold = false;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (seen[i].ennemy_turn_told) {
            EXPECT_FALSE(seen[i].event_waiting) << "frame " << i + 1 << " of a hold";
            if (!in_hold || !line_after(i - 1).empty()) {
                holds.push_back(0);
            }
            ++holds.back();
        } else {
            EXPECT_TRUE(seen[i].event_waiting) << "frame " << i + 1;
        }
        in_hold = seen[i].ennemy_turn_told;
    }
    EXPECT_EQ(holds, (std::vector<std::size_t>{36, 36, 1, 1}));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Emplialin's turn"), 2);
    EXPECT_TRUE(seen.back().combat_screen);
    EXPECT_FALSE(test_double::has_text(test_double::last_frame(), "Casting a spell"))
        << "the C of a hold reached the player's turn";
}

// While a part of the game has work pending, the waits poll; once it is done they sleep again.
TEST_F(EventWaitingTest, PendingWorkKeepsTheWaitsPolling) {
    std::vector<bool> waiting;
    test_double::play("wait 6\nclose\n");
    test_double::set_frame_observer([&waiting](const Frame& frame) {
        waiting.push_back(frame.event_waiting);
        pending = test_double::frames_drawn() >= 2 && test_double::frames_drawn() < 5;
    });
    EXPECT_THROW(orvendal_main(), test_double::Window_closed);
    // The check is asked before each frame: pending from the end of frame 2 to that of frame 4.
    EXPECT_EQ(waiting, (std::vector<bool>{true, true, false, false, false, true, true}));
}

}  // namespace
