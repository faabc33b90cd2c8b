// The end of a frame, the same in our SDL2 and web back ends: the draw calls recorded while
// the frame was built (draw_record.h) are shown, unless the frame is the very one already on
// screen; then the frame is paced by sleeping to a deadline that advances by one frame time
// each frame, and the input is taken in, after a sleep until the next event when the game
// asked for event waiting. How a frame is drawn, how the back end sleeps and reads its events
// is its own (Backend_functions).
#include <chrono>
#include <vector>

#include "backend_record.h"
#include "draw_record.h"
#include "raylib.h"

namespace orvendal_platform {

namespace {

// Zero for no pacing.
Clock::duration frame_time(int fps) {
    if (fps < 1) {
        return Clock::duration::zero();
    }
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

// Behind the deadline by more than this many frames, pacing starts afresh instead of catching
// up.
constexpr int FRAMES_BEFORE_RESYNC = 3;

// Moves the deadline on by exactly one frame time, the first frame paced counting from now.
// When that leaves now more than FRAMES_BEFORE_RESYNC frames behind, the deadline is now
// instead, and pacing starts afresh.
void advance_deadline(Pacing_state& pacing, Clock::time_point now) {
    if (!pacing.started) {
        pacing.started = true;
        pacing.deadline = now;
    }
    pacing.deadline += pacing.frame;
    if (now - pacing.deadline > FRAMES_BEFORE_RESYNC * pacing.frame) {
        pacing.deadline = now;
    }
}

// The first frame boundary after now, which is past the deadline.
Clock::time_point boundary_after(const Pacing_state& pacing, Clock::time_point now) {
    const auto whole_frames = (now - pacing.deadline) / pacing.frame;
    return pacing.deadline + (whole_frames + 1) * pacing.frame;
}

void show_frame(Frame_state& frames, const Backend_functions& own) {
    std::vector<orvendal_draw::Draw_call>& building = orvendal_draw::recorded_calls();
    if (frames.must_present || !orvendal_draw::same_calls(building, frames.presented)) {
        own.present_frame(building);
        frames.presented.swap(building);
        frames.must_present = false;
        ++frames.presented_count;
    } else {
        ++frames.skipped_count;
    }
    building.clear();
}

// Without pacing, or far enough behind that pacing starts afresh, the frame sleeps until now:
// not at all, but the back end still gets its turn.
void wait_out_frame(Pacing_state& pacing, const Backend_functions& own) {
    if (pacing.frame <= Clock::duration::zero()) {
        own.sleep_until(Clock::now());
        return;
    }
    advance_deadline(pacing, Clock::now());
    own.sleep_until(pacing.deadline);
}

// After the event, on to the next frame boundary of the pacing, so that what arrives within
// one frame, a chord say, is still taken in together, as when polling.
void wait_for_news(Pacing_state& pacing, const Backend_functions& own) {
    if (!own.wait_for_event() || pacing.frame <= Clock::duration::zero()) {
        return;
    }
    const Clock::time_point now = Clock::now();
    if (now <= pacing.deadline) {
        return;
    }
    pacing.deadline = boundary_after(pacing, now);
    own.sleep_until(pacing.deadline);
}

}  // namespace

}  // namespace orvendal_platform

extern "C" {

void SetTargetFPS(int fps) {
    orvendal_platform::Pacing_state& pacing = orvendal_platform::backend().pacing;
    pacing.started = false;
    pacing.frame = orvendal_platform::frame_time(fps);
}

void BeginDrawing(void) {
    orvendal_draw::recorded_calls().clear();
}

void EndDrawing(void) {
    orvendal_platform::Backend& state = orvendal_platform::backend();
    const orvendal_platform::Backend_functions& own = orvendal_platform::backend_functions;
    orvendal_platform::show_frame(state.frames, own);
    // The frame is on screen before any sleep.
    orvendal_platform::wait_out_frame(state.pacing, own);
    // A close request not yet asked for is already news for the game.
    if (state.pacing.wait_for_events && !state.input.close_pending) {
        orvendal_platform::wait_for_news(state.pacing, own);
    }
    own.take_input();
}

void EnableEventWaiting(void) {
    orvendal_platform::backend().pacing.wait_for_events = true;
}

void DisableEventWaiting(void) {
    orvendal_platform::backend().pacing.wait_for_events = false;
}

}  // extern "C"
