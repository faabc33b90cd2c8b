// State and helpers shared by the files of our SDL2 back end (not for the game).
#ifndef ORVENDAL_SDL_STATE_H
#define ORVENDAL_SDL_STATE_H

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "raylib.h"
#include "sdl_backend_stats.h"

namespace orvendal_sdl {

struct Font_bytes {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

// The TrueType file assembled into the executable.
Font_bytes embedded_font();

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

bool same_commands(const std::vector<Draw_command>& a, const std::vector<Draw_command>& b);

struct Window_state {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    int width = 0;
    int height = 0;
    int log_level = LOG_INFO;
};

struct Frame_state {
    std::vector<Draw_command> building;
    std::vector<Draw_command> presented;
    bool must_present = true;  // nothing shown yet, or the window lost its contents
    bool capture = false;
    Frame_pixels captured;
    Frame_counts counts;
};

struct Pacing_state {
    std::chrono::steady_clock::duration frame{0};  // zero: no pacing
    std::chrono::steady_clock::time_point deadline{};
    bool started = false;
};

constexpr int KEY_SLOTS = 512;
constexpr int MOUSE_SLOTS = 7;

// What the game sees until the next EndDrawing.
struct Input_state {
    std::array<bool, KEY_SLOTS> keys_pressed{};
    std::array<bool, MOUSE_SLOTS> buttons_pressed{};
    Vector2 mouse{};
    bool close_pending = false;
};

struct Backend {
    Window_state window;
    Frame_state frames;
    Pacing_state pacing;
    Input_state input;
};

Backend& backend();

// raylib's key code for an SDL scancode, KEY_NULL for keys the game cannot name.
int raylib_key_from_scancode(int scancode);

// Reads one code point from text at index and moves index past it; an invalid or
// truncated sequence reads as '?' and moves one byte, as raylib does.
int next_codepoint(const char* text, std::size_t& index);

// Takes in the events that arrived since the last frame (end of EndDrawing).
void take_input_events();
void forget_input();

// Rasterises one TEXT command onto the renderer through the glyph cache.
void draw_text_now(SDL_Renderer* renderer, const Draw_command& command);
// Frees glyph images and fonts (CloseWindow).
void release_text();

// One line on standard error, never standard output.
void report_error(const std::string& message);

}  // namespace orvendal_sdl

#endif  // ORVENDAL_SDL_STATE_H
