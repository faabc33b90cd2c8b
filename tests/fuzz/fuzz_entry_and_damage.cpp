// libFuzzer target: the spell-entry state machine (cast_spell, and through it use_spell and
// choose_target) and the damage rule (spell_damage, ennemy_use_spell), fed arbitrary code
// sequences, statistics and spell books.
//
// Input, read from the front one byte at a time (a missing byte reads as 0):
//   flags                 bit 0: a spell book read from the input instead of the catalogue
//   player                health, shield, mana                       (a "stat" each)
//   enemies               count (1 + byte % 4), then health and shield of each
//   book (when flagged)   count (byte % 9), then per spell: damage, mana cost, health cost,
//                         zone, precision, combination (length byte % 7, codes byte % 4)
//   operations            until the input ends:
//     byte % 8 = 0..5     the code Up, Right, Down, Left, END_SPELL, END_SPELL for cast_spell
//     byte % 8 = 6        any int (4 bytes) as a code
//     byte % 8 = 7        then a byte: even, the damage rule on an enemy (target, damage);
//                         odd, an enemy's cast at the player (caster, spell, hit or miss)
// A stat is a selector byte, then: 0 a small whole number (int8), 1 a quarter step (int16 / 4),
// 2 or 3 any float bit pattern (4 bytes), NaN and the infinities included.
//
// Codes: the casting loop only ever hands the five codes to cast_spell, but any int is fed
// here too, since every code outside a combination must end the entry as a wrong code does.
// Statistics: any float. The rules are checked wherever the values they start from are
// finite; NaN and the infinities cannot arise in a game (every statistic starts as a small
// whole number and changes by whole numbers) and are fed only to show that nothing crashes,
// hangs or meets undefined behaviour with them, on the rules and on the screen that
// choose_target draws.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "combat.h"
#include "combat_interface.h"
#include "directions.h"
#include "ennemy.h"
#include "player.h"
#include "raylib.h"
#include "raylib_double.h"
#include "screen.h"
#include "spells.h"
#include "ui_elements.h"

namespace {

const std::size_t MAX_ENNEMIES = 4;
const std::size_t MAX_SPELLS = 8;
const std::size_t MAX_CODES = 6;
const int CODES[] = {UP, RIGHT, DOWN, LEFT, END_SPELL, END_SPELL};

struct Byte_reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t next = 0;

    bool done() const { return next >= size; }
    std::uint8_t byte() { return next < size ? data[next++] : 0; }
    std::uint32_t u32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value = (value << 8) | byte();
        }
        return value;
    }
    std::int32_t i32() {
        const std::uint32_t bits = u32();
        std::int32_t value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
};

// A byte read as a two's-complement int8, from -128 to 127.
int read_small(Byte_reader& in) {
    const int byte = in.byte();
    return byte < 128 ? byte : byte - 256;
}

