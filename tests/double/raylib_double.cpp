// The scripted test double: raylib's window, frame, input, drawing and text functions
// answered from a script, with every frame's draw calls recorded.
#include "raylib_double.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

#include "key_names.h"

namespace test_double {

namespace {

// A waiting loop that polls this often without ending a frame would never see a key.
const std::size_t POLLS_WITHOUT_FRAME_LIMIT = 1000000;

// The status tells a caller how the run ended in Exit mode: 4 for a failed replay expectation, 3
// for a script that ran out and for a misuse of the API.
const int EXIT_SCRIPT = 3;
const int EXIT_MISMATCH = 4;

// Each kind has its own exception in Throw mode; in Exit mode EXHAUSTED and MISUSE share one
// status.
enum class Failure { EXHAUSTED, MISMATCH, MISUSE };

// What the game has asked about since the last EndDrawing. take_next_input empties it, and
// describe_wait turns it into the words of a failure.
struct Polled {
    std::vector<int> keys;  // in the order first polled
    bool mouse = false;
    bool close = false;
};

// Everything that reset() renews by assigning a fresh State, so a new field needs a default here
// that suits the start of a test.
struct State {
    bool window_open = false;
    bool window_closed = false;
    bool window_ready = true;
    std::string title;
    int width = 0;
    int height = 0;
    int fps = 0;
    int log_level = -1;
    TraceLogCallback log_callback = nullptr;
    bool fullscreen = false;
    int monitor_width = 1920;
    int monitor_height = 1080;

    std::vector<Input_frame> script;
    // Index of the script frame the next EndDrawing hands out, and so also the number already
    // handed out.
    std::size_t next_input = 0;
    std::function<bool(Input_frame&)> source;
    // What the game sees now. It starts out empty, which is why nothing is pressed before the
    // first EndDrawing.
    Input_frame input;
    std::size_t ends = 0;  // EndDrawing calls so far
    bool exhausted = false;
    // Latched by a frame with a close request and cleared when WindowShouldClose reports it, so a
    // request outlives the frame it came in.
    bool close_pending = false;
    int exit_key = KEY_ESCAPE;
    bool end_at_close_window = false;
    Polled polled;
    // Set by note_poll and acted on by BeginDrawing, so the failure waits until the game has
    // finished asking.
    bool polled_while_exhausted = false;
    std::size_t polls_this_frame = 0;
    bool event_waiting = false;
    bool slept_unlooked = false;  // the last frame waited for events; no input asked since

    std::deque<Draw> draws;
    // Runs parallel to draws, front for front; empty when the draws came from set_draws rather
    // than a replay.
    std::deque<int> draw_lines;
    std::function<bool(float)> success_source;
    std::function<int(int)> choice_source;

    Exhausted mode = Exhausted::THROW;
    std::function<int(const std::string&, int)> measure;

    std::vector<Frame> frames;
    bool in_frame = false;
    // Goes on counting when old frames are trimmed from the log, so it can be larger than
    // frames.size().
    std::size_t drawn = 0;
    std::size_t limit = 0;
    std::function<void(const Frame&)> observer;

