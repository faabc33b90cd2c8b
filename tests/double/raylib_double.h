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
// run (see on_exhausted) instead of letting the game wait for ever. The failure comes when
// the game begins its next frame, so that the message can name everything it was waiting
// for in that frame ("keys B C I E", or the name the wait was given).
//
// The double knows raylib, not the game: what the game's waits and the points of its screens
// are called is set from outside (set_wait_names, set_named_points), by tests/game/replays.
//
// EnableEventWaiting and DisableEventWaiting do not change how the script is played: each
// frame records whether waiting was asked for (Frame::event_waiting). A frame that ended with
// waiting asked for, after which the game looks at no input before its next frame or
// CloseWindow, is a misuse (Bad_call): a real window would sleep there until some event came.
//
// WindowShouldClose is true in a frame whose input has the exit key pressed (Escape, unless
// SetExitKey chose another or none). A close request stays pending until the game asks, as
// with our SDL2 back end.
//
// Replays: when the environment variable ORVENDAL_REPLAY names a replay file, InitWindow
// loads its input frames, chance and expected frame texts, in Exit mode. The format is
// described in tests/game/replays/README.md.
#ifndef ORVENDAL_RAYLIB_DOUBLE_H
#define ORVENDAL_RAYLIB_DOUBLE_H

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "draw_record.h"
#include "raylib.h"

