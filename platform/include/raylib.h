// Our declarations of the part of raylib 5.5 that Combat Orvendal uses.
//
// Written by us from raylib's documented API: the type layouts, constant values and
// function signatures are raylib 5.5's, so the game sources compile unchanged against
// either this header (our SDL2 back end or the test double answers) or raylib's own.
#ifndef ORVENDAL_RAYLIB_H
#define ORVENDAL_RAYLIB_H

// raylib's names (InitWindow, GlyphInfo, advanceX, fontSize) are its API and stay as raylib
// spells them; the game's naming rules do not apply here.
// NOLINTBEGIN(readability-identifier-naming)

#include <stdarg.h>
#include <stdbool.h>

#ifdef __cplusplus
#define CLITERAL(type) type
#else
#define CLITERAL(type) (type)
#endif

#define RAYLIB_VERSION_MAJOR 5
#define RAYLIB_VERSION_MINOR 5
#define RAYLIB_VERSION "5.5"

typedef struct Vector2 {
    float x;
    float y;
} Vector2;

typedef struct Rectangle {
    float x;
    float y;
    float width;
    float height;
} Rectangle;

typedef struct Color {
    unsigned char r;
    unsigned char g;
    unsigned char b;
    unsigned char a;
} Color;

typedef struct Image {
    void* data;
    int width;
    int height;
    int mipmaps;
    int format;
} Image;

typedef struct Texture {
    unsigned int id;
    int width;
    int height;
    int mipmaps;
    int format;
} Texture;

typedef Texture Texture2D;

typedef struct GlyphInfo {
    int value;
    int offsetX;
    int offsetY;
    int advanceX;
    Image image;
} GlyphInfo;

typedef struct Font {
    int baseSize;
    int glyphCount;
    int glyphPadding;
    Texture2D texture;
    Rectangle* recs;
    GlyphInfo* glyphs;
} Font;

// clang-format off
#define LIGHTGRAY CLITERAL(Color){200, 200, 200, 255}
#define GRAY CLITERAL(Color){130, 130, 130, 255}
#define DARKGRAY CLITERAL(Color){80, 80, 80, 255}
#define YELLOW CLITERAL(Color){253, 249, 0, 255}
#define GOLD CLITERAL(Color){255, 203, 0, 255}
#define ORANGE CLITERAL(Color){255, 161, 0, 255}
#define PINK CLITERAL(Color){255, 109, 194, 255}
#define RED CLITERAL(Color){230, 41, 55, 255}
#define MAROON CLITERAL(Color){190, 33, 55, 255}
#define GREEN CLITERAL(Color){0, 228, 48, 255}
#define LIME CLITERAL(Color){0, 158, 47, 255}
#define DARKGREEN CLITERAL(Color){0, 117, 44, 255}
#define SKYBLUE CLITERAL(Color){102, 191, 255, 255}
#define BLUE CLITERAL(Color){0, 121, 241, 255}
#define DARKBLUE CLITERAL(Color){0, 82, 172, 255}
#define PURPLE CLITERAL(Color){200, 122, 255, 255}
#define VIOLET CLITERAL(Color){135, 60, 190, 255}
#define DARKPURPLE CLITERAL(Color){112, 31, 126, 255}
#define BEIGE CLITERAL(Color){211, 176, 131, 255}
#define BROWN CLITERAL(Color){127, 106, 79, 255}
#define DARKBROWN CLITERAL(Color){76, 63, 47, 255}
#define WHITE CLITERAL(Color){255, 255, 255, 255}
#define BLACK CLITERAL(Color){0, 0, 0, 255}
#define BLANK CLITERAL(Color){0, 0, 0, 0}
#define MAGENTA CLITERAL(Color){255, 0, 255, 255}
#define RAYWHITE CLITERAL(Color){245, 245, 245, 255}
// clang-format on

typedef enum {
    LOG_ALL = 0,
    LOG_TRACE,
    LOG_DEBUG,
    LOG_INFO,
    LOG_WARNING,
    LOG_ERROR,
    LOG_FATAL,
    LOG_NONE
} TraceLogLevel;

