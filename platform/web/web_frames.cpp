// Frames: the draw calls recorded while a frame is built (draw_record.h) are drawn on the
// canvas at its end, unless the frame is the very one already there; then the frame is paced
// by sleeping, which hands the page back to the browser (ASYNCIFY), and input is taken in,
// after a sleep until the page's next event when the game asked for event waiting.
#include <emscripten.h>

#include <cmath>
#include <vector>

#include "draw_record.h"
#include "frame_pacing.h"
#include "raylib.h"
#include "web_canvas.h"
#include "web_input.h"
#include "web_state.h"
#include "web_text.h"

namespace orvendal_web {

namespace {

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

void present(Backend& state, std::vector<orvendal_draw::Draw_call>& building) {
    if (state.window.open) {
        draw_frame(building);
    }
    state.frames.presented.swap(building);
    state.frames.must_present = false;
    ++state.frames.presented_count;
}

double frame_time_ms(int fps) {
    return fps < 1 ? 0.0 : 1000.0 / fps;
}

// The page runs only while the game sleeps, so every frame sleeps, if only for a moment.
void wait_out_frame(Pacing_state& pacing) {
    double now = emscripten_get_now();
    if (pacing.frame_ms <= 0.0) {
        emscripten_sleep(0);
        return;
    }
    if (!orvendal_draw::advance_deadline(pacing.deadline_ms, pacing.started, pacing.frame_ms,
                                         now)) {
        emscripten_sleep(0);
        return;
    }
    double left = std::ceil(pacing.deadline_ms - now);
    emscripten_sleep(left > 0.0 ? static_cast<unsigned>(left) : 0U);
}

// Sleeps until the page's next event, then on to the next frame boundary of the pacing, so
// that what arrives within one frame, a chord say, is still taken in together.
void wait_for_an_event(Pacing_state& pacing) {
    if (input_arrived()) {
        return;
    }
    wait_for_page_event();
    if (pacing.frame_ms <= 0.0) {
        return;
    }
    const double now = emscripten_get_now();
    if (now <= pacing.deadline_ms) {
        return;
    }
    pacing.deadline_ms = orvendal_draw::boundary_after(pacing.deadline_ms, pacing.frame_ms, now);
    emscripten_sleep(static_cast<unsigned>(std::ceil(pacing.deadline_ms - now)));
}

}  // namespace

}  // namespace orvendal_web

extern "C" {

void SetTargetFPS(int fps) {
    orvendal_web::Pacing_state& pacing = orvendal_web::backend().pacing;
    pacing.started = false;
    pacing.frame_ms = orvendal_web::frame_time_ms(fps);
}

void BeginDrawing(void) {
    orvendal_draw::recorded_calls().clear();
}

void EndDrawing(void) {
    orvendal_web::Backend& state = orvendal_web::backend();
    orvendal_web::Frame_state& frames = state.frames;
    std::vector<orvendal_draw::Draw_call>& building = orvendal_draw::recorded_calls();
    if (frames.must_present || !orvendal_draw::same_calls(building, frames.presented)) {
        orvendal_web::present(state, building);
    } else {
        ++frames.skipped_count;
    }
    building.clear();
    orvendal_web::count_canvas_frames(frames.presented_count, frames.skipped_count);
    orvendal_web::wait_out_frame(state.pacing);
    if (state.pacing.wait_for_events && state.window.open) {
        orvendal_web::wait_for_an_event(state.pacing);
    }
    orvendal_web::take_input();
}

void EnableEventWaiting(void) {
    orvendal_web::backend().pacing.wait_for_events = true;
}

void DisableEventWaiting(void) {
    orvendal_web::backend().pacing.wait_for_events = false;
}

}  // extern "C"
