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
#include "frame_pacing.h"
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
    orvendal_draw::advance_deadline(pacing.deadline, pacing.started, pacing.frame, Clock::now());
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
    pacing.deadline = orvendal_draw::boundary_after(pacing.deadline, pacing.frame, now);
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
