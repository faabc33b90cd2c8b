// An entropy source that a test can make fail, for the game's real random draws.
//
// std::random_device is made by the out-of-line member _M_init and read by _M_getval, both
// exported by libstdc++. A test executable linking failing_device.cpp defines the two members
// itself: the game's calls bind to these definitions rather than to the shared library's, and
// they hand over to libstdc++'s own unless the test asks them to fail. The game's code is the
// one that ships.
#ifndef ORVENDAL_TESTS_FAILING_DEVICE_H
#define ORVENDAL_TESTS_FAILING_DEVICE_H

#include <ostream>

namespace failing_device {

enum class Fault { NONE, CANNOT_BE_MADE, CANNOT_BE_READ };

extern Fault fault;
extern int devices_made;  // every attempt, failed or not
extern int device_reads;  // every attempt, failed or not

// No fault, and both counts back to 0.
void reset();

// How gtest names a fault; it looks for a PrintTo beside the type, by that name.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(Fault fault, std::ostream* out);

}  // namespace failing_device

#endif  // ORVENDAL_TESTS_FAILING_DEVICE_H
