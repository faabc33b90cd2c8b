// Frames: the draw calls recorded while a frame is built (draw_record.h) are rasterised at its
// end, unless the frame is the very one already on screen; then the frame is paced and input
// taken in, after a sleep until the next event when the game asked for event waiting.
#include <SDL.h>

#include <chrono>
#include <cstddef>
#include <thread>
#include <vector>

#include "draw_record.h"
#include "frame_pacing.h"
#include "raylib.h"
#include "sdl_backend_stats.h"
#include "sdl_input.h"
#include "sdl_state.h"
#include "sdl_text.h"

namespace orvendal_sdl {

namespace {

using Clock = std::chrono::steady_clock;

void set_draw_color(SDL_Renderer* renderer, Color color, SDL_BlendMode blend) {
    SDL_SetRenderDrawBlendMode(renderer, blend);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
}

// A translucent rectangle is blended over what lies under it, an opaque one replaces it.
void fill_rectangle(SDL_Renderer* renderer, Rectangle rect, Color color) {
    const orvendal_draw::Pixel_rect covered = orvendal_draw::covered_pixels(rect);
    if (covered.width <= 0 || covered.height <= 0) {
        return;
    }
    SDL_Rect pixels{covered.x, covered.y, covered.width, covered.height};
    set_draw_color(renderer, color, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderFillRect(renderer, &pixels);
}

void clear(SDL_Renderer* renderer, Color color) {
    set_draw_color(renderer, color, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer);
}

void rasterise_frame(SDL_Renderer* renderer, const std::vector<orvendal_draw::Draw_call>& calls) {
    for (const orvendal_draw::Draw_call& call : calls) {
        switch (call.kind) {
            case orvendal_draw::Call::CLEAR:
                clear(renderer, call.color);
                break;
            case orvendal_draw::Call::RECTANGLE:
                fill_rectangle(renderer, call.rect, call.color);
                break;
            case orvendal_draw::Call::TEXT:
                rasterise_text(renderer, call);
                break;
        }
    }
}

void read_pixels(SDL_Renderer* renderer, Frame_pixels& pixels) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        return;
    }
    pixels.width = width;
    pixels.height = height;
    pixels.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), width * 4);
}

void present(Backend& state) {
    Frame_state& frames = state.frames;
    std::vector<orvendal_draw::Draw_call>& building = orvendal_draw::recorded_calls();
    SDL_Renderer* renderer = state.window.renderer;
    if (renderer != nullptr) {
        rasterise_frame(renderer, building);
        if (frames.capturing) {
            read_pixels(renderer, frames.captured);
        }
        SDL_RenderPresent(renderer);
    }
    frames.presented.swap(building);
    frames.must_present = false;
    ++frames.counts.presented;
}

// Zero for no pacing.
Clock::duration frame_time(int fps) {
    if (fps < 1) {
        return Clock::duration::zero();
    }
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

void wait_out_frame(Pacing_state& pacing) {
    if (pacing.frame <= Clock::duration::zero()) {
        return;
    }
    if (orvendal_draw::advance_deadline(pacing.deadline, pacing.started, pacing.frame,
                                        Clock::now())) {
        std::this_thread::sleep_until(pacing.deadline);
    }
}

// Sleeps in SDL's event wait, on the display's connection (no wake-up until the X server
// sends something), until an event is queued; then on to the next frame boundary of the
// pacing, so that what arrives within one frame, a chord say, is still taken in together, as
// when polling.
void wait_for_an_event(Pacing_state& pacing) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    SDL_PumpEvents();
    // What came during the frame is taken in now, as when polling.
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE || SDL_WaitEvent(nullptr) == 0 ||
        pacing.frame <= Clock::duration::zero()) {
        return;
    }
    const Clock::time_point now = Clock::now();
    if (now <= pacing.deadline) {
        return;
    }
    pacing.deadline = orvendal_draw::boundary_after(pacing.deadline, pacing.frame, now);
    std::this_thread::sleep_until(pacing.deadline);
}

}  // namespace

Frame_counts frame_counts() {
    return backend().frames.counts;
}

void capture_presented_frames(bool enabled) {
    backend().frames.capturing = enabled;
}

const Frame_pixels& last_presented_frame() {
    return backend().frames.captured;
}

void invalidate_presented_frame() {
    backend().frames.must_present = true;
}

}  // namespace orvendal_sdl

extern "C" {

void SetTargetFPS(int fps) {
    orvendal_sdl::Pacing_state& pacing = orvendal_sdl::backend().pacing;
    pacing.started = false;
    pacing.frame = orvendal_sdl::frame_time(fps);
}

void BeginDrawing(void) {
    orvendal_draw::recorded_calls().clear();
}

void EndDrawing(void) {
    orvendal_sdl::Backend& state = orvendal_sdl::backend();
    orvendal_sdl::Frame_state& frames = state.frames;
    std::vector<orvendal_draw::Draw_call>& building = orvendal_draw::recorded_calls();
    if (frames.must_present || !orvendal_draw::same_calls(building, frames.presented)) {
        orvendal_sdl::present(state);
    } else {
        ++frames.counts.skipped;
    }
    building.clear();
    // The frame is on screen (presented and sent to the display) before any sleep.
    orvendal_sdl::wait_out_frame(state.pacing);
    // A close request not yet asked for is already news for the game.
    if (state.pacing.wait_for_events && !state.input.close_pending) {
        orvendal_sdl::wait_for_an_event(state.pacing);
    }
    orvendal_sdl::take_input_events();
}

void EnableEventWaiting(void) {
    orvendal_sdl::backend().pacing.wait_for_events = true;
}

void DisableEventWaiting(void) {
    orvendal_sdl::backend().pacing.wait_for_events = false;
}

}  // extern "C"
