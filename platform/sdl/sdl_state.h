// The state our SDL2 back end keeps between raylib calls: the window, the draw calls of the
// frame being built and of the one on screen, the frame pacing and the input of this frame,
// all in the one record that backend() returns. Not for the game, which sees only raylib.h.
#ifndef ORVENDAL_SDL_STATE_H
#define ORVENDAL_SDL_STATE_H

#include <SDL.h>

#include <array>
#include <bitset>
#include <chrono>
#include <string>
#include <vector>

#include "raylib.h"
#include "sdl_backend_stats.h"
#include "sdl_keys.h"
#include "sdl_x11_keys.h"

namespace orvendal_sdl {

enum class Command_kind : int { CLEAR, RECTANGLE, TEXT };

// One draw call of a frame, kept until the frame ends so that an unchanged frame can be skipped.
struct Draw_command {
    Command_kind kind = Command_kind::CLEAR;
    Color color{};
    Rectangle rect{};      // RECTANGLE
    std::string text;      // TEXT
    Vector2 position{};    // TEXT
    float size = 0.0f;     // TEXT
    float spacing = 0.0f;  // TEXT
};

struct Window_state {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    int width = 0;
    int height = 0;
    int log_level = LOG_INFO;  // kept for SetTraceLogLevel; nothing is logged at any level
    TraceLogCallback log_callback = nullptr;  // kept for SetTraceLogCallback, likewise
};

struct Frame_state {
    std::vector<Draw_command> building;
    std::vector<Draw_command> presented;
    bool must_present = true;  // nothing shown yet, or the window lost its contents
    bool capturing = false;    // every presented frame is copied into captured
    Frame_pixels captured;
    Frame_counts counts;
};

struct Pacing_state {
    std::chrono::steady_clock::duration frame{0};  // zero: no pacing
    std::chrono::steady_clock::time_point deadline{};
    bool started = false;
    bool wait_for_events = false;  // EnableEventWaiting: EndDrawing sleeps until an event
};

// One slot per raylib key code below this: the highest the game can name is KEY_KB_MENU (348).
constexpr int KEY_SLOTS = 512;
constexpr int MOUSE_SLOTS = MOUSE_BUTTON_BACK + 1;

// What the game sees until the next EndDrawing.
struct Input_state {
    std::array<bool, KEY_SLOTS> keys_pressed{};
    std::array<bool, MOUSE_SLOTS> buttons_pressed{};
    Vector2 mouse{};    // where this frame's first click went down, else where the mouse is
    Vector2 pointer{};  // where the mouse is
    bool close_pending = false;
    int exit_key = KEY_ESCAPE;  // KEY_NULL: no key asks to close
    Key_table keys{};           // the raylib key of each scancode on the player's layout
    // X key codes down when the window last got the focus and not come up since: the X
    // server's repeats of them are not presses, though SDL sends them as such.
    std::bitset<X_KEYCODES> held_from_before_focus;
    bool next_key_down_held_from_before = false;  // the X press just read was one of those
};

struct Backend {
    Window_state window;
    Frame_state frames;
    Pacing_state pacing;
    Input_state input;
};

Backend& backend();

// One line on standard error, never standard output, which belongs to the game's messages.
void report_error(const std::string& message);

}  // namespace orvendal_sdl

#endif  // ORVENDAL_SDL_STATE_H
