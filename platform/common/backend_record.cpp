// The shared record, its resets with the window, and the raylib calls both back ends answer
// alike that are neither frames nor input.
#include "backend_record.h"

namespace orvendal_platform {

Backend& backend() {
    static Backend state;
    return state;
}

void reset_for_new_window() {
    Backend& state = backend();
    state.frames = Frame_state{};
    state.input = Input_state{};
    state.pacing.started = false;
}

void forget_closed_window() {
    Backend& state = backend();
    orvendal_draw::recorded_calls().clear();
    state.frames.presented.clear();
    state.frames.must_present = true;
    state.input.frame = orvendal_input::no_presses(state.input.pointer);
    state.input.held = {};
    state.input.close_pending = false;
}

}  // namespace orvendal_platform

extern "C" {

// Our back ends write nothing to standard output at any level, and have no message to hand a
// callback: both are accepted and have no effect.
// The parameter keeps raylib's name, as declared in raylib.h.
// NOLINTNEXTLINE(readability-identifier-naming)
void SetTraceLogLevel(int logLevel) {
    (void)logLevel;
}

void SetTraceLogCallback(TraceLogCallback callback) {
    (void)callback;
}

}  // extern "C"
