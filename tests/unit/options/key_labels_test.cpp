// The key tables are what the player is told: every key of a turn, of the spell entry, of the
// target choice, of the menus and of every screen is shown by its label on the controls screen
// and in --help, and each combat wait's keys in the hints of the window's account of the fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "characters.h"
#include "combat.h"
#include "combat_interface.h"
#include "command_line.h"
#include "controls_screen.h"
#include "draw_log.h"
#include "fight_log.h"
#include "frame.h"
#include "fresh_double.h"
#include "raylib.h"
#include "raylib_double.h"
#include "screen.h"

namespace {

struct Key_table {
    const char* wait;
    const std::vector<Combat_key>& keys;
};

// The combat's tables, one a wait, then the menus' and every screen's.
std::vector<Key_table> key_tables() {
    return {{"turn", turn_keys()},
            {"spell entry", casting_keys()},
            {"target", target_keys()},
            {"menu", menu_keys()},
            {"every screen", screen_keys()}};
}

const std::size_t COMBAT_TABLES = 3;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A key line of --help: two spaces, the keys joined by ", " and " or ", at least one space, and
// what they do. Whether label is one of the keys of line and the rest of the line is what.
bool help_line_tells(const std::string& line, const Combat_key& key) {
    const std::string what = key.what;
    if (line.rfind("  ", 0) != 0 || line.size() < what.size() + 3 ||
        line.compare(line.size() - what.size(), what.size(), what) != 0) {
        return false;
    }
    std::string keys = line.substr(2, line.size() - what.size() - 2);
    const std::size_t end = keys.find_last_not_of(' ');
    if (end == std::string::npos || end + 1 == keys.size()) {
        return false;  // no keys, or no space before what
    }
    keys.resize(end + 1);
    // "A, B or C": a comma is the same separator as " or ".
    for (std::size_t comma = keys.find(", "); comma != std::string::npos;
         comma = keys.find(", ", comma)) {
        keys.replace(comma, 2, " or ");
    }
    const std::string separator = " or ";
    std::size_t from = 0;
    while (true) {
        const std::size_t at = keys.find(separator, from);
        if (keys.substr(from, at == std::string::npos ? std::string::npos : at - from) ==
            key.label) {
            return true;
        }
        if (at == std::string::npos) {
            return false;
        }
        from = at + separator.size();
    }
}

// Each key of the table is the text of one of the calls, drawn in gold.
void expect_every_key_in_gold(const Key_table& table,
                              const std::vector<test_double::Draw_call>& calls) {
    for (const Combat_key& key : table.keys) {
        const bool drawn =
            std::any_of(calls.begin(), calls.end(), [&](const test_double::Draw_call& call) {
                return call.kind == test_double::Call::TEXT && call.text == key.label &&
                       ColorIsEqual(call.color, GOLD);
            });
        EXPECT_TRUE(drawn) << table.wait << " key \"" << key.label << "\"";
    }
}

class KeyLabels : public test_double::FreshDouble {};

TEST_F(KeyLabels, EveryKeyIsDrawnInGoldOnTheControlsScreen) {
    const Controls_screen screen =
        create_controls_screen(test_support::catalogue(), test_support::screen_size());
    const std::vector<test_double::Draw_call>& calls =
        test_double::calls_of_a_frame([&] { draw_controls_screen(screen); });
    for (const Key_table& table : key_tables()) {
        expect_every_key_in_gold(table, calls);
    }
}

// In the window's account of the fight, each wait's hints give its keys by their labels, in
// gold: the turn's keys on the player's turn, the spell entry's while a spell is typed, the
// target keys of four enemies during target choice.
TEST_F(KeyLabels, EveryKeyIsDrawnInGoldInTheHintsOfItsWait) {
    set_window_tells_the_fight(true);
    Player player = test_support::default_mage();
    std::vector<Ennemy> ennemies(4, test_support::emplialin());
    std::vector<Ennemy_stats> ennemies_stats;
    Player_stats player_stats;
    create_combat_interface(player, ennemies, test_support::screen_size(), ennemies_stats,
                            player_stats);
    const Frame_wait waits[] = {Frame_wait::PLAYER_TURN, Frame_wait::SPELL_ENTRY,
                                Frame_wait::TARGET_CHOICE};
    const std::vector<Key_table> tables = key_tables();
    for (std::size_t wait = 0; wait < COMBAT_TABLES; ++wait) {
        const Key_table& table = tables[wait];
        set_frame_prompt({waits[wait], {}, 0});
        display_combat_interface(player, player_stats, ennemies, ennemies_stats);
        const std::vector<test_double::Draw_call>& calls = test_double::last_frame().calls;
        expect_every_key_in_gold(table, calls);
    }
    set_frame_prompt({});
    set_window_tells_the_fight(false);
}

TEST_F(KeyLabels, EveryKeyHasALineOfHelpWithWhatItDoes) {
    std::ostringstream help;
    print_help(help);
    const std::vector<std::string> lines = lines_of(help.str());
    for (const Key_table& table : key_tables()) {
        for (const Combat_key& key : table.keys) {
            bool told = false;
            for (const std::string& line : lines) {
                told = told || help_line_tells(line, key);
            }
            EXPECT_TRUE(told) << table.wait << " key \"" << key.label << "\" (" << key.what << ")";
        }
    }
}

}  // namespace