typedef enum {
    KEY_NULL = 0,
    KEY_APOSTROPHE = 39,
    KEY_COMMA = 44,
    KEY_MINUS = 45,
    KEY_PERIOD = 46,
    KEY_SLASH = 47,
    KEY_ZERO = 48,
    KEY_ONE = 49,
    KEY_TWO = 50,
    KEY_THREE = 51,
    KEY_FOUR = 52,
    KEY_FIVE = 53,
    KEY_SIX = 54,
    KEY_SEVEN = 55,
    KEY_EIGHT = 56,
    KEY_NINE = 57,
    KEY_SEMICOLON = 59,
    KEY_EQUAL = 61,
    KEY_A = 65,
    KEY_B = 66,
    KEY_C = 67,
    KEY_D = 68,
    KEY_E = 69,
    KEY_F = 70,
    KEY_G = 71,
    KEY_H = 72,
    KEY_I = 73,
    KEY_J = 74,
    KEY_K = 75,
    KEY_L = 76,
    KEY_M = 77,
    KEY_N = 78,
    KEY_O = 79,
    KEY_P = 80,
    KEY_Q = 81,
    KEY_R = 82,
    KEY_S = 83,
    KEY_T = 84,
    KEY_U = 85,
    KEY_V = 86,
    KEY_W = 87,
    KEY_X = 88,
    KEY_Y = 89,
    KEY_Z = 90,
    KEY_LEFT_BRACKET = 91,
    KEY_BACKSLASH = 92,
    KEY_RIGHT_BRACKET = 93,
    KEY_GRAVE = 96,
    KEY_SPACE = 32,
    KEY_ESCAPE = 256,
    KEY_ENTER = 257,
    KEY_TAB = 258,
    KEY_BACKSPACE = 259,
    KEY_INSERT = 260,
    KEY_DELETE = 261,
    KEY_RIGHT = 262,
    KEY_LEFT = 263,
    KEY_DOWN = 264,
    KEY_UP = 265,
    KEY_PAGE_UP = 266,
    KEY_PAGE_DOWN = 267,
    KEY_HOME = 268,
    KEY_END = 269,
    KEY_CAPS_LOCK = 280,
    KEY_SCROLL_LOCK = 281,
    KEY_NUM_LOCK = 282,
    KEY_PRINT_SCREEN = 283,
    KEY_PAUSE = 284,
    KEY_F1 = 290,
    KEY_F2 = 291,
    KEY_F3 = 292,
    KEY_F4 = 293,
    KEY_F5 = 294,
    KEY_F6 = 295,
    KEY_F7 = 296,
    KEY_F8 = 297,
    KEY_F9 = 298,
    KEY_F10 = 299,
    KEY_F11 = 300,
    KEY_F12 = 301,
    KEY_LEFT_SHIFT = 340,
    KEY_LEFT_CONTROL = 341,
    KEY_LEFT_ALT = 342,
    KEY_LEFT_SUPER = 343,
    KEY_RIGHT_SHIFT = 344,
    KEY_RIGHT_CONTROL = 345,
    KEY_RIGHT_ALT = 346,
    KEY_RIGHT_SUPER = 347,
    KEY_KB_MENU = 348,
    KEY_KP_0 = 320,
    KEY_KP_1 = 321,
    KEY_KP_2 = 322,
    KEY_KP_3 = 323,
    KEY_KP_4 = 324,
    KEY_KP_5 = 325,
    KEY_KP_6 = 326,
    KEY_KP_7 = 327,
    KEY_KP_8 = 328,
    KEY_KP_9 = 329,
    KEY_KP_DECIMAL = 330,
    KEY_KP_DIVIDE = 331,
    KEY_KP_MULTIPLY = 332,
    KEY_KP_SUBTRACT = 333,
    KEY_KP_ADD = 334,
    KEY_KP_ENTER = 335,
    KEY_KP_EQUAL = 336,
    KEY_BACK = 4,
    KEY_MENU = 5,
    KEY_VOLUME_UP = 24,
    KEY_VOLUME_DOWN = 25
} KeyboardKey;

typedef enum {
    MOUSE_BUTTON_LEFT = 0,
    MOUSE_BUTTON_RIGHT = 1,
    MOUSE_BUTTON_MIDDLE = 2,
    MOUSE_BUTTON_SIDE = 3,
    MOUSE_BUTTON_EXTRA = 4,
    MOUSE_BUTTON_FORWARD = 5,
    MOUSE_BUTTON_BACK = 6
} MouseButton;

