// Frames: draw calls are kept while a frame is built and rasterised at its end, unless the
// frame is the very one already on screen; then the frame is paced and input taken in, after
// a sleep until the next event when the game asked for event waiting.
#include "sdl_frames.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <thread>
#include <utility>
#include <vector>

#include "raylib.h"
#include "sdl_backend_stats.h"
#include "sdl_input.h"
#include "sdl_state.h"
#include "sdl_text.h"

namespace orvendal_sdl {

namespace {

using Clock = std::chrono::steady_clock;

// Behind the deadline by more than this, pacing starts afresh instead of catching up.
constexpr int FRAMES_BEFORE_RESYNC = 3;

bool same_command(const Draw_command& a, const Draw_command& b) {
    if (a.kind != b.kind || !ColorIsEqual(a.color, b.color)) {
        return false;
    }
    switch (a.kind) {
        case Command_kind::CLEAR:
            return true;
        case Command_kind::RECTANGLE:
            return a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.width == b.rect.width &&
                   a.rect.height == b.rect.height;
        case Command_kind::TEXT:
            return a.text == b.text && a.position.x == b.position.x &&
                   a.position.y == b.position.y && a.size == b.size && a.spacing == b.spacing;
    }
    return false;
}

bool same_commands(const std::vector<Draw_command>& a, const std::vector<Draw_command>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!same_command(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

// A pixel belongs to a shape when its centre lies inside, left and top edges included.
int first_pixel(float edge) {
    return static_cast<int>(std::ceil(edge - 0.5f));
}

void set_draw_color(SDL_Renderer* renderer, Color color, SDL_BlendMode blend) {
    SDL_SetRenderDrawBlendMode(renderer, blend);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
}

// A translucent rectangle is blended over what lies under it, an opaque one replaces it.
void fill_rectangle(SDL_Renderer* renderer, Rectangle rect, Color color) {
    int x0 = first_pixel(rect.x);
    int y0 = first_pixel(rect.y);
    int x1 = first_pixel(rect.x + rect.width);
    int y1 = first_pixel(rect.y + rect.height);
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    SDL_Rect pixels{x0, y0, x1 - x0, y1 - y0};
    set_draw_color(renderer, color, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderFillRect(renderer, &pixels);
}

void clear(SDL_Renderer* renderer, Color color) {
    set_draw_color(renderer, color, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer);
}

void rasterise_frame(SDL_Renderer* renderer, const std::vector<Draw_command>& commands) {
    for (const Draw_command& command : commands) {
        switch (command.kind) {
            case Command_kind::CLEAR:
                clear(renderer, command.color);
                break;
            case Command_kind::RECTANGLE:
                fill_rectangle(renderer, command.rect, command.color);
                break;
            case Command_kind::TEXT:
                rasterise_text(renderer, command);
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
    SDL_Renderer* renderer = state.window.renderer;
    if (renderer != nullptr) {
        rasterise_frame(renderer, frames.building);
        if (frames.capturing) {
            read_pixels(renderer, frames.captured);
        }
        SDL_RenderPresent(renderer);
    }
    frames.presented.swap(frames.building);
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
    Clock::time_point now = Clock::now();
    if (!pacing.started) {
        pacing.started = true;
        pacing.deadline = now;
    }
    pacing.deadline += pacing.frame;
    if (now - pacing.deadline > FRAMES_BEFORE_RESYNC * pacing.frame) {
        pacing.deadline = now;
        return;
    }
    std::this_thread::sleep_until(pacing.deadline);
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
    pacing.deadline += ((now - pacing.deadline) / pacing.frame + 1) * pacing.frame;
    std::this_thread::sleep_until(pacing.deadline);
}

}  // namespace

void add_to_frame(Draw_command command) {
    backend().frames.building.push_back(std::move(command));
}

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
    orvendal_sdl::backend().frames.building.clear();
}

void EndDrawing(void) {
    orvendal_sdl::Backend& state = orvendal_sdl::backend();
    orvendal_sdl::Frame_state& frames = state.frames;
    if (frames.must_present || !orvendal_sdl::same_commands(frames.building, frames.presented)) {
        orvendal_sdl::present(state);
    } else {
        ++frames.counts.skipped;
    }
    frames.building.clear();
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

void ClearBackground(Color color) {
    orvendal_sdl::Draw_command command;
    command.kind = orvendal_sdl::Command_kind::CLEAR;
    command.color = color;
    orvendal_sdl::add_to_frame(std::move(command));
}

void DrawRectangleRec(Rectangle rec, Color color) {
    orvendal_sdl::Draw_command command;
    command.kind = orvendal_sdl::Command_kind::RECTANGLE;
    command.color = color;
    command.rect = rec;
    orvendal_sdl::add_to_frame(std::move(command));
}

}  // extern "C"
