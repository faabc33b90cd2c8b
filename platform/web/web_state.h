// The state our web back end keeps between raylib calls: the canvas, the draw calls of the
// frame on screen, the frame pacing and the input, in the one record that backend() returns.
// Not for the game, which sees only raylib.h.
#ifndef ORVENDAL_WEB_STATE_H
#define ORVENDAL_WEB_STATE_H

#include <vector>

#include "backend_messages.h"
#include "draw_record.h"
#include "presses.h"
#include "raylib.h"

namespace orvendal_web {

struct Window_state {
    bool open = false;
    bool text_ready = false;  // the font loaded: texts are measured and drawn
    int width = 0;
    int height = 0;
};

// The frame being built is the draw record's (draw_record.h); the one on the canvas is kept
// here so that an unchanged frame is not drawn again.
struct Frame_state {
    std::vector<orvendal_draw::Draw_call> presented;
    bool must_present = true;  // nothing drawn yet
    long long presented_count = 0;
    long long skipped_count = 0;
};

struct Pacing_state {
    double frame_ms = 0.0;  // zero: no pacing
    double deadline_ms = 0.0;
    bool started = false;
    bool wait_for_events = false;  // EnableEventWaiting: EndDrawing sleeps until an event
};

using orvendal_input::Presses;

struct Input_state {
    Presses frame;               // what the game sees until the next EndDrawing
    Presses arriving;            // what the page's events brought since the last EndDrawing
    Vector2 pointer{};           // where the mouse is
    bool event_arrived = false;  // any key or mouse event since the last EndDrawing
    int exit_key = KEY_ESCAPE;   // KEY_NULL: no key asks to close
};

struct Backend {
    Window_state window;
    orvendal_platform::Trace_log_settings trace_log;  // outlives the window
    Frame_state frames;
    Pacing_state pacing;
    Input_state input;
};

Backend& backend();

using orvendal_platform::report_error;

}  // namespace orvendal_web

#endif  // ORVENDAL_WEB_STATE_H
