// The time left before a deadline, for the waits that must end by it (a poll's timeout, say).
#ifndef ORVENDAL_DEADLINE_H
#define ORVENDAL_DEADLINE_H

#include <algorithm>
#include <chrono>

using Deadline = std::chrono::steady_clock::time_point;

// Whole milliseconds left before the deadline; 0 once it has passed.
inline int milliseconds_left(Deadline deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
}

#endif  // ORVENDAL_DEADLINE_H