namespace test_double {

// The draw record every back end shares (platform/common/draw_record.h): the double logs it.
using Call = orvendal_draw::Call;
using Draw_call = orvendal_draw::Draw_call;

struct Frame {
    std::vector<Draw_call> calls;
    bool event_waiting = false;  // EnableEventWaiting was in force when the frame ended
};

// What the player does in one frame.
struct Input_frame {
    std::vector<int> keys_pressed;  // keys that go down in this frame (held keys are not repeated)
    std::vector<int> keys_held;     // keys that went down earlier and are still held (IsKeyDown)
    bool left_pressed = false;      // left mouse button goes down in this frame
    Vector2 mouse{};                // mouse position in window pixels
    bool close_requested = false;   // the window manager asks the window to close
};

// The scripted chance: outcomes handed out in order by the scripted random draws.
struct Draw {
    enum Kind { SUCCESS, CHOICE } kind = SUCCESS;
    bool success = false;       // for SUCCESS
    int index = 0;              // for CHOICE
    float probability = -1.0f;  // for SUCCESS: the probability the game must ask for; < 0: any
    int size = 0;               // for CHOICE: the number of items the game must pass; 0: any
};

enum class Exhausted { THROW, EXIT };

// The failures below are std::exceptions, so that a test framework that catches one shows its
// message; `what` holds the same message as a string.

// Thrown (in Throw mode) when the game waits for input or chance that the script lacks, or
// when it asks for chance other than the script's next draw. In Exit mode the message goes
// to standard error and the process ends with status 3, after standard output is flushed.
struct Script_exhausted : std::runtime_error {
    explicit Script_exhausted(const std::string& message)
        : std::runtime_error(message), what(message) {}
    std::string what;
};

// Thrown (in Throw mode) when a replay's expectation fails: a frame lacks an expected text,
// or the program ends with input, chance or expected frames of the script left. Exit
// mode: status 4.
struct Replay_mismatch : std::runtime_error {
    explicit Replay_mismatch(const std::string& message)
        : std::runtime_error(message), what(message) {}
    std::string what;
};

// Thrown (in Throw mode) when the game misuses the API, e.g. a frame begun inside a frame
// or a waiting loop that polls input without ever ending a frame. Exit mode: status 3.
struct Bad_call : std::runtime_error {
    explicit Bad_call(const std::string& message) : std::runtime_error(message), what(message) {}
    std::string what;
};

// Thrown by CloseWindow (in Throw mode) once end_run_at_close_window(true) was asked. A combat
// that is asked to close ends the program at once, after closing the window, with exit(),
// which would end a test that runs the game in its own process: this stops the game there
// instead, and at main's own CloseWindow the same way.
struct Window_closed : std::runtime_error {
    explicit Window_closed(const std::string& message)
        : std::runtime_error(message), what(message) {}
    std::string what;
};

// Back to a fresh state: no window, empty logs, empty scripts, default measuring, Throw mode,
// Escape as the exit key, CloseWindow returning.
void reset();

// Input script, consumed one frame per EndDrawing; a new script (or source) is played from
// the next EndDrawing on, even after an earlier one ran out.
void set_script(std::vector<Input_frame> frames);
// Or a generator: fills the next frame and returns false when there is none.
void set_input_source(std::function<bool(Input_frame&)> source);

// Scripted chance for the scripted random draws (tests/double/scripted_random.cpp).
void set_draws(std::vector<Draw> draws);
// A source answers once the queue is empty.
void set_random_source(std::function<bool(float probability)> success,
                       std::function<int(int size)> choice);
// The next outcome, for the scripted random draws; fails the run when there is none.
bool next_success(float probability);
int next_choice(int size);
// Draws not yet handed out.
std::size_t draws_left();

// How a run ends when the script runs out while the game waits.
void on_exhausted(Exhausted mode);

// A name for one of the program's waiting loops, for the failure that ends a wait past the
// script: the keys the loop polls in one frame, in any order, and whether it asks for the left
// button.
struct Wait_name {
    std::vector<int> keys;
    bool mouse = false;
    std::string name;
};

// The waits the double names in its failures; any other wait is told by what it polls ("keys
// A Enter", "left click", "close check"). Kept by reset(): the program's tests set them once.
void set_wait_names(std::vector<Wait_name> names);

// Whether CloseWindow throws Window_closed (in Throw mode); off after reset().
void end_run_at_close_window(bool enabled);

// Input frames not yet handed to the game.
std::size_t input_frames_left();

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

// What the fullscreen branch of the game's screen measuring sees (default: windowed,
// a monitor of 1920 by 1080).
void set_fullscreen(bool fullscreen);
void set_monitor_size(int width, int height);

// What IsWindowReady answers once InitWindow has opened the window (default: true).
void set_window_ready(bool ready);

// The window as the game left it.
bool window_open();
bool window_was_closed();
std::string window_title();
int window_width();
int window_height();
int target_fps();
int trace_log_level();
TraceLogCallback trace_log_callback();  // nullptr until the game sets one

// A replay file, read. Every input frame and draw keeps the line it came from.
struct Expected_text {
    std::size_t frame = 0;  // 1 for the first frame drawn
    std::string text;
    int line = 0;
};

// A setting of the program's that a replay chooses with `set NAME VALUE`.
struct Chosen_setting {
    std::string name;
    std::string value;
};

struct Replay {
    std::vector<Chosen_setting> settings;
    std::vector<Input_frame> frames;
    std::vector<int> frame_lines;
    std::vector<Draw> draws;
    std::vector<int> draw_lines;
    std::vector<Expected_text> expected_texts;
    std::vector<std::string> output;  // the expected lines of standard output, in order
    int exit_status = 0;
    std::string error;  // empty when the text was read whole
    int error_line = 0;
};

Replay parse_replay(const std::string& text);

// A point that a replay's click or move may give by name instead of as X Y.
struct Named_point {
    std::string name;
    Vector2 point{};
};

// Where parse_replay finds the named points, asked when a replay names one. Kept by reset(),
// like the wait names.
void set_named_points(std::function<std::vector<Named_point>()> points);

// A setting of the program's that replays may choose, by its name and values, with the value
// every replay has unless it sets another, and what makes the program start with a value.
// Where parse_replay checks `set` lines and load_replay applies them: every setting is given
// its value when a replay is loaded, before the program looks at it. Kept by reset(), like the
// wait names.
struct Replay_setting {
    std::string name;
    std::vector<std::string> values;
    std::string by_default;
    std::function<void(const std::string& value)> choose;
};
void set_replay_settings(std::vector<Replay_setting> settings);
// Gives every setting the replay's value, or its own by default (load_replay does).
void choose_replay_settings(const Replay& replay);

// Loads a parsed replay: its settings are chosen, its frames and draws become the script, and
// every expected text is checked when its frame has been drawn.
void load_replay(const Replay& replay, const std::string& name);

}  // namespace test_double

#endif  // ORVENDAL_RAYLIB_DOUBLE_H
