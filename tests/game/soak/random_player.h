// A player who presses random keys and clicks anywhere, for the soak test.
#ifndef ORVENDAL_SOAK_RANDOM_PLAYER_H
#define ORVENDAL_SOAK_RANDOM_PLAYER_H

#include <random>
#include <string>
#include <vector>

#include "raylib.h"
#include "raylib_double.h"

namespace soak {

// Every key code of raylib's keyboard list.
const std::vector<int>& all_keys();

// The keys some wait of the game reacts to (player's turn, spell entry, target choice, the
// menus, every screen's help and speech).
const std::vector<int>& game_keys();

// A key that went down and is still held: it cannot go down again before it is released.
struct Held_key {
    int key = KEY_NULL;
    int frames_left = 0;
};

struct Random_player {
    std::mt19937 generator;
    std::vector<Held_key> held;
    Vector2 mouse{600.0f, 300.0f};
    // Now and then the player means something: the keys of one cast, from C to the target,
    // pressed in order among the random ones. Without it, random keys would hardly ever
    // type a whole combination, and a combat would almost never be won.
    std::vector<int> plan;
};

Random_player make_random_player(std::mt19937::result_type seed);

// What the player does while the game shows the menu or a combat. The menu's buttons are
// aimed at now and then so that combats start and the program is quit.
test_double::Input_frame next_input(Random_player& player, const std::vector<Rectangle>& buttons);

// Only the exit key: used once the frame budget is spent and the menu is back.
test_double::Input_frame exit_key_input(Random_player& player);

bool random_success(Random_player& player, float probability);
int random_choice(Random_player& player, int size);

// "frame 123: keys B Up, click at (600, 300), close", for failure reports.
std::string describe(const test_double::Input_frame& input);

}  // namespace soak

#endif  // ORVENDAL_SOAK_RANDOM_PLAYER_H
