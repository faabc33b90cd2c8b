// Random-input soak: the real program, on the test double, played by a random player
// (random_player.h) again and again for at least a million frames. After every frame the
// screen and the console are checked against what must always hold, whatever keys and clicks
// came before (output_checks.cpp, input_expectations.cpp); the first broken rule ends the run
// with the inputs and lines that led to it.
//
// ORVENDAL_SOAK_SEED and ORVENDAL_SOAK_FRAMES override the seed and the frame budget.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "capture.h"
#include "fight_log.h"
#include "fight_pacing.h"
#include "random_player.h"
#include "raylib_double.h"
#include "soak_state.h"

int orvendal_main();

namespace {

using soak::Expected_end;
using soak::fail;
using soak::Falling_value;
using soak::Shown;
using soak::Soak;
using soak::Totals;

const std::uint32_t DEFAULT_SEED = 20261222;
const std::size_t DEFAULT_FRAMES = 1000000;

std::size_t from_environment(const char* name, std::size_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 0);
    return *end == '\0' ? static_cast<std::size_t>(value) : fallback;
}

std::string report(const Soak& soak, const std::string& what) {
    std::ostringstream text;
    text << "soak failure at frame " << soak.totals.frames << " (seed " << soak.seed << ", run "
         << soak.totals.runs + 1 << " of the program, combat " << soak.totals.combats << "):\n  "
         << what << "\nlast inputs:\n";
    for (const auto& [frame, input] : soak.recent_inputs) {
        text << "  after frame " << frame << ": " << soak::describe(input) << "\n";
    }
    text << "last lines of standard output:\n";
    for (const std::string& line : soak.recent_lines) {
        text << "  " << line << "\n";
    }
    text << "rerun with ORVENDAL_SOAK_SEED=" << soak.seed;
    return text.str();
}

// Each run starts with the window's account of the fight on or off, and its enemy turns paced
// or instant, as chance says.
void start_run(Soak& soak) {
    soak.account_on = std::bernoulli_distribution(0.5)(soak.player.generator);
    soak.paced = std::bernoulli_distribution(0.5)(soak.player.generator);
    choose_switch_at_start(soak.account_on);
    choose_pacing_at_start(soak.paced);
    soak.last_told_line.reset();
    soak.combat_over = false;
    soak.menus = soak::Menus_state{};
    soak.shown = Shown::NOTHING;
    soak.expected_end = Expected_end::NONE;
    soak.next_screen = Shown::NOTHING;
    soak.buttons.clear();
    soak.player_health = soak.player_shield = soak.player_mana = Falling_value{};
    soak.mage_fell = false;
}

void run_program_once(Soak& soak) {
    test_double::reset();
    test_double::set_frame_log_limit(1);
    test_double::set_frame_observer(
        [&soak](const test_double::Frame& frame) { soak::observe(soak, frame); });
    test_double::set_input_source([&soak](test_double::Input_frame& input) {
        input = soak::input_for_next_frame(soak);
        return true;
    });
    test_double::set_random_source(
        [&soak](float probability) { return soak::roll(soak, probability); },
        [&soak](int size) { return soak::choose(soak, size); });
    // A close request ends a combat, and the program, with exit(): the run stops where the
    // window is closed instead, as it does at the end of main.
    test_double::end_run_at_close_window(true);
    start_run(soak);

    bool window_closed = false;
    try {
        orvendal_main();
    } catch (const test_double::Window_closed&) {
        window_closed = true;
    }

    soak::take_lines(soak);
    if (!window_closed) {
        fail("the program returned without closing its window");
    }
    if (soak.capture.has_partial_line()) {
        fail("the program left a line without its line end");
    }
    if (soak.expected_end != Expected_end::NOW) {
        fail(soak.shown == Shown::COMBAT
                 ? "the program ended in a combat that no close request asked to end"
                 : "the program ended with neither Escape, a close request nor \"Quit\"");
    }
    soak.totals.combats_closed += soak.shown == Shown::COMBAT ? 1 : 0;
    ++soak.totals.runs;
}

