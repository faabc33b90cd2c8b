// Cost of one whole combat without a window: init_combat with the default mage and the roster,
// played on the test double, which records each frame's draw calls instead of rasterising;
// with the rules' frames, and with the window's account of the fight on (enemy turns instant,
// the result ended by a key).
// The mage wins with five Lightnings, each aimed with keypad 1; Emplialin misses every time.
// Run on demand: build/<dir>/bench/combat_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "capture.h"
#include "combat.h"
#include "ennemy.h"
#include "fight_account.h"
#include "fight_log.h"
#include "fight_pacing.h"
#include "game_screens.h"
#include "player.h"
#include "raylib.h"
#include "raylib_double.h"
#include "screen.h"

namespace {

// One Lightning turn: C, the four arrows, then keypad 1 for the target.
const std::vector<int> LIGHTNING_TURN = {KEY_C, KEY_DOWN, KEY_UP, KEY_LEFT, KEY_UP, KEY_KP_1};
const int LIGHTNINGS_TO_WIN = 5;  // 20 damage each on 50 shield and 40 health

// Every key goes down alone, followed by a frame with nothing pressed. An enemy's turn draws
// a frame and reads no key: it only ever takes one of the empty frames, so no key is lost.
// After the last key, the space bar ends the result that the window's account holds over the
// combat's last frame (the rules' flow has left the combat by then, and asks for nothing).
struct Lightning_player {
    std::size_t next = 0;
    bool idle_frame = false;
    bool result_ended = false;

    bool operator()(test_double::Input_frame& frame) {
        if (idle_frame) {
            idle_frame = false;
            return true;
        }
        if (next == LIGHTNING_TURN.size() * LIGHTNINGS_TO_WIN) {
            frame.keys_pressed.push_back(KEY_SPACE);
            // The combat should be over: more input means it is not.
            return !std::exchange(result_ended, true);
        }
        frame.keys_pressed.push_back(LIGHTNING_TURN[next % LIGHTNING_TURN.size()]);
        ++next;
        idle_frame = true;
        return true;
    }
};

void start_double() {
    test_double::reset();
    test_double::set_frame_log_limit(1);
    test_double::set_random_source([](float) { return false; }, [](int) { return 0; });
    test_support::open_game_window();
    SetTargetFPS(60);
}

struct Combat_run {
    std::string output;  // what the combat printed
    std::size_t frames = 0;
    std::string failure;  // the double's message when the combat did not end as scripted
};

// Whether the window's account of the fight is on: its log in front of the output and its
// part of every frame drawn.
enum class Account { OFF, TOLD };

// Plays one combat of a fresh copy of the mage into the given output buffer.
void play_combat(const Player& mage, const std::vector<Ennemy>& roster, std::ostream& output,
                 Account account, Combat_run& run) {
    Player player = mage;  // a combat spends the mage's mana
    test_double::set_input_source(Lightning_player{});
    const std::size_t frames_before = test_double::frames_drawn();
    {
        const test_support::Cout_redirect redirect(output.rdbuf());
        if (account == Account::TOLD) {
            start_fight_log();
            set_window_tells_the_fight(true);
            // Each enemy's turn in one frame, as with the rules' frames: the same combat.
            set_ennemy_turns_paced(false);
        }
        try {
            init_combat(player, roster, test_support::screen_size());
        } catch (const std::exception& error) {
            run.failure = error.what();
        }
        stop_fight_log();
        set_window_tells_the_fight(false);
        set_ennemy_turns_paced(true);
    }
    run.frames = test_double::frames_drawn() - frames_before;
}

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void bench_whole_combat(benchmark::State& state, Account account) {
    start_double();
    std::vector<Ennemy> roster;
    create_ennemies(roster);
    Player mage;
    init_default_mage(mage);

    // One combat looked at first: the benchmark times a won combat, or says what happened.
    std::ostringstream first_output;
    Combat_run first;
    play_combat(mage, roster, first_output, account, first);
    first.output = first_output.str();
    if (!first.failure.empty() || !ends_with(first.output, "You won\n")) {
        state.SkipWithError(
            ("the combat did not end in a victory: " + first.failure +
             first.output.substr(first.output.size() > 200 ? first.output.size() - 200 : 0))
                .c_str());
        CloseWindow();
        return;
    }

    std::ostringstream discarded;  // rewound at each combat: formatting without any write(2)
    Combat_run run;
    for (auto _ : state) {
        discarded.seekp(0);
        play_combat(mage, roster, discarded, account, run);
    }
    state.counters["frames"] = static_cast<double>(first.frames);
    state.counters["lines"] =
        static_cast<double>(std::count(first.output.begin(), first.output.end(), '\n'));
    CloseWindow();
}
BENCHMARK_CAPTURE(bench_whole_combat, rules_frames, Account::OFF)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(bench_whole_combat, told_in_the_window, Account::TOLD)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
