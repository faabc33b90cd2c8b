// The keyboard and the close button in a combat, in the real window: keys pressed together,
// targets chosen on the number row or the keypad, the close button at every wait, Escape,
// quick taps and a burst of thousands of keys.
//
// Built for every back end. What only our SDL2 back end promises (no quick tap lost, see
// docs/differences.md) is skipped on a raylib build.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "combat_window.h"

namespace {

using namespace std::chrono_literals;
using namespace window_tests;

const std::vector<std::string> LIGHTNING = {"Down", "Up", "Left", "Up"};
const char* const LIGHTNING_CAST = "Odric le dieu casts Lightning";

std::vector<std::string> then(std::vector<std::string> first,
                              const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// While the game waits for the player, raylib's event waiting returns at the first key that
// wakes it, so the second key of a chord often comes a frame later; our back end takes every
// key that went down until the frame's end together.
const char* const CHORD_ON_RAYLIB =
    "raylib's event waiting wakes at a chord's first key and may take the others a frame later";

class CombatInput : public CombatWindow {
protected:
    // The keys go down together, stay down 60 ms, and come up together.
    void chord(const std::vector<std::string>& keys) const {
        std::vector<std::string> arguments = then({"keydown", "--delay", "0"}, keys);
        arguments = then(arguments, {"sleep", "0.06", "keyup", "--delay", "0"});
        xdotool(then(arguments, keys));
    }

    // Each key goes down and up again at once, 50 ms after the last.
    void tap_each(const std::vector<std::string>& keys) const {
        std::vector<std::string> arguments;
        for (const std::string& key : keys) {
            arguments = then(arguments, {"key", "--delay", "0", key, "sleep", "0.05"});
        }
        xdotool(arguments);
    }

    void close_button() const { ASSERT_TRUE(send_close_request(xvfb.name(), window.id)); }
};

bool the_mage_cast(const std::string& output) {
    for (const std::string& line : lines_of(output)) {
        if (line.rfind("Odric le dieu ", 0) == 0) {
            return true;
        }
    }
    return false;
}

// B and C together: the spell book, and the turn is over. The C is not kept for the next
// turn, whose arrows therefore cast nothing; I then passes it and Emplialin acts.
TEST_F(CombatInput, BAndCTogetherPrintOnlyTheSpellBook) {
    if (on_raylib()) {
        GTEST_SKIP() << ONLY_OUR_BACK_END << CHORD_ON_RAYLIB;
    }
    enter_combat();
    chord({"b", "c"});
    type({"Up", "Right", "Up", "i"});
    ASSERT_TRUE(wait_for_line("Emplialin's turn")) << output();
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(spell_cards(output()), 6) << output();
    EXPECT_FALSE(the_mage_cast(output())) << output();
}

// Up and Down together in a spell entry: only Up is taken, so ↑ then → ↑ is Fire Ball.
TEST_F(CombatInput, UpAndDownTogetherGiveOnlyUp) {
    if (on_raylib()) {
        GTEST_SKIP() << ONLY_OUR_BACK_END << CHORD_ON_RAYLIB;
    }
    enter_combat();
    type({"c"});
    chord({"Up", "Down"});
    type({"Right", "Up"});
    ASSERT_TRUE(wait_for_line("Odric le dieu casts Fire Ball")) << output();
    EXPECT_EQ(count_lines(output(), "Odric le dieu casts Tsunami"), 0) << output();
}

// Lightning's combination, then a target key: the number row's 1, keypad 1 sent as KP_End
// (NumLock off) and as KP_1 (NumLock on) all choose Emplialin.
struct Key {
    const char* name;
    const char* xdotool_name;
};

// gtest looks for a PrintTo beside the type to name it in test names and failures.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(const Key& key, std::ostream* out) {
    *out << key.name << " (" << key.xdotool_name << ")";
}

class TargetKey : public CombatInput, public ::testing::WithParamInterface<Key> {};

TEST_P(TargetKey, ChoosesTheFirstEnemy) {
    enter_combat();
    type(then({"c"}, LIGHTNING));
    ASSERT_TRUE(wait_for_line("Selecting target ennemi")) << output();
    type({GetParam().xdotool_name});
    ASSERT_TRUE(wait_for_line(LIGHTNING_CAST)) << output();
    EXPECT_EQ(output(), "Selecting target ennemi\nNUMPAD1\nEmplialin is selected\n" +
                            std::string(LIGHTNING_CAST) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Keys, TargetKey,
                         ::testing::Values(Key{"NumberRow1", "1"}, Key{"KeypadEnd", "KP_End"},
                                           Key{"Keypad1", "KP_1"}),
                         [](const ::testing::TestParamInfo<Key>& info) {
                             return std::string(info.param.name);
                         });

// Keys that go down and up again between two frames are all seen, one tap a frame.
TEST_F(CombatInput, QuickTapsAreAllSeen) {
    if (on_raylib()) {
        GTEST_SKIP() << ONLY_OUR_BACK_END
                     << "raylib loses a key that goes down and up within "
                        "one frame";
    }
    enter_combat();
    tap_each(then(then({"c"}, LIGHTNING), {"1"}));
    ASSERT_TRUE(wait_for_line(LIGHTNING_CAST)) << output();
}

// The close button at each of the combat's waits, after Escape was pressed there for nothing.
struct Wait {
    const char* name;
    std::vector<std::string> keys;  // from the player's first turn to the wait
    std::string printed;            // by the time the game waits there
};

// gtest looks for a PrintTo beside the type to name it in test names and failures.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(const Wait& wait, std::ostream* out) {
    *out << wait.name;
}

class CloseButton : public CombatInput, public ::testing::WithParamInterface<Wait> {};

TEST_P(CloseButton, EndsTheGameAtOnceWhereEscapeDoesNothing) {
    const Wait& wait = GetParam();
    enter_combat();
    if (!wait.keys.empty()) {
        type(wait.keys);
    }
    std::this_thread::sleep_for(200ms);
    type({"Escape"});
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(running(game)) << "Escape ended the game in a combat";
    ASSERT_EQ(output(), wait.printed);
    close_button();
    expect_ended_with_success(wait.printed);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, CloseButton,
    ::testing::Values(Wait{"PlayersTurn", {}, ""}, Wait{"SpellEntry", {"c", "Up"}, ""},
                      Wait{"TargetChoice", then({"c"}, LIGHTNING), "Selecting target ennemi\n"}),
    [](const ::testing::TestParamInfo<Wait>& info) { return std::string(info.param.name); });

// 5 000 keys that the player's turn does not use, as fast as xdotool sends them: the game
// takes them in at once. B right after them prints the spell book within two seconds
// (replayed one a frame, the burst alone would last 83 s), and the close button then ends
// the game at once.
TEST_F(CombatInput, ABurstOfKeysIsTakenInAtOnce) {
    enter_combat();
    const std::vector<std::string> unused = {"x", "z", "q", "w", "a", "s", "d", "f"};
    std::vector<std::string> arguments = {"key", "--delay", "0"};
    for (int key = 0; key < 5000; ++key) {
        arguments.push_back(unused[static_cast<std::size_t>(key) % unused.size()]);
    }
    ASSERT_EQ(xdotool(arguments).status, 0);
    type({"b"});
    for (int attempt = 0; attempt < 40 && spell_cards(output()) < 6; ++attempt) {
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_EQ(spell_cards(output()), 6) << "the spell book was not printed within 2 s";
    const std::string printed = output();
    close_button();
    expect_ended_with_success(printed);
}

}  // namespace
