// Direction codes of a spell combination, typed with the arrow keys.
// Named constants rather than an enumeration: combinations store them as plain ints.
#ifndef ORVENDAL_DIRECTIONS_H
#define ORVENDAL_DIRECTIONS_H

const int UP = 0;
const int RIGHT = 1;
const int DOWN = 2;
const int LEFT = 3;
// Closes a typed combination; never stored in a spell's combination.
const int END_SPELL = 9;

#endif  // ORVENDAL_DIRECTIONS_H
