// Cost of the spell rules per call: the entry state machine over a whole typed combination,
// and the damage rule. Linked with the test double, though no combination here draws: a zone
// spell needs no target, and a wrong code or an early Enter ends the casting at once.
// Run on demand: build/<dir>/bench/rules_bench
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "capture.h"
#include "directions.h"
#include "ennemy.h"
#include "game_screens.h"
#include "player.h"
#include "spells.h"
#include "ui_elements.h"

namespace {

enum class Output {
    DISCARDED,  // into a string buffer that is rewound: the formatting without any write(2)
    DEV_NULL,   // to /dev/null with the game's flush at every line end: a write(2) per line,
                // as a terminal or a pipe gets
};

// Where std::cout goes while a benchmark runs.
struct Sink {
    std::ostringstream discarded;
    std::ofstream dev_null;
};

std::streambuf* open_sink(Sink& sink, Output output) {
    if (output == Output::DEV_NULL) {
        sink.dev_null.open("/dev/null");
        return sink.dev_null.rdbuf();
    }
    return sink.discarded.rdbuf();
}

void rewind(Sink& sink) {
    sink.discarded.seekp(0);
}

// What cast_spell works on: the mage, the enemy and their panels, as a combat starts.
using Combat_table = game_screens::Combat_screen;

// A few stores, so that every iteration casts with full mana at a full enemy.
void refill(Combat_table& table) {
    table.player.mana = table.player.max_mana;
    for (Ennemy& ennemy : table.ennemies) {
        ennemy.health = ennemy.max_health;
        ennemy.shield = ennemy.max_shield;
    }
}

struct Typed {
    std::vector<int> codes;
    std::string printed;  // what the whole combination prints
};

const Typed FIRE_BALL = {{UP, RIGHT, UP}, "Odric le dieu casts Fire Ball\n"};  // a zone spell
const Typed WRONG_SECOND_CODE = {{UP, LEFT}, "Spell doesn't exist\n"};
const Typed ENTER_TOO_EARLY = {{UP, END_SPELL}, ""};  // nothing cast, nothing printed

bool type_all(Combat_table& table, std::vector<int>& entry, const std::vector<int>& codes) {
    bool over = false;
    for (int code : codes) {
        over = cast_spell(table.player, table.player_stats, entry, code, table.ennemies,
                          table.ennemies_stats);
    }
    return over;
}

// Types the combination once with the output captured: the benchmark times the path it
// names, or says why not.
bool takes_its_path(benchmark::State& state, Combat_table& table, const Typed& typed) {
    const test_support::Cout_capture captured;
    std::vector<int> entry;
    const bool over = type_all(table, entry, typed.codes);
    if (!over || captured.text() != typed.printed) {
        state.SkipWithError(("the combination printed \"" + captured.text() + "\"").c_str());
        return false;
    }
    return true;
}

// One iteration: a whole combination typed into an empty entry, code by code, as the
// casting loop hands them over. "per_code" gives the time of one cast_spell call.
void bench_cast_spell(benchmark::State& state, const Typed& typed, Output output) {
    Combat_table table;
    game_screens::build_combat_screen(table);
    if (!takes_its_path(state, table, typed)) {
        return;
    }
    Sink sink;
    const test_support::Cout_redirect redirect(open_sink(sink, output));
    const std::vector<int>& codes = typed.codes;
    std::vector<int> entry;
    for (auto _ : state) {
        refill(table);
        rewind(sink);
        entry.clear();
        bool over = type_all(table, entry, codes);
        benchmark::DoNotOptimize(over);
        benchmark::ClobberMemory();
    }
    state.counters["per_code"] =
        benchmark::Counter(static_cast<double>(state.iterations() * codes.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(bench_cast_spell, fire_ball_discarded, FIRE_BALL, Output::DISCARDED);
BENCHMARK_CAPTURE(bench_cast_spell, fire_ball_dev_null, FIRE_BALL, Output::DEV_NULL);
BENCHMARK_CAPTURE(bench_cast_spell, wrong_code_discarded, WRONG_SECOND_CODE, Output::DISCARDED);
BENCHMARK_CAPTURE(bench_cast_spell, wrong_code_dev_null, WRONG_SECOND_CODE, Output::DEV_NULL);
BENCHMARK_CAPTURE(bench_cast_spell, enter_too_early, ENTER_TOO_EARLY, Output::DISCARDED);

struct Hit {
    float shield;
    float health;
};

// The rows of the damage rule, for Lightning (20 damage).
const Hit SHIELD_ABSORBS = {50.0f, 40.0f};
const Hit SHIELD_BREAKS = {5.0f, 40.0f};
const Hit NO_SHIELD = {0.0f, 40.0f};
const Hit LETHAL = {0.0f, 3.0f};

// Google Benchmark calls every benchmark with a non-const State, which its loop needs.
// cppcheck-suppress constParameterCallback
void bench_spell_damage(benchmark::State& state, Hit hit) {
    std::vector<Spell> book;
    init_spells(book);
    const Spell& lightning = book[4];
    Ennemy target;
    init_ennemy(target, "Emplialin", 60, 40, 50, 20, 50, 0.8f, 0.6f, {});
    for (auto _ : state) {
        target.shield = hit.shield;
        target.health = hit.health;
        spell_damage(target, lightning);
        benchmark::DoNotOptimize(target.health);
        benchmark::DoNotOptimize(target.shield);
    }
}
BENCHMARK_CAPTURE(bench_spell_damage, shield_absorbs, SHIELD_ABSORBS);
BENCHMARK_CAPTURE(bench_spell_damage, shield_breaks, SHIELD_BREAKS);
BENCHMARK_CAPTURE(bench_spell_damage, no_shield, NO_SHIELD);
BENCHMARK_CAPTURE(bench_spell_damage, lethal, LETHAL);

}  // namespace

BENCHMARK_MAIN();
