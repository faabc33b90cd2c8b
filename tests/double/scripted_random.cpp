// The game's two random draws answered by the script of the test double, so that a test
// decides every outcome of chance: a hit or a miss, which spell an enemy picks.
#include "raylib_double.h"
#include "utilities.h"

bool random_success(float probability) {
    return test_double::next_success(probability);
}

// The vector is taken by value because the game declares random_choice so (utilities.h).
// cppcheck-suppress passedByValue
// NOLINTNEXTLINE(performance-unnecessary-value-param): the game's signature
int random_choice(std::vector<int> items) {
    return test_double::next_choice(static_cast<int>(items.size()));
}