void print_totals(const Soak& soak) {
    const Totals& t = soak.totals;
    std::printf(
        "soak: seed %u, %zu frames, %zu runs of the program, %zu combats (%zu won, %zu lost, "
        "%zu escaped), longest combat %zu frames\n"
        "soak: %zu casts by the player, %zu target choices, %zu \"Spell doesn't exist\", "
        "%zu \"Not enough mana\", %zu spell books, %zu close requests (%zu in a combat), "
        "%zu controls screens\n"
        "soak: %zu combat frames with the window's account (%zu of them held), %zu without, "
        "%zu presses of its switch, %zu of its enemy turns' switch\n"
        "soak: %zu focus moves and %zu presses by the menus' keys, %zu cards of H or F2 in the "
        "menus\n",
        soak.seed, t.frames, t.runs, t.combats, t.wins, t.deaths, t.escapes, t.longest_combat,
        t.player_casts, t.target_choices, t.no_such_spell, t.not_enough_mana, t.spell_books,
        t.close_requests, t.combats_closed, t.controls_shown, t.told_frames, t.held_frames,
        t.rules_frames, t.switch_clicks, t.pacing_clicks, t.focus_moves, t.keyboard_presses,
        t.cards);
}

TEST(Soak, RandomInputKeepsEveryRuleOfTheScreenAndTheConsole) {
    Soak soak;
    soak.seed = static_cast<std::uint32_t>(from_environment("ORVENDAL_SOAK_SEED", DEFAULT_SEED));
    soak.frame_budget = from_environment("ORVENDAL_SOAK_FRAMES", DEFAULT_FRAMES);
    soak.player = soak::make_random_player(soak.seed);
    std::printf("soak: seed %u, at least %zu frames (ORVENDAL_SOAK_SEED, ORVENDAL_SOAK_FRAMES)\n",
                soak.seed, soak.frame_budget);
    std::fflush(stdout);

    std::string failure;
    {
        const test_support::Cout_redirect redirect(&soak.capture);
        try {
            while (soak.totals.frames < soak.frame_budget) {
                run_program_once(soak);
            }
        } catch (const soak::Soak_failure& error) {
            failure = report(soak, error.what);
        } catch (const test_double::Script_exhausted& error) {
            failure = report(soak, "the double: " + error.what);
        } catch (const test_double::Bad_call& error) {
            failure = report(soak, "the double: " + error.what);
        }
    }
    test_double::reset();
    choose_switch_at_start(std::nullopt);
    choose_pacing_at_start(std::nullopt);
    print_totals(soak);
    ASSERT_TRUE(failure.empty()) << failure;

    if (soak.frame_budget >= DEFAULT_FRAMES) {
        // A budget this long reaches every way a combat ends and every wait of the game.
        const Totals& t = soak.totals;
        EXPECT_GT(t.wins, 0u);
        EXPECT_GT(t.deaths, 0u);
        EXPECT_GT(t.escapes, 0u);
        EXPECT_GT(t.target_choices, 0u);
        EXPECT_GT(t.not_enough_mana, 0u);
        EXPECT_GT(t.close_requests, 0u);
        EXPECT_GT(t.combats_closed, 0u);
        EXPECT_GT(t.controls_shown, 0u);
        EXPECT_GT(t.told_frames, 0u);
        EXPECT_GT(t.rules_frames, 0u);
        EXPECT_GT(t.switch_clicks, 0u);
        EXPECT_GT(t.focus_moves, 0u);
        EXPECT_GT(t.keyboard_presses, 0u);
        EXPECT_GT(t.cards, 0u);
        EXPECT_GT(t.pacing_clicks, 0u);
        EXPECT_GT(t.held_frames, 0u);
    }
}

}  // namespace
