// The scripted test double of the raylib API.
//
// Linked into test executables in place of a real back end: every raylib function the
// game calls is answered here. Each frame (BeginDrawing .. EndDrawing) has its draw calls
// recorded in order, and input is played from a script of frames, so the game's waiting
// loops see exactly what a player would have done.
//
// Frame rule: before the first EndDrawing nothing is pressed; the n-th EndDrawing moves to
// input frame n-1 of the script, which the game then sees until the next EndDrawing.
// When the script is exhausted and the game asks for input again, the double fails the
// run (see on_exhausted) instead of letting the game wait for ever.
#ifndef ORVENDAL_RAYLIB_DOUBLE_H
#define ORVENDAL_RAYLIB_DOUBLE_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "raylib.h"

namespace test_double {

enum class Call { Clear, Rectangle, Text };

struct DrawCall {
    Call kind = Call::Clear;
    Rectangle rect{};     // Rectangle
    Color color{};        // every kind
    std::string text;     // Text
    Vector2 position{};   // Text
    float size = 0.0f;    // Text
    float spacing = 0.0f; // Text
};

struct Frame {
    std::vector<DrawCall> calls;
};

// What the player does in one frame.
struct InputFrame {
    std::vector<int> keys_pressed;  // keys that go down in this frame (held keys are not repeated)
    bool left_pressed = false;      // left mouse button goes down in this frame
    Vector2 mouse{};                // mouse position in window pixels
    bool close_requested = false;   // the window manager asks the window to close
};

// The scripted chance: outcomes handed out in order by the scripted random draws.
struct Draw {
    enum Kind { Success, Choice } kind = Success;
    bool success = false;  // for Success
    int index = 0;         // for Choice
};

enum class Exhausted { Throw, Exit };

// Thrown (in Throw mode) when the game waits for input or chance that the script lacks.
struct ScriptExhausted {
    std::string what;
};

// Back to a fresh state: no window, empty logs, empty scripts, default measuring, Throw mode.
void reset();

// Input script, consumed one frame per EndDrawing.
void set_script(std::vector<InputFrame> frames);
// Or a generator: fills the next frame and returns false when there is none.
void set_input_source(std::function<bool(InputFrame&)> source);

// Scripted chance for the scripted random draws (tests/double/scripted_random.cpp).
void set_draws(std::vector<Draw> draws);
void set_random_source(std::function<bool(float probability)> success,
                       std::function<int(int size)> choice);

// How a run ends when the script runs out while the game waits.
void on_exhausted(Exhausted mode);

// MeasureText: by default the number of UTF-8 code points times max(size, 10) / 2, truncated.
void set_measure_text(std::function<int(const std::string& text, int size)> measure);
void reset_measure_text();

// Frames drawn so far, oldest first (at most the last `limit` when a limit is set).
const std::vector<Frame>& frames();
const Frame& last_frame();
std::size_t frames_drawn();
void set_frame_log_limit(std::size_t limit);  // 0: keep every frame (the default)
// Called after every EndDrawing with the frame just drawn.
void set_frame_observer(std::function<void(const Frame&)> observer);

// The window as the game left it.
bool window_open();
bool window_was_closed();
std::string window_title();
int window_width();
int window_height();
int target_fps();
int trace_log_level();

}  // namespace test_double

#endif  // ORVENDAL_RAYLIB_DOUBLE_H
