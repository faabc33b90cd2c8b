// The two random draws of the game's rules.
#ifndef ORVENDAL_UTILITIES_H
#define ORVENDAL_UTILITIES_H

#include <vector>

#include "directions.h"

// True with the given probability, which lies within [0, 1].
bool random_success(float probability);

// An index drawn uniformly from 0 to items.size() - 1; only the size of items matters.
// items must not be empty.
int random_choice(std::vector<int> items);

#endif  // ORVENDAL_UTILITIES_H
