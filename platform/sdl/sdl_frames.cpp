// This back end's part of a frame's end (frame_end.cpp): a frame is rasterised with SDL's
// software renderer and presented, the pacing sleeps the thread, and a wait for an event sleeps
// in SDL's event wait.
#include <SDL.h>

#include <cstddef>
#include <thread>
#include <vector>

#include "backend_record.h"
#include "covered_pixels.h"
#include "draw_record.h"
#include "raylib.h"
#include "sdl_backend_stats.h"
#include "sdl_input.h"
#include "sdl_state.h"
#include "sdl_text.h"

namespace orvendal_sdl {

namespace {

using orvendal_platform::Clock;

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

void draw_frame(SDL_Renderer* renderer, const std::vector<orvendal_draw::Draw_call>& calls) {
    for (const orvendal_draw::Draw_call& call : calls) {
        switch (call.kind) {
            case orvendal_draw::Call::CLEAR:
                clear(renderer, call.color);
                break;
            case orvendal_draw::Call::RECTANGLE:
                fill_rectangle(renderer, call.rect, call.color);
                break;
            case orvendal_draw::Call::TEXT:
                draw_text(renderer, call);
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

void present_frame(const std::vector<orvendal_draw::Draw_call>& calls) {
    Sdl_state& state = sdl_state();
    SDL_Renderer* renderer = state.window.renderer;
    if (renderer == nullptr) {
        return;
    }
    draw_frame(renderer, calls);
    if (state.stats.capturing) {
        read_pixels(renderer, state.stats.captured);
    }
    SDL_RenderPresent(renderer);
}

void sleep_until(Clock::time_point deadline) {
    std::this_thread::sleep_until(deadline);
}

// Sleeps in SDL's event wait, on the display's connection: no wake-up until the X server sends
// something. What came during the frame is taken in at once, as when polling.
bool wait_for_event() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return false;
    }
    SDL_PumpEvents();
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) != SDL_TRUE && SDL_WaitEvent(nullptr) != 0;
}

}  // namespace

Frame_counts frame_counts() {
    const orvendal_platform::Frame_state& frames = backend().frames;
    return {frames.presented_count, frames.skipped_count, sdl_state().stats.glyphs_rasterised};
}

void capture_presented_frames(bool enabled) {
    sdl_state().stats.capturing = enabled;
}

const Frame_pixels& last_presented_frame() {
    return sdl_state().stats.captured;
}

void invalidate_presented_frame() {
    backend().frames.must_present = true;
}

}  // namespace orvendal_sdl

const orvendal_platform::Backend_functions orvendal_platform::backend_functions{
    orvendal_sdl::present_frame, orvendal_sdl::sleep_until, orvendal_sdl::wait_for_event,
    orvendal_sdl::take_input};
