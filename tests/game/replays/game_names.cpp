// What replays and whole-game tests call the game's things by, handed to the test double when
// the program starts: the menu's buttons by their labels, at the centres of the rectangles
// that the game's create_menu lays out in its window (game_window.h), the game's waiting loops
// by the keys each one polls, from the game's key tables, and the settings a replay may choose.
#include <algorithm>
#include <string>
#include <vector>

#include "combat.h"
#include "fight_log.h"
#include "fight_pacing.h"
#include "main.h"
#include "raylib.h"
#include "raylib_double.h"
#include "screen.h"
#include "ui_elements.h"

namespace {

std::vector<test_double::Named_point> menu_button_centres() {
    std::vector<Button> menu;
    create_menu(menu, test_support::screen_size());
    std::vector<test_double::Named_point> points;
    points.reserve(menu.size());
    for (const Button& button : menu) {
        points.push_back(
            {button.text.text,
             {button.rect.x + button.rect.width / 2, button.rect.y + button.rect.height / 2}});
    }
    return points;
}

// The keys a wait polls: those of every screen (help, speech), then its own table's.
std::vector<int> wait_keys(const std::vector<Combat_key>& table) {
    std::vector<int> keys;
    for (const std::vector<Combat_key>* each : {&screen_keys(), &table}) {
        for (const Combat_key& key : *each) {
            if (std::find(keys.begin(), keys.end(), key.key) == keys.end()) {
                keys.push_back(key.key);
            }
        }
    }
    return keys;
}

std::vector<test_double::Wait_name> game_waits() {
    return {{wait_keys(turn_keys()), false, "player's turn: B C I E"},
            {wait_keys(casting_keys()), false, "spell entry: arrows Enter"},
            {wait_keys(target_keys()), false, "target choice: keypad 1-4, 1-4"},
            {wait_keys(menu_keys()), true, "menu: left click or keys"}};
}

// What a replay may choose, as a player does on the Options screen. Every replay plays with the
// window's account of the fight off, the rules' own frames, unless it sets it on; enemy turns
// are then paced, as a player finds them, unless it sets them instant.
std::vector<test_double::Replay_setting> game_settings() {
    return {{"account",
             {"off", "on"},
             "off",
             [](const std::string& value) { choose_switch_at_start(value == "on"); }},
            {"enemy-turns", {"paced", "instant"}, "paced", [](const std::string& value) {
                 choose_pacing_at_start(value == "paced");
             }}};
}

bool name_the_game() {
    test_double::set_named_points(menu_button_centres);
    test_double::set_wait_names(game_waits());
    test_double::set_replay_settings(game_settings());
    return true;
}

// Set before main runs: the replay executable has no code of its own to do it.
const bool NAMED = name_the_game();

}  // namespace
