// Input of our SDL2 back end, fed with SDL events pushed into its queue (the dummy video
// driver delivers none of its own): key codes, quick taps, repeats, clicks, close requests.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "offscreen_window.h"
#include "raylib.h"

namespace {

// Each test gets its own window, an emptied event queue and one finished frame, so whatever a test
// pushes first is taken in by its own first next_frame and by no earlier one.
class OffscreenInput : public ::testing::Test {
protected:
    void SetUp() override {
        window_tests::open_offscreen_window();
        // Opening a window can itself queue events, such as focus changes; left in place, they
        // would be taken in together with the test's input. The two bounds span every SDL event
        // type.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        next_frame();
    }
    void TearDown() override { CloseWindow(); }

    // One frame of the game: input is taken in at its end.
    static void next_frame() {
        BeginDrawing();
        ClearBackground(BLACK);
        EndDrawing();
    }
};

// SDL_PushEvent wants a pointer to a non-const event, hence the copy. It returns 1 only when the
// event was queued; 0 means a filter dropped it and a negative value is an error. A failed ASSERT
// returns from this function alone, so the calling test still runs on.
void push(const SDL_Event& event) {
    SDL_Event copy = event;
    ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
}

// Only the scancode is filled in; the keycode in keysym.sym stays 0, so the back end has to find
// the key from the scancode.
SDL_Event key_event(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    return event;
}

// The event carries its own position, so a click can be placed without a motion event before it.
// The window id stays 0, as in the other helpers.
SDL_Event button_event(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event motion_event(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event window_event(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// Every key code the game or its tests can name, so that one key never reads as another.
const int ALL_KEYS[] = {KEY_A,     KEY_B,          KEY_C,       KEY_E,     KEY_I,        KEY_Z,
                        KEY_ZERO,  KEY_ONE,        KEY_NINE,    KEY_SPACE, KEY_ENTER,    KEY_ESCAPE,
                        KEY_RIGHT, KEY_LEFT,       KEY_DOWN,    KEY_UP,    KEY_KP_0,     KEY_KP_1,
                        KEY_KP_2,  KEY_KP_3,       KEY_KP_4,    KEY_KP_9,  KEY_KP_ENTER, KEY_F1,
                        KEY_F12,   KEY_LEFT_SHIFT, KEY_NUM_LOCK};

// Counts the pressed keys among ALL_KEYS and leaves the last one found in which: with A and Z
// pressed it returns 2 and which is KEY_Z. So which names the key for certain only when the count
// is 1, and with no key pressed it keeps the caller's value.
int keys_pressed_now(int& which) {
    int count = 0;
    for (int key : ALL_KEYS) {
        if (IsKeyPressed(key)) {
            ++count;
            which = key;
        }
    }
    return count;
}

TEST_F(OffscreenInput, ScancodesBecomeRaylibKeyCodes) {
    struct Case {
        SDL_Scancode scancode;
        int key;
    };
    // The expected codes are plain numbers, so a wrong mapping cannot hide behind a constant's
    // name. Each of them must also be in ALL_KEYS, or the count below would be 0.
    const Case cases[] = {
        {SDL_SCANCODE_A, 65},      {SDL_SCANCODE_B, 66},         {SDL_SCANCODE_C, 67},
        {SDL_SCANCODE_E, 69},      {SDL_SCANCODE_I, 73},         {SDL_SCANCODE_Z, 90},
        {SDL_SCANCODE_0, 48},      {SDL_SCANCODE_1, 49},         {SDL_SCANCODE_9, 57},
        {SDL_SCANCODE_SPACE, 32},  {SDL_SCANCODE_RETURN, 257},   {SDL_SCANCODE_ESCAPE, 256},
        {SDL_SCANCODE_RIGHT, 262}, {SDL_SCANCODE_LEFT, 263},     {SDL_SCANCODE_DOWN, 264},
        {SDL_SCANCODE_UP, 265},    {SDL_SCANCODE_KP_0, 320},     {SDL_SCANCODE_KP_1, 321},
        {SDL_SCANCODE_KP_2, 322},  {SDL_SCANCODE_KP_3, 323},     {SDL_SCANCODE_KP_4, 324},
        {SDL_SCANCODE_KP_9, 329},  {SDL_SCANCODE_KP_ENTER, 335}, {SDL_SCANCODE_F1, 290},
        {SDL_SCANCODE_F12, 301},   {SDL_SCANCODE_LSHIFT, 340},   {SDL_SCANCODE_NUMLOCKCLEAR, 282},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        push(key_event(SDL_KEYDOWN, c.scancode));
        next_frame();
        int which = 0;
        EXPECT_EQ(keys_pressed_now(which), 1);
        EXPECT_EQ(which, c.key);
        // Released before the next case, so that each frame with a press holds one key only.
        push(key_event(SDL_KEYUP, c.scancode));
        next_frame();
        EXPECT_EQ(keys_pressed_now(which), 0);
    }
}

TEST_F(OffscreenInput, APressCountsInOneFrameOnly) {
    push(key_event(SDL_KEYDOWN, SDL_SCANCODE_C));
    next_frame();
    EXPECT_TRUE(IsKeyPressed(KEY_C));
    next_frame();  // still held
    EXPECT_FALSE(IsKeyPressed(KEY_C));
}

TEST_F(OffscreenInput, AQuickTapWithinOneFrameIsSeen) {
    // Both events precede the frame, so the key is already up at its end; comparing key states
    // from one frame's end to the next would miss the tap.
    push(key_event(SDL_KEYDOWN, SDL_SCANCODE_KP_1));
    push(key_event(SDL_KEYUP, SDL_SCANCODE_KP_1));
    next_frame();
    EXPECT_TRUE(IsKeyPressed(KEY_KP_1));
}

TEST_F(OffscreenInput, KeyRepeatIsNoPress) {
    push(key_event(SDL_KEYDOWN, SDL_SCANCODE_B));
    next_frame();
    // The key was never released and its real press belonged to the frame before, so only these
    // repeats could make it read as pressed.
    push(key_event(SDL_KEYDOWN, SDL_SCANCODE_B, 1));
    push(key_event(SDL_KEYDOWN, SDL_SCANCODE_B, 1));
    next_frame();
    EXPECT_FALSE(IsKeyPressed(KEY_B));
}

// Every press since the last frame is pressed in the next one, together, whether its key is
// still down or already up again; none of them is pressed in the frame after.
TEST_F(OffscreenInput, PressesArrivingTogetherArePressedTogetherInTheNextFrameOnly) {
    push(key_event(SDL_KEYDOWN, SDL_SCANCODE_DOWN));
    push(key_event(SDL_KEYUP, SDL_SCANCODE_DOWN));
    push(key_event(SDL_KEYDOWN, SDL_SCANCODE_UP));
    push(key_event(SDL_KEYUP, SDL_SCANCODE_UP));
    push(key_event(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    push(button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 600, 300));
    next_frame();
    for (int key : {KEY_DOWN, KEY_UP, KEY_LEFT}) {
        EXPECT_TRUE(IsKeyPressed(key)) << key;
    }
    EXPECT_TRUE(IsMouseButtonPressed(MOUSE_BUTTON_LEFT));
    EXPECT_FALSE(IsKeyPressed(KEY_RIGHT));
    next_frame();
    int which = 0;
    // The message is built only on failure, after the call has filled in which, so it shows the
    // key that was found.
    EXPECT_EQ(keys_pressed_now(which), 0) << "key " << which << " carried over";
    EXPECT_FALSE(IsMouseButtonPressed(MOUSE_BUTTON_LEFT));
}

// A burst of thousands of taps is taken in by one frame, not handed out over a minute: the
// frame after it is quiet, and a key pressed then is pressed in the very next frame.
TEST_F(OffscreenInput, ABurstOfTapsIsTakenInByOneFrame) {
    const SDL_Scancode burst[] = {SDL_SCANCODE_A, SDL_SCANCODE_Z, SDL_SCANCODE_9};
    for (int tap = 0; tap < 5000; ++tap) {
        // Cycles through A, Z and 9: 5000 taps make 1667 of A, 1667 of Z and 1666 of 9, or 10000
        // events, all queued before the frame runs.
        const SDL_Scancode scancode = burst[tap % 3];
        push(key_event(SDL_KEYDOWN, scancode));
        push(key_event(SDL_KEYUP, scancode));
    }
    // Queued last, so it is seen only if the frame empties the whole queue.
    push(button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 600, 300));
    next_frame();
    EXPECT_TRUE(IsKeyPressed(KEY_A));
    EXPECT_TRUE(IsKeyPressed(KEY_Z));
    EXPECT_TRUE(IsKeyPressed(KEY_NINE));
    EXPECT_TRUE(IsMouseButtonPressed(MOUSE_BUTTON_LEFT)) << "the click after the burst is lost";
    next_frame();
    int which = 0;
    EXPECT_EQ(keys_pressed_now(which), 0) << "key " << which << " carried over";
    // B is not in the burst, so a tap left over from it would change the count or the key found.
    push(key_event(SDL_KEYDOWN, SDL_SCANCODE_B));
    next_frame();
    EXPECT_EQ(keys_pressed_now(which), 1);
    EXPECT_EQ(which, KEY_B);
}

TEST_F(OffscreenInput, AClickIsSeenAtWhereItWasPressed) {
    push(motion_event(10, 10));
    push(button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 600, 300));
    push(button_event(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 600, 300));
    // The pointer moves on before the frame ends. The frame of the press must still report 600,
    // 300, and 5, 590 appears one frame later, although nothing more is pushed.
    push(motion_event(5, 590));
    next_frame();
    EXPECT_TRUE(IsMouseButtonPressed(MOUSE_BUTTON_LEFT));
    EXPECT_FLOAT_EQ(GetMousePosition().x, 600.0f);
    EXPECT_FLOAT_EQ(GetMousePosition().y, 300.0f);
    next_frame();
    EXPECT_FALSE(IsMouseButtonPressed(MOUSE_BUTTON_LEFT));
    EXPECT_FLOAT_EQ(GetMousePosition().x, 5.0f);
    EXPECT_FLOAT_EQ(GetMousePosition().y, 590.0f);
}

TEST_F(OffscreenInput, OtherButtonsAreNotTheLeftOne) {
    push(button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 600, 300));
    next_frame();
    EXPECT_FALSE(IsMouseButtonPressed(MOUSE_BUTTON_LEFT));
    EXPECT_TRUE(IsMouseButtonPressed(MOUSE_BUTTON_RIGHT));
    // Codes outside raylib's range must read as not pressed; its mouse buttons run from 0 to 6, so
    // 7 is the first one past the end.
    EXPECT_FALSE(IsMouseButtonPressed(-1));
    EXPECT_FALSE(IsMouseButtonPressed(7));
    EXPECT_FALSE(IsKeyPressed(-1));
    EXPECT_FALSE(IsKeyPressed(100000));
}

TEST_F(OffscreenInput, EscapeAsksToCloseInTheFrameAfterItWentDown) {
    EXPECT_FALSE(WindowShouldClose());
    // No exit key is set here, so this relies on Escape being raylib's default.
    push(key_event(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    push(key_event(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
    next_frame();
    EXPECT_TRUE(WindowShouldClose());
    next_frame();
    EXPECT_FALSE(WindowShouldClose());
}

// SetExitKey chooses the key that asks to close; with KEY_NULL no key does, and Escape is a
// key like any other. A window's close request counts whatever the exit key.
TEST_F(OffscreenInput, TheExitKeyIsTheOneSetExitKeyChose) {
    // The fields pressed and pressed_key are the same key, once as SDL's scancode and once as
    // raylib's code.
    struct Case {
        const char* what;
        int exit_key;
        SDL_Scancode pressed;
        int pressed_key;
        bool closes;
    };
    const Case cases[] = {
        {"no exit key: Escape", KEY_NULL, SDL_SCANCODE_ESCAPE, KEY_ESCAPE, false},
        {"Q as the exit key: Q", KEY_Q, SDL_SCANCODE_Q, KEY_Q, true},
        {"Q as the exit key: Escape", KEY_Q, SDL_SCANCODE_ESCAPE, KEY_ESCAPE, false},
        {"Escape again", KEY_ESCAPE, SDL_SCANCODE_ESCAPE, KEY_ESCAPE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetExitKey(c.exit_key);
        push(key_event(SDL_KEYDOWN, c.pressed));
        push(key_event(SDL_KEYUP, c.pressed));
        next_frame();
        // Asked before the window event is pushed, so a true answer here can come only from the
        // key.
        EXPECT_EQ(WindowShouldClose(), c.closes);
        EXPECT_TRUE(IsKeyPressed(c.pressed_key)) << "the game still sees the key";
        push(window_event(SDL_WINDOWEVENT_CLOSE));
        next_frame();
        // This answer also uses up the request, so the next case starts with none pending.
        EXPECT_TRUE(WindowShouldClose());
    }
}

// A close request made while nothing asks is kept until the game asks.
TEST_F(OffscreenInput, ACloseRequestWaitsUntilAskedForAndIsAnsweredOnce) {
    for (Uint32 request : {Uint32{SDL_QUIT}, Uint32{SDL_WINDOWEVENT}}) {
        SCOPED_TRACE(request == SDL_QUIT ? "quit" : "window close");
        // A quit event needs nothing but its type, set on the next line; for the window event that
        // assignment changes nothing.
        SDL_Event event = request == SDL_QUIT ? SDL_Event{} : window_event(SDL_WINDOWEVENT_CLOSE);
        event.type = request;
        push(event);
        for (int frame = 0; frame < 30; ++frame) {
            next_frame();
        }
        EXPECT_TRUE(WindowShouldClose());
        // The first answer used the request up, which also leaves nothing over for the second
        // round of the loop.
        EXPECT_FALSE(WindowShouldClose());
    }
}

TEST_F(OffscreenInput, OtherWindowEventsAreNoCloseRequest) {
    // These have the same event type as a close request and differ only in window.event, so
    // checking the type alone would not be enough.
    push(window_event(SDL_WINDOWEVENT_EXPOSED));
    push(window_event(SDL_WINDOWEVENT_FOCUS_LOST));
    next_frame();
    EXPECT_FALSE(WindowShouldClose());
}

}  // namespace
