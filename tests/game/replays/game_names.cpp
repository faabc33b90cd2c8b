// What replays and whole-game tests call the game's things by, handed to the test double when
// the program starts: the menu's buttons by their labels, at the centres of the rectangles
// that the game's create_menu lays out in its window (game_window.h), the game's waiting loops
// by the keys each one polls, and the settings a replay may choose.
#include <string>
#include <vector>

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

std::vector<test_double::Wait_name> game_waits() {
    return {
        {{KEY_B, KEY_C, KEY_I, KEY_E}, false, "player's turn: B C I E"},
        {{KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT, KEY_ENTER}, false, "spell entry: arrows Enter"},
        {{KEY_KP_1, KEY_KP_2, KEY_KP_3, KEY_KP_4, KEY_ONE, KEY_TWO, KEY_THREE, KEY_FOUR},
         false,
         "target choice: keypad 1-4, 1-4"},
        {{}, true, "menu: left click"}};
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
