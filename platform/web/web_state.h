// The state our web back end keeps between raylib calls beside the shared record
// (backend_record.h): the canvas, and the page's events gathered while the game sleeps, in
// the one record that web_state() returns. Not for the game, which sees only raylib.h.
#ifndef ORVENDAL_WEB_STATE_H
#define ORVENDAL_WEB_STATE_H

#include "backend_record.h"
#include "error_line.h"
#include "presses.h"

namespace orvendal_web {

struct Window_state {
    bool open = false;
    bool text_ready = false;  // the font loaded: texts are measured and drawn
    int width = 0;
    int height = 0;
};

struct Event_state {
    orvendal_input::Presses arriving;  // what the page's events brought since the last frame
    bool event_arrived = false;        // any key or mouse event since the last frame
};

struct Web_state {
    Window_state window;
    Event_state events;
};

Web_state& web_state();

using orvendal_platform::backend;
using orvendal_platform::give_up;
using orvendal_platform::report_error;

}  // namespace orvendal_web

#endif  // ORVENDAL_WEB_STATE_H
