// Waiting for the player costs no wake-ups, in the real window: the game sleeps until the
// player's next event in the menu and in a player's turn, yet goes on by itself into an
// enemy's turn, still casts from the arrows, and still ends at a close request.
//
// Built for every back end: on a raylib build the waiting is raylib's own. Presses are held
// for 50 ms, as raylib, which reads the keys' state once a frame, needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "combat_window.h"

namespace {

using namespace std::chrono_literals;
using namespace window_tests;

// A game that polls wakes about 60 times a second: 180 times in this.
constexpr auto IDLE_TIME = 3s;
constexpr long long MAX_IDLE_WAKE_UPS = 20;

// The times a process's threads gave up the CPU of their own accord, each a wake-up to come.
long long voluntary_switches(pid_t pid) {
    long long total = 0;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line)) {
            const std::string field = "voluntary_ctxt_switches:";
            if (line.rfind(field, 0) == 0) {
                total += std::stoll(line.substr(field.size()));
            }
        }
    }
    return total;
}

class IdleWindow : public CombatWindow {
protected:
    // No key repeat: a key held down sends nothing more until it comes up.
    IdleWindow() { xvfb_options = {"-r"}; }

    long long wake_ups_while_idle() {
        const long long before = voluntary_switches(game.pid);
        std::this_thread::sleep_for(IDLE_TIME);
        return voluntary_switches(game.pid) - before;
    }

    // The left button held down 50 ms on "Play", then the player's first turn on screen.
    void enter_combat_by_a_held_click() const {
        xdotool({"mousemove", "--window", std::to_string(window.id), std::to_string(centre_x(PLAY)),
                 std::to_string(centre_y(PLAY)), "mousedown", "1", "sleep", "0.05", "mouseup",
                 "1"});
        ASSERT_TRUE(wait_for_pixel(PLAYER_PANEL_X, PLAYER_PANEL_Y, BLUE, "combat"))
            << "no combat screen after the click on Play";
    }
};

TEST_F(IdleWindow, TheMenuAndThePlayersTurnSleepYetAnswerKeysAndTheCloseButton) {
    std::this_thread::sleep_for(1s);  // the window's first events pass
    EXPECT_LT(wake_ups_while_idle(), MAX_IDLE_WAKE_UPS) << "in the menu";

    enter_combat_by_a_held_click();
    std::this_thread::sleep_for(1s);
    EXPECT_LT(wake_ups_while_idle(), MAX_IDLE_WAKE_UPS) << "in the player's turn";

    type({"c", "Up", "Right", "Up"});
    ASSERT_TRUE(wait_for_line("Odric le dieu casts Fire Ball")) << output();

    ASSERT_TRUE(send_close_request(xvfb.name(), window.id));
    expect_ended_with_success(output());
}

// The first turn passes at pass 10; at pass 20 the player's turn comes first, and Emplialin's
// right after it. Its key is still held down when the enemy must act: no other event comes
// to wake a game that would wait for one there.
TEST_F(IdleWindow, TheEnemysTurnComesWithNoFurtherInput) {
    enter_combat_by_a_held_click();
    type({"i"});
    std::this_thread::sleep_for(300ms);
    xdotool({"keydown", "i"});
    EXPECT_TRUE(wait_for_line("Emplialin's turn")) << "the game waits for an event\n" << output();
    xdotool({"keyup", "i"});
}

}  // namespace