#ifdef __cplusplus
extern "C" {
#endif

// What a back end must do, function by function: porting the game to another library starts
// here. Common to all: nothing is ever written to standard output, which carries the game's
// own lines (messages go to standard error); colours are drawn as their RGBA values.

// Window

// Opens one window of width by height pixels with this title, neither resizable nor
// fullscreen. Without a display to show it on, says so on standard error and ends the program
// with a non-zero status, rather than go on in a window nobody sees.
void InitWindow(int width, int height, const char* title);
// Closes the window and frees what the back end holds; the game calls it once, at the end.
void CloseWindow(void);
// True in a frame where the exit key (Escape) went down since the frame before, or when the
// window manager has asked the window to close (its close button). Such a request is kept
// until the game asks, however many frames later, and is then forgotten.
bool WindowShouldClose(void);
// True when the window fills its monitor; the game's window never does.
bool IsWindowFullscreen(void);
// The window's width in pixels, as InitWindow opened it.
int GetScreenWidth(void);
// The window's height in pixels, as InitWindow opened it.
int GetScreenHeight(void);
// The index of the monitor the window is on: 0 when there is one.
int GetCurrentMonitor(void);
// That monitor's width in pixels; 0 for a monitor that does not exist.
int GetMonitorWidth(int monitor);
// That monitor's height in pixels; 0 for a monitor that does not exist.
int GetMonitorHeight(int monitor);
// After InitWindow: true when the window is open and can be drawn in, false when it failed.
bool IsWindowReady(void);

// Frames and timing

// The frame rate EndDrawing paces to; 0 or less: no pacing.
void SetTargetFPS(int fps);
// Begins a frame: the draw calls up to EndDrawing make it.
void BeginDrawing(void);
// Shows the frame, then waits out the rest of the frame's time by sleeping, not spinning,
// until a deadline that advances by exactly one frame time each frame (so 60 means 60.0
// frames a second), then takes in the input that arrived: what the input functions answer
// changes here and nowhere else.
void EndDrawing(void);
// Fills the whole frame with the colour.
void ClearBackground(Color color);
// From the next EndDrawing on, and until DisableEventWaiting: EndDrawing, once the frame is
// shown and its time waited out, sleeps until at least one input or window event has arrived
// (a key, a mouse button or move, the window exposed, a close request) and then takes in every
// event that arrived, as a polling EndDrawing does. The frame rule of the input functions is
// unchanged. Off until asked for.
void EnableEventWaiting(void);
// From the next EndDrawing on: EndDrawing takes in the events that arrived and returns at
// once, without waiting for one (it still paces frames to SetTargetFPS).
void DisableEventWaiting(void);

// Logging

// Accepted at any level; the back end's own messages, if any, go to standard error.
void SetTraceLogLevel(int logLevel);
// What receives the library's log messages: a level of TraceLogLevel, the message as a
// printf format, and its arguments.
typedef void (*TraceLogCallback)(int logLevel, const char* text, va_list args);
// Hands every later log message at or above the level of SetTraceLogLevel to the callback
// instead of printing it; NULL prints them again. A back end that logs nothing may ignore it.
void SetTraceLogCallback(TraceLogCallback callback);

// Input

// True in the frame after the key went down (raylib's key codes; key repeat ignored). Every
// key that went down since the last frame is pressed in the next one, together, so that the
// order in which the game asks decides among them; nothing carries over into a later frame,
// and a key that went down and up again within one frame still counts as pressed.
bool IsKeyPressed(int key);
// True in a frame in which the key is held down: down when the frame began, or gone down since
// the frame before, even if it came up again within the frame (so that Shift tapped together
// with Tab counts as held with it). Key repeat changes nothing.
bool IsKeyDown(int key);
// The key that makes WindowShouldClose true, Escape until the game says otherwise; KEY_NULL
// means no key closes the window (the close button still does).
void SetExitKey(int key);
// The same rule as IsKeyPressed for a mouse button going down.
bool IsMouseButtonPressed(int button);
// Where the mouse is, in window pixels, as of the last EndDrawing.
Vector2 GetMousePosition(void);

// Shapes and collisions

// Fills the rectangle with the colour, blended over what lies under it when not opaque.
void DrawRectangleRec(Rectangle rec, Color color);
// True when the point lies inside the rectangle, its left and top edges included and its right
// and bottom edges left out.
bool CheckCollisionPointRec(Vector2 point, Rectangle rec);
// True when the two colours have the same four components.
bool ColorIsEqual(Color col1, Color col2);

// Text

// The font every text of the game is drawn in; it belongs to the back end and is never
// unloaded.
Font GetFontDefault(void);
// The width in pixels of the UTF-8 text drawn with DrawTextEx in the default font at this size
// with a spacing of size / 10 whole pixels (a size below 10 counts as 10), the widest line of
// a text of several: a text centred by this width is drawn centred. 0 for an empty text.
int MeasureText(const char* text, int fontSize);
// Draws the UTF-8 text glyph by glyph, its top-left corner at position, fontSize pixels a
// line, spacing pixels between glyphs; a code point the font lacks is drawn as '?'.
void DrawTextEx(Font font, const char* text, Vector2 position, float fontSize, float spacing,
                Color tint);

#ifdef __cplusplus
}
#endif

// NOLINTEND(readability-identifier-naming)

#endif  // ORVENDAL_RAYLIB_H
