// This back end's part of a frame's end (frame_end.cpp): a frame is drawn on the canvas, and
// every sleep hands the page back to the browser (ASYNCIFY), which runs the page's events
// meanwhile; a wait for an event sleeps until one of them wakes the game.
#include <emscripten.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "backend_record.h"
#include "covered_pixels.h"
#include "draw_record.h"
#include "raylib.h"
#include "web_canvas.h"
#include "web_input.h"
#include "web_state.h"
#include "web_text.h"

namespace orvendal_web {

namespace {

using orvendal_platform::Clock;

void fill_rectangle(Rectangle rect, Color color) {
    const orvendal_draw::Pixel_rect pixels = orvendal_draw::covered_pixels(rect);
    if (pixels.width > 0 && pixels.height > 0) {
        fill_canvas_rectangle(pixels.x, pixels.y, pixels.width, pixels.height, color);
    }
}

void draw_frame(const std::vector<orvendal_draw::Draw_call>& calls) {
    for (const orvendal_draw::Draw_call& call : calls) {
        switch (call.kind) {
            case orvendal_draw::Call::CLEAR:
                clear_canvas(call.color);
                break;
            case orvendal_draw::Call::RECTANGLE:
                fill_rectangle(call.rect, call.color);
                break;
            case orvendal_draw::Call::TEXT:
                draw_text(call);
                break;
        }
    }
}

void present_frame(const std::vector<orvendal_draw::Draw_call>& calls) {
    if (web_state().window.open) {
        draw_frame(calls);
        end_canvas_frame();
    }
}

// The page runs only while the game sleeps: it is told how many frames were drawn and how
// many left as they were, and even a deadline already past sleeps for a moment.
void sleep_until(Clock::time_point deadline) {
    const orvendal_platform::Frame_state& frames = backend().frames;
    count_canvas_frames(frames.presented_count, frames.skipped_count);
    const std::chrono::duration<double, std::milli> left = deadline - Clock::now();
    emscripten_sleep(left.count() > 0.0 ? static_cast<unsigned>(std::ceil(left.count())) : 0U);
}

bool wait_for_event() {
    if (!web_state().window.open || input_arrived()) {
        return false;
    }
    wait_for_page_event();
    return true;
}

}  // namespace

}  // namespace orvendal_web

const orvendal_platform::Backend_functions orvendal_platform::backend_functions{
    orvendal_web::present_frame, orvendal_web::sleep_until, orvendal_web::wait_for_event,
    orvendal_web::take_input};