float read_stat(Byte_reader& in) {
    switch (in.byte() % 4) {
        case 0:
            return static_cast<float>(read_small(in));
        case 1: {
            const auto high = static_cast<std::uint16_t>(in.byte() << 8);
            const auto quarter_steps = static_cast<std::int16_t>(high | in.byte());
            return static_cast<float>(quarter_steps) / 4.0f;
        }
        default: {
            const std::uint32_t bits = in.u32();
            float value = 0.0f;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
    }
}

// A spell's damage is a number of health points, never negative.
int read_damage(Byte_reader& in) {
    return in.byte() % 2 == 0 ? in.byte() : static_cast<int>(in.u32() & 0x7fffffffu);
}

int read_cost(Byte_reader& in) {
    return in.byte() % 2 == 0 ? read_small(in) : in.i32();
}

Spell read_spell(Byte_reader& in) {
    Spell spell;
    spell.name = "Fuzzed";
    spell.damage = read_damage(in);
    spell.mana_cost = read_cost(in);
    spell.health_cost = read_small(in);
    spell.zone = in.byte() % 2 == 1;
    spell.precision = read_stat(in);
    const std::size_t length = in.byte() % (MAX_CODES + 1);
    for (std::size_t i = 0; i < length; ++i) {
        spell.combinaison.push_back(in.byte() % 4);
    }
    return spell;
}

struct Scene {
    Player player;
    Player_stats player_stats;
    std::vector<Ennemy> ennemies;
    std::vector<Ennemy_stats> ennemies_stats;
    std::vector<int> entry;
};

Scene read_scene(Byte_reader& in) {
    const bool own_book = in.byte() % 2 == 1;
    Scene scene;
    init_default_mage(scene.player);
    scene.player.health = read_stat(in);
    scene.player.shield = read_stat(in);
    scene.player.mana = read_stat(in);
    const std::size_t count = 1 + in.byte() % MAX_ENNEMIES;
    std::vector<Ennemy> roster;
    create_ennemies(roster);
    for (std::size_t i = 0; i < count; ++i) {
        Ennemy ennemy = roster[i % roster.size()];
        ennemy.health = read_stat(in);
        ennemy.shield = read_stat(in);
        scene.ennemies.push_back(ennemy);
    }
    if (own_book) {
        scene.player.spells.clear();
        const std::size_t spells = in.byte() % (MAX_SPELLS + 1);
        for (std::size_t i = 0; i < spells; ++i) {
            scene.player.spells.push_back(read_spell(in));
        }
    }
    create_combat_interface(scene.player, scene.ennemies, test_support::screen_size(),
                            scene.ennemies_stats, scene.player_stats);
    return scene;
}

[[noreturn]] void broken(const std::string& rule) {
    std::fprintf(stderr, "broken rule: %s\n", rule.c_str());
    std::abort();
}

void expect(bool holds, const std::string& rule) {
    if (!holds) {
        broken(rule);
    }
}

struct Health_and_shield {
    float health;
    float shield;
};

// What the damage rule (taking, never giving) guarantees, from finite values.
void check_damage_taken(const Health_and_shield& before, const Health_and_shield& after,
                        const std::string& whose) {
    if (!std::isfinite(before.health) || !std::isfinite(before.shield)) {
        return;
    }
    expect(!(before.health >= 0.0f) || after.health >= 0.0f, whose + " health below 0");
    expect(!(before.shield >= 0.0f) || after.shield >= 0.0f, whose + " shield below 0");
    expect(after.shield <= before.shield, whose + " shield rose");
    // A health already below 0 is brought back to 0 by a hit: the rule keeps it at 0 or above.
    expect(!(before.health >= 0.0f) || after.health <= before.health, whose + " health rose");
}

// The two cases of the rule whose result is one exact float operation.
void check_damage_rule(const Health_and_shield& before, const Health_and_shield& after, int damage,
                       const std::string& whose) {
    check_damage_taken(before, after, whose);
    if (!std::isfinite(before.health) || !std::isfinite(before.shield)) {
        return;
    }
    const float d = static_cast<float>(damage);
    if (before.shield >= d) {
        expect(after.shield == before.shield - d && after.health == before.health,
               whose + ": the shield alone takes a hit it can hold");
    } else if (before.shield > 0.0f) {
        expect(after.shield == 0.0f, whose + ": a hit larger than the shield empties it");
    } else {
        expect(after.shield == before.shield, whose + ": a shield at or below 0 stays");
        expect(after.health == (before.health >= d ? before.health - d : 0.0f),
               whose + ": without shield, health takes the whole hit down to 0");
    }
}

Health_and_shield state_of(const Ennemy& ennemy) {
    return {ennemy.health, ennemy.shield};
}

Health_and_shield state_of(const Player& player) {
    return {player.health, player.shield};
}

void check_entry(const Scene& scene, bool over) {
    for (int code : scene.entry) {
        expect(code != END_SPELL, "the entry holds END_SPELL");
        expect(code >= UP && code <= LEFT, "the entry holds a code that is no direction");
    }
    if (!over) {
        expect(!scene.entry.empty(), "an entry that waits for more codes is empty");
        expect(possible_spell(scene.player.spells, scene.entry) >= 1,
               "an entry that waits for more codes begins no spell");
    }
}

void cast(Scene& scene, int code) {
    const float mana = scene.player.mana;
    std::vector<Health_and_shield> before;
    for (const Ennemy& ennemy : scene.ennemies) {
        before.push_back(state_of(ennemy));
    }

    const bool over = cast_spell(scene.player, scene.player_stats, scene.entry, code,
                                 scene.ennemies, scene.ennemies_stats);

    check_entry(scene, over);
    if (std::isfinite(mana)) {
        expect(!(scene.player.mana < 0.0f) || scene.player.mana == mana,
               "a cast took mana below 0");
    }
    expect(scene.ennemies.size() == before.size(), "a cast changed the enemy list");
    for (std::size_t i = 0; i < before.size(); ++i) {
        check_damage_taken(before[i], state_of(scene.ennemies[i]), "enemy");
    }
    if (over) {
        // The casting is over: the next code starts a new one with an empty entry.
        scene.entry.clear();
    }
}

void hit_ennemy(Scene& scene, Byte_reader& in) {
    Ennemy& target = scene.ennemies[in.byte() % scene.ennemies.size()];
    Spell spell;
    spell.damage = read_damage(in);
    const Health_and_shield before = state_of(target);
    spell_damage(target, spell);
    check_damage_rule(before, state_of(target), spell.damage, "enemy");
}

// Whether the enemy's cast that ennemy_casts makes hits: read from the input, answered to the
// game's roll by the double's random source.
bool next_roll = false;

void ennemy_casts(Scene& scene, Byte_reader& in) {
    Ennemy& caster = scene.ennemies[in.byte() % scene.ennemies.size()];
    const std::vector<Spell>& book = scene.player.spells;
    const Spell spell = book.empty() ? Spell{} : book[in.byte() % book.size()];
    next_roll = in.byte() % 2 == 1;
    const Health_and_shield before = state_of(scene.player);

    ennemy_use_spell(spell, scene.player, caster);

    const Health_and_shield after = state_of(scene.player);
    if (next_roll) {
        check_damage_rule(before, after, spell.damage, "player");
    } else if (std::isfinite(before.health) && std::isfinite(before.shield)) {
        expect(after.health == before.health && after.shield == before.shield,
               "a missed enemy cast changed the player");
    }
}

void run_operation(Scene& scene, Byte_reader& in) {
    const int operation = in.byte() % 8;
    if (operation < 6) {
        cast(scene, CODES[operation]);
    } else if (operation == 6) {
        cast(scene, in.i32());
    } else if (in.byte() % 2 == 0) {
        hit_ennemy(scene, in);
    } else {
        ennemy_casts(scene, in);
    }
}

// The double presses keypad 1 in every frame, so a target is chosen at the first frame.
void set_up_double() {
    test_double::reset();
    test_double::set_frame_log_limit(1);
    test_double::set_input_source([](test_double::Input_frame& input) {
        input = test_double::Input_frame{};
        input.keys_pressed = {KEY_KP_1};
        return true;
    });
    test_double::set_random_source([](float) { return next_roll; }, [](int) { return 0; });
}

}  // namespace

// libFuzzer calls this function by its name.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The game's console lines are not looked at here; writing them would only slow the runs.
    std::cout.rdbuf(nullptr);
    return 0;
}

// libFuzzer calls this function by its name.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Byte_reader in{data, size};
    set_up_double();
    Scene scene = read_scene(in);
    while (!in.done()) {
        run_operation(scene, in);
    }
    return 0;
}
