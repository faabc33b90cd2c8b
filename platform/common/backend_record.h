// What our SDL2 and web back ends keep alike between raylib calls: the frame on screen, the
// frame pacing and the presses the game sees, in the one record that backend() returns; and
// the few functions each back end writes with its own means, which the shared frame end
// (frame_end.cpp) and the shared input calls (input_calls.cpp) call. What only one back end
// keeps (its window, how it reads its events) is in its own record (sdl_state.h, web_state.h).
// Not for the game, which sees only raylib.h.
#ifndef ORVENDAL_BACKEND_RECORD_H
#define ORVENDAL_BACKEND_RECORD_H

#include <chrono>
#include <vector>

#include "draw_record.h"
#include "presses.h"
#include "raylib.h"

namespace orvendal_platform {

using Clock = std::chrono::steady_clock;

// The frame being built is the draw record's (draw_record.h); the one on screen is kept here
// so that an unchanged frame is not drawn again.
struct Frame_state {
    std::vector<orvendal_draw::Draw_call> presented;
    bool must_present = true;       // nothing shown yet, or the window lost its contents
    long long presented_count = 0;  // frames drawn and shown since the window opened
    long long skipped_count = 0;    // frames left as they were, the same as the one shown
};

struct Pacing_state {
    Clock::duration frame{0};  // zero: no pacing
    Clock::time_point deadline{};
    bool started = false;
    bool wait_for_events = false;  // EnableEventWaiting: EndDrawing sleeps until an event
};

struct Input_state {
    orvendal_input::Presses frame;     // what the game sees until the next EndDrawing
    orvendal_input::Key_flags held{};  // the keys down now, as the key events so far tell
    Vector2 pointer{};                 // where the mouse is
    bool close_pending = false;        // the window manager's close request, not yet asked for
    int exit_key = KEY_ESCAPE;         // KEY_NULL: no key asks to close
};

struct Backend {
    Frame_state frames;
    Pacing_state pacing;
    Input_state input;
};

Backend& backend();

// Each back end's own answers at the end of a frame, in the order EndDrawing calls them.
struct Backend_functions {
    // Draws the frame's calls, oldest first, and shows them: the frame is on the display
    // before this returns. Called only for a frame that differs from the one shown, or one
    // that must be shown again (Frame_state::must_present); without a window, draws nothing.
    void (*present_frame)(const std::vector<orvendal_draw::Draw_call>& calls);
    // Sleeps until the deadline; once it has passed, returns at once, or, where the host runs
    // only while the game sleeps (a page), as soon as the host has had its turn. Called at
    // least once every frame, after the frame was shown.
    void (*sleep_until)(Clock::time_point deadline);
    // Sleeps until the next input or window event arrives, and says true; says false at once
    // when one already arrived since the input was last taken in, or when none can come (no
    // window). Called only while event waiting is on and no close request is pending.
    bool (*wait_for_event)();
    // Makes what arrived since the last frame the presses of the next one (Input_state::frame),
    // all of them together, none kept for a later frame; moves the pointer and notes a close
    // request or a window that lost its contents.
    void (*take_input)();
};

// Defined by the back end the program links, as a table of its functions' addresses: constant,
// so it is set before any code runs, which clang-tidy cannot see from this declaration alone.
// NOLINTNEXTLINE(bugprone-dynamic-static-initializers)
extern const Backend_functions backend_functions;

// A window opened: nothing on screen or pressed yet, frames counted afresh, the exit key
// Escape again, pacing started afresh.
void reset_for_new_window();
// The window closed: nothing kept of its frames but their counts, which tests read after it,
// nor of its presses, held keys and close request; the pointer stays where it was.
void forget_closed_window();

}  // namespace orvendal_platform

#endif  // ORVENDAL_BACKEND_RECORD_H
