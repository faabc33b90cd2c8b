// The arithmetic of a frame's end: the pixels a rectangle fills, for the back ends that draw
// the frame, and the deadline that paces the frames (frame_end.cpp), which advances by exactly
// one frame time each frame. Times are a clock's time points and durations.
#ifndef ORVENDAL_FRAME_PACING_H
#define ORVENDAL_FRAME_PACING_H

#include <chrono>

#include "raylib.h"

namespace orvendal_draw {

struct Pixel_rect {
    int x = 0;
    int y = 0;
    int width = 0;  // zero or less: no pixel
    int height = 0;
};

// A pixel belongs to a rectangle when its centre lies inside, left and top edges included.
Pixel_rect covered_pixels(Rectangle rect);

// Behind the deadline by more than this, pacing starts afresh instead of catching up.
constexpr int FRAMES_BEFORE_RESYNC = 3;

// Moves the deadline on by one frame, the first frame paced counting from now. When that
// leaves now more than FRAMES_BEFORE_RESYNC frames behind, the deadline is now instead, and
// pacing starts afresh.
template <typename Time, typename Duration>
void advance_deadline(Time& deadline, bool& started, Duration frame, Time now) {
    if (!started) {
        started = true;
        deadline = now;
    }
    deadline += frame;
    if (now - deadline > FRAMES_BEFORE_RESYNC * frame) {
        deadline = now;
    }
}

// How many whole frames fit in a time that is not negative.
template <typename Rep, typename Period>
Rep whole_frames(std::chrono::duration<Rep, Period> elapsed,
                 std::chrono::duration<Rep, Period> frame) {
    return elapsed / frame;
}

// The first frame boundary after now, which is past the deadline.
template <typename Time, typename Duration>
Time boundary_after(Time deadline, Duration frame, Time now) {
    return deadline + (whole_frames(now - deadline, frame) + 1) * frame;
}

}  // namespace orvendal_draw

#endif  // ORVENDAL_FRAME_PACING_H