    bool replay_loaded = false;
    std::string replay_name;
    // Source line of each script frame, under the same index as script; filled by load_replay.
    std::vector<int> frame_lines;
    std::deque<Expected_text> expected_texts;
};

State& state() {
    static State instance;
    return instance;
}

// Does not return: it throws in Throw mode and ends the process in Exit mode. _exit also skips the
// atexit handlers, which matters because check_replay_end is itself such a handler and fails
// through here.
[[noreturn]] void fail(Failure failure, const std::string& message) {
    State& s = state();
    if (s.mode == Exhausted::THROW) {
        switch (failure) {
            case Failure::EXHAUSTED:
                throw Script_exhausted(message);
            case Failure::MISMATCH:
                throw Replay_mismatch(message);
            case Failure::MISUSE:
                throw Bad_call(message);
        }
    }
    // _exit flushes no stream buffers, so what the game has printed so far would be lost without
    // these two calls.
    std::cout.flush();
    std::fflush(stdout);
    const std::string prefix = s.replay_name.empty() ? "" : s.replay_name + ": ";
    std::cerr << prefix << message << std::endl;
    _exit(failure == Failure::MISMATCH ? EXIT_MISMATCH : EXIT_SCRIPT);
}

std::string format_number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a two-byte letter
// counts once. Four code points at size 20 measure 4 * 20 / 2 = 40; three at size 11 measure 33 /
// 2, truncated to 16; sizes below 10 count as 10.
int default_measure(const std::string& text, int size) {
    const int code_points = static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
    return code_points * std::max(size, 10) / 2;
}

bool contains(const std::vector<int>& keys, int key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Takes copies because it sorts them. Duplicates count, and note_key_poll records a key once, so a
// wait name that lists a key twice matches no frame.
bool same_keys(std::vector<int> polled, std::vector<int> wait) {
    std::sort(polled.begin(), polled.end());
    std::sort(wait.begin(), wait.end());
    return polled == wait;
}

// Apart from State, which reset() renews: set once for the whole test program.
std::vector<Wait_name>& wait_names() {
    static std::vector<Wait_name> names;
    return names;
}

// Names the wait by what the game polled in one frame.
std::string describe_wait(const Polled& polled) {
    // The first name that fits wins. Whether the game also asked about closing is not compared, so
    // a name fits the loop with or without that check.
    for (const Wait_name& wait : wait_names()) {
        if (wait.mouse == polled.mouse && same_keys(polled.keys, wait.keys)) {
            return wait.name;
        }
    }
    if (polled.keys.empty() && polled.mouse) {
        return "left click";
    }
    if (polled.keys.empty() && polled.close) {
        return "close check";
    }
    // Polling B, then Enter, the mouse and the close request gives "keys B Enter, left click,
    // close".
    std::string description = "keys";
    for (int key : polled.keys) {
        description += " " + key_name(key);
    }
    if (polled.mouse) {
        description += ", left click";
    }
    if (polled.close) {
        description += ", close";
    }
    return description;
}

std::string script_end_location() {
    const State& s = state();
    if (s.frame_lines.empty()) {
        return "after " + std::to_string(s.next_input) + " input frames";
    }
    // The script has run out by now, so the last line in the list is that of the last input
    // played.
    return "after the input of line " + std::to_string(s.frame_lines.back());
}

void fail_exhausted_wait() {
    const State& s = state();
    fail(Failure::EXHAUSTED, "script exhausted while the game waits for input (" +
                                 describe_wait(s.polled) + ") after frame " +
                                 std::to_string(s.ends) + ", " + script_end_location());
}

// Every input query goes through here: it notes what the game waits for in this frame.
void note_poll() {
    State& s = state();
    // Any input query counts as the look that must follow a frame that waited for events, the
    // close check included.
    s.slept_unlooked = false;
    ++s.polls_this_frame;
    // The count restarts at EndDrawing. Poll number 1000001 fails, and the message subtracts that
    // last one to report 1000000.
    if (s.polls_this_frame > POLLS_WITHOUT_FRAME_LIMIT) {
        fail(Failure::MISUSE, "the game polled input " + std::to_string(s.polls_this_frame - 1) +
                                  " times without ending a frame (" + describe_wait(s.polled) +
                                  "): a waiting loop that draws no frame never sees a key");
    }
    // Noted rather than failed at once: the game may ask about more keys in this frame, and
    // BeginDrawing can then name them together.
    if (s.exhausted) {
        s.polled_while_exhausted = true;
    }
}

// The key is recorded before note_poll runs, so a failure raised there already lists it. Repeated
// polls keep the place of the first one.
void note_key_poll(int key) {
    State& s = state();
    if (!contains(s.polled.keys, key)) {
        s.polled.keys.push_back(key);
    }
    note_poll();
}

// Called by EndDrawing to move to the next input. With a script of two frames, the first two calls
// hand them out and the third finds next_input at 2, marks the script exhausted and leaves the
// game with no keys or buttons.
void take_next_input() {
    State& s = state();
    s.polled = Polled{};
    s.polls_this_frame = 0;
    const Vector2 mouse = s.input.mouse;
    Input_frame next;
    bool available = false;
    // Once exhausted, a source is not asked again until set_script or set_input_source clears the
    // flag.
    if (!s.exhausted) {
        if (s.source) {
            available = s.source(next);
        } else if (s.next_input < s.script.size()) {
            next = s.script[s.next_input++];
            available = true;
        }
    }
    if (!available) {
        s.exhausted = true;
        // A source may have filled part of the frame before returning false, so it is discarded.
        // The mouse stays where it was instead of jumping to the origin.
        next = Input_frame{};
        next.mouse = mouse;
    }
    s.input = next;
    // Set but not cleared here, so a later frame without a request does not drop one the game has
    // yet to see.
    if (s.input.close_requested) {
        s.close_pending = true;
    }
}

std::string quoted_texts(const Frame& frame) {
    std::string texts;
    for (const Draw_call& call : frame.calls) {
        if (call.kind == Call::TEXT) {
            texts += " \"" + call.text + "\"";
        }
    }
    return texts.empty() ? " none" : texts;
}

// The whole text of one draw call must be equal; a part of a longer text does not count.
bool frame_has_text(const Frame& frame, const std::string& text) {
    return std::any_of(frame.calls.begin(), frame.calls.end(), [&text](const Draw_call& call) {
        return call.kind == Call::TEXT && call.text == text;
    });
}

// Runs after EndDrawing has raised drawn, so 1 means the first frame. One frame may have several
// expectations, but just the front of the queue is looked at, so the queue must be in ascending
// order of frame.
void check_expected_texts(const Frame& frame) {
    State& s = state();
    while (!s.expected_texts.empty() && s.expected_texts.front().frame == s.drawn) {
        // A copy, since the pop that follows destroys the front element and the message still
        // needs it.
        const Expected_text expected = s.expected_texts.front();
        s.expected_texts.pop_front();
        if (!frame_has_text(frame, expected.text)) {
            fail(Failure::MISMATCH, "line " + std::to_string(expected.line) + ": frame " +
                                        std::to_string(expected.frame) + " has no text \"" +
                                        expected.text + "\"; its texts:" + quoted_texts(frame));
        }
    }
}

// Before the next frame or the window's closing: a frame that waited for events must be
// followed by a look at the input, or the game slept for nothing it would notice.
void check_waited_frame_looked_at(const std::string& next) {
    const State& s = state();
    if (s.slept_unlooked) {
        fail(Failure::MISUSE, "frame " + std::to_string(s.drawn) +
                                  " waited for an event, then the game looked at no input before " +
                                  next + ": a real window would sleep there until some event came");
    }
}

// Removes the draw together with its line, so a caller that wants to name the draw in a message
// must call draw_location first.
Draw take_draw(const char* asked) {
    State& s = state();
    if (s.draws.empty()) {
        fail(Failure::EXHAUSTED, std::string("script exhausted: the game asks ") + asked +
                                     " and the script has no draw left");
    }
    Draw draw = s.draws.front();
    s.draws.pop_front();
    if (!s.draw_lines.empty()) {
        s.draw_lines.pop_front();
    }
    return draw;
}

std::string draw_location() {
    const State& s = state();
    return s.draw_lines.empty() ? std::string("the script's next draw")
                                : "the draw of line " + std::to_string(s.draw_lines.front());
}

// Compares by absolute difference, so tiny rounding differences between a probability in the
// script and the one the game computes are accepted.
bool close_enough(float a, float b) {
    const float difference = a > b ? a - b : b - a;
    return difference <= 1e-6f;
}

// At the end of a replay: whatever the script still holds was never played.
void check_replay_end() {
    State& s = state();
    if (!s.replay_loaded) {
        return;
    }
    // The leftovers are gathered into one message, so a single run reports unmet texts, unplayed
    // input and unused draws together.
    std::string problems;
    if (!s.expected_texts.empty()) {
        problems += "line " + std::to_string(s.expected_texts.front().line) + ": frame " +
                    std::to_string(s.expected_texts.front().frame) + " was never drawn (" +
                    std::to_string(s.drawn) + " frames drawn). ";
    }
    // next_input is the index of the first unplayed frame: with 10 frames and next_input at 7, it
    // reports 3 frames and the line of frame index 7.
    if (s.next_input < s.script.size()) {
        problems += std::to_string(s.script.size() - s.next_input) +
                    " input frames never played, from line " +
                    std::to_string(s.frame_lines[s.next_input]) + ". ";
    }
    if (!s.draws.empty()) {
        problems += std::to_string(s.draws.size()) + " draws never asked for, from line " +
                    std::to_string(s.draw_lines.front()) + ". ";
    }
    if (!problems.empty()) {
        // Cleared before failing, so another call of this check returns at once.
        s.replay_loaded = false;
        fail(Failure::MISMATCH, "the program ended early: " + problems);
    }
}

// Called by each InitWindow. Once a replay is loaded it returns early, so a window opened again
// neither restarts the script nor registers the exit check twice.
void load_replay_from_environment() {
    const char* path = std::getenv("ORVENDAL_REPLAY");
    if (path == nullptr || *path == '\0' || state().replay_loaded) {
        return;
    }
    std::ifstream file(path);
    if (!file) {
        std::cerr << path << ": cannot read the replay file" << std::endl;
        // Status 2 keeps an unreadable or malformed replay apart from a run that failed with 3 or
        // 4.
        _exit(2);
    }
    std::ostringstream text;
    text << file.rdbuf();
    const Replay replay = parse_replay(text.str());
    if (!replay.error.empty()) {
        std::cerr << path << ":" << replay.error_line << ": " << replay.error << std::endl;
        _exit(2);
    }
    load_replay(replay, path);
    // Registered after state() has built its static, so at exit the check runs before that State
    // is destroyed.
    std::atexit(check_replay_end);
}

}  // namespace

// The record of draw calls lives outside State and needs its own clearing, or calls left from one
// test would show up in the first frame of the next.
void reset() {
    state() = State{};
    orvendal_draw::recorded_calls().clear();
}

// The source is dropped because take_next_input prefers it to the script. The input the game sees
// at the moment stays until the next EndDrawing.
void set_script(std::vector<Input_frame> frames) {
    State& s = state();
    s.script = std::move(frames);
    s.next_input = 0;
    s.source = nullptr;
    s.exhausted = false;
}

void set_input_source(std::function<bool(Input_frame&)> source) {
    State& s = state();
    s.source = std::move(source);
    s.script.clear();
    s.next_input = 0;
    s.exhausted = false;
}

// Forgets the lines of earlier draws, which would otherwise be paired with the new ones.
// load_replay therefore assigns its lines after this call.
void set_draws(std::vector<Draw> draws) {
    State& s = state();
    s.draws.assign(draws.begin(), draws.end());
    s.draw_lines.clear();
}

void set_random_source(std::function<bool(float probability)> success,
                       std::function<int(int size)> choice) {
    State& s = state();
    s.success_source = std::move(success);
    s.choice_source = std::move(choice);
}

// Scripted draws come first, and the source answers when none is left. A draw of the wrong kind or
// probability fails as EXHAUSTED, so in Exit mode the status is 3.
bool next_success(float probability) {
    State& s = state();
    if (s.draws.empty() && s.success_source) {
        return s.success_source(probability);
    }
    const std::string asked = "random_success(" + format_number(probability) + ")";
    // Read before take_draw, which pops the line; afterwards it would name the following draw.
    const std::string location = s.draws.empty() ? "" : draw_location();
    const Draw draw = take_draw(asked.c_str());
    if (draw.kind != Draw::SUCCESS) {
        fail(Failure::EXHAUSTED, "the game asks " + asked + " but " + location + " is a pick");
    }
    // A negative probability in the script accepts whatever the game asks for.
    if (draw.probability >= 0.0f && !close_enough(draw.probability, probability)) {
        fail(Failure::EXHAUSTED, "the game asks " + asked + " but " + location + " expects " +
                                     format_number(draw.probability));
    }
    return draw.success;
}

// Works as next_success does, for picks: the queue first, then the source, then the checks on
// kind, size and index.
int next_choice(int size) {
    State& s = state();
    if (s.draws.empty() && s.choice_source) {
        return s.choice_source(size);
    }
    const std::string asked = "random_choice of " + std::to_string(size) + " items";
    const std::string location = s.draws.empty() ? "" : draw_location();
    const Draw draw = take_draw(asked.c_str());
    if (draw.kind != Draw::CHOICE) {
        fail(Failure::EXHAUSTED, "the game asks " + asked + " but " + location + " is a roll");
    }
    if (draw.size > 0 && draw.size != size) {
        fail(Failure::EXHAUSTED, "the game asks " + asked + " but " + location + " expects " +
                                     std::to_string(draw.size));
    }
    // For 3 items the indexes 0, 1 and 2 pass. With a size of 0 every index is refused, so a pick
    // from an empty list fails here.
    if (draw.index < 0 || draw.index >= size) {
        fail(Failure::EXHAUSTED, "the game asks " + asked + " but " + location + " picks " +
                                     std::to_string(draw.index));
    }
    return draw.index;
}

std::size_t draws_left() {
    return state().draws.size();
}

void end_run_at_close_window(bool enabled) {
    state().end_at_close_window = enabled;
}

void on_exhausted(Exhausted mode) {
    state().mode = mode;
}

void set_wait_names(std::vector<Wait_name> names) {
    wait_names() = std::move(names);
}

// The min keeps the unsigned subtraction from wrapping below zero. With an input source the script
// is empty and the answer is 0.
std::size_t input_frames_left() {
    const State& s = state();
    return s.script.size() - std::min(s.next_input, s.script.size());
}

void set_measure_text(std::function<int(const std::string& text, int size)> measure) {
    state().measure = std::move(measure);
}

void reset_measure_text() {
    state().measure = nullptr;
}

const std::vector<Frame>& frames() {
    return state().frames;
}

// The reference points into the log, so it should not be kept past the next EndDrawing, which may
// move or erase frames.
const Frame& last_frame() {
    static const Frame no_frame{};  // before the first frame: a frame that drew nothing
    const State& s = state();
    return s.frames.empty() ? no_frame : s.frames.back();
}

std::size_t frames_drawn() {
    return state().drawn;
}

// Trims at once as well as setting the limit: 5 logged frames with a limit of 2 lose the first 3.
// EndDrawing calls it again with the stored limit after each frame it adds.
void set_frame_log_limit(std::size_t limit) {
    State& s = state();
    s.limit = limit;
    if (limit > 0 && s.frames.size() > limit) {
        s.frames.erase(s.frames.begin(),
                       s.frames.begin() + static_cast<std::ptrdiff_t>(s.frames.size() - limit));
    }
}

void set_frame_observer(std::function<void(const Frame&)> observer) {
    state().observer = std::move(observer);
}

void set_fullscreen(bool fullscreen) {
    state().fullscreen = fullscreen;
}

void set_monitor_size(int width, int height) {
    State& s = state();
    s.monitor_width = width;
    s.monitor_height = height;
}

void set_window_ready(bool ready) {
    state().window_ready = ready;
}

bool window_open() {
    return state().window_open;
}

bool window_was_closed() {
    return state().window_closed;
}

std::string window_title() {
    return state().title;
}

int window_width() {
    return state().width;
}

int window_height() {
    return state().height;
}

int target_fps() {
    return state().fps;
}

int trace_log_level() {
    return state().log_level;
}

TraceLogCallback trace_log_callback() {
    return state().log_callback;
}

void load_replay(const Replay& replay, const std::string& name) {
    State& s = state();
    // Settings come first, so the program finds them in place when it goes on after InitWindow.
    choose_replay_settings(replay);
    set_script(replay.frames);
    s.frame_lines = replay.frame_lines;
    set_draws(replay.draws);
    s.draw_lines.assign(replay.draw_lines.begin(), replay.draw_lines.end());
    s.expected_texts.assign(replay.expected_texts.begin(), replay.expected_texts.end());
    // Overrides what on_exhausted chose before, since a replay reports through its exit status and
    // not through exceptions.
    s.mode = Exhausted::EXIT;
    s.replay_name = name;
    s.replay_loaded = true;
    // A replay checks each frame as it is drawn; no test reads the log afterwards.
    set_frame_log_limit(1);
}

}  // namespace test_double

using test_double::Frame;
using test_double::state;

extern "C" {

void InitWindow(int width, int height, const char* title) {
    auto& s = state();
    s.window_open = true;
    s.window_closed = false;
    s.width = width;
    s.height = height;
    // A null title is stored as empty, because building a std::string from a null pointer is
    // undefined.
    s.title = title == nullptr ? "" : title;
    s.exit_key = KEY_ESCAPE;  // as in raylib and our back end, a new window's exit key
    test_double::load_replay_from_environment();
}

// The check on the last frame comes first, so in Throw mode its failure leaves the window marked
// open. The window's state is updated before Window_closed is thrown, so a test that catches it
// sees the window closed.
void CloseWindow(void) {
    auto& s = state();
    test_double::check_waited_frame_looked_at("closing the window");
    s.window_open = false;
    s.window_closed = true;
    if (s.end_at_close_window && s.mode == test_double::Exhausted::THROW) {
        throw test_double::Window_closed("the game closed its window after frame " +
                                         std::to_string(s.drawn));
    }
}

// A close request is reported to the first call that asks and then dropped, while the exit key
// answers true to every call until EndDrawing moves the input on.
bool WindowShouldClose(void) {
    auto& s = state();
    s.polled.close = true;
    test_double::note_poll();
    // KEY_NULL stands for no exit key, so it is ruled out before the pressed keys are searched.
    const bool exit_key =
        s.exit_key != KEY_NULL && test_double::contains(s.input.keys_pressed, s.exit_key);
    const bool close = s.close_pending;
    s.close_pending = false;
    return exit_key || close;
}

void SetExitKey(int key) {
    state().exit_key = key;
}

bool IsWindowReady(void) {
    return state().window_open && state().window_ready;
}

bool IsWindowFullscreen(void) {
    return state().fullscreen;
}

int GetScreenWidth(void) {
    return state().width;
}

int GetScreenHeight(void) {
    return state().height;
}

int GetCurrentMonitor(void) {
    return 0;
}

// The double has a single monitor, number 0; any other number measures 0.
int GetMonitorWidth(int monitor) {
    return monitor == 0 ? state().monitor_width : 0;
}

int GetMonitorHeight(int monitor) {
    return monitor == 0 ? state().monitor_height : 0;
}

void SetTargetFPS(int fps) {
    state().fps = fps;
}

void BeginDrawing(void) {
    auto& s = state();
    // The frame being begun has not been counted, so the one still open is number drawn + 1.
    if (s.in_frame) {
        test_double::fail(test_double::Failure::MISUSE,
                          "BeginDrawing inside frame " + std::to_string(s.drawn + 1) +
                              ": a frame was begun before the last one ended");
    }
    // Fails when the game asked for input after the script ran out. A game that goes on drawing
    // without asking is not stopped. polled still holds that frame's questions, because it is
    // emptied in EndDrawing.
    if (s.polled_while_exhausted) {
        test_double::fail_exhausted_wait();
    }
    test_double::check_waited_frame_looked_at("frame " + std::to_string(s.drawn + 1));
    s.in_frame = true;
}

// The order matters: the frame is counted before its texts are checked, checked and observed
// before it is moved into the log, and the input moves on last, so the observer still runs under
// the input the frame was drawn with.
void EndDrawing(void) {
    auto& s = state();
    s.in_frame = false;
    ++s.drawn;
    Frame frame;
    // Swapping with the new frame's empty list takes the recorded calls and leaves the shared
    // record empty for the next frame.
    frame.calls.swap(orvendal_draw::recorded_calls());
    frame.event_waiting = s.event_waiting;
    test_double::check_expected_texts(frame);
    if (s.observer) {
        s.observer(frame);
    }
    s.frames.push_back(std::move(frame));
    test_double::set_frame_log_limit(s.limit);
    ++s.ends;
    test_double::take_next_input();
    // Set after the frame's own polls, so those do not count: the look at the input has to come
    // between this point and the next BeginDrawing or CloseWindow.
    s.slept_unlooked = s.event_waiting;
}

void EnableEventWaiting(void) {
    state().event_waiting = true;
}

void DisableEventWaiting(void) {
    state().event_waiting = false;
}

// The parameter keeps raylib's name, as declared in raylib.h.
// NOLINTNEXTLINE(readability-identifier-naming)
void SetTraceLogLevel(int logLevel) {
    state().log_level = logLevel;
}

void SetTraceLogCallback(TraceLogCallback callback) {
    state().log_callback = callback;
}

// Asking does not use up the press: each call gives the same answer until the next EndDrawing.
bool IsKeyPressed(int key) {
    test_double::note_key_poll(key);
    return test_double::contains(state().input.keys_pressed, key);
}

// A key that goes down in the frame is down in it too, as in our back ends.
bool IsKeyDown(int key) {
    test_double::note_key_poll(key);
    const test_double::Input_frame& input = state().input;
    return test_double::contains(input.keys_pressed, key) ||
           test_double::contains(input.keys_held, key);
}

// Asking about any button marks the frame as waiting for the mouse, but the script can press just
// the left one, so other buttons answer false.
bool IsMouseButtonPressed(int button) {
    auto& s = state();
    s.polled.mouse = true;
    test_double::note_poll();
    return button == MOUSE_BUTTON_LEFT && s.input.left_pressed;
}

// Reading the position counts as polling the mouse too, so a loop that asks for nothing else is
// described as "left click" unless a wait name fits.
Vector2 GetMousePosition(void) {
    state().polled.mouse = true;
    test_double::note_poll();
    return state().input.mouse;
}

// Fills in the size, glyph count and a nonzero texture id; the glyph and rectangle pointers stay
// null, so nothing may read through them.
Font GetFontDefault(void) {
    Font font{};
    font.baseSize = 10;
    font.glyphCount = 95;
    font.texture.id = 1;
    return font;
}

// The parameter keeps raylib's name, as declared in raylib.h.
// NOLINTNEXTLINE(readability-identifier-naming)
int MeasureText(const char* text, int fontSize) {
    // A null text is measured as an empty one, which is 0 wide by the default measure.
    const std::string characters = text == nullptr ? "" : text;
    const auto& measure = state().measure;
    return measure ? measure(characters, fontSize)
                   : test_double::default_measure(characters, fontSize);
}

}  // extern "C"
