// The canvas operations of web_canvas.js, as the back end's C++ calls them.
#ifndef ORVENDAL_WEB_CANVAS_H
#define ORVENDAL_WEB_CANVAS_H

#include "raylib.h"

namespace orvendal_web {

enum class Canvas_opened { NO_CANVAS = 0, READY = 1, WITHOUT_FONT = 2 };

// Gives the page's canvas the game's size and loads the font; the game waits until both are
// done. The page shows the canvas at the size it chooses, drawn in the screen's own pixels.
Canvas_opened open_canvas(int width, int height);
// Where a point of the canvas as the page shows it (CSS pixels from its top left corner) is
// in the game's pixels.
Vector2 game_point(double page_x, double page_y);
// Blanks the canvas and lets the glyph measures go.
void close_canvas();

void clear_canvas(Color color);
void fill_canvas_rectangle(int x, int y, int width, int height, Color color);
// One glyph at a size in pixels, its line's top and its pen at whole pixels.
void fill_canvas_glyph(int codepoint, int x, int top, double size, Color color);
// Whole pixels of advance of a glyph at a size.
int canvas_glyph_advance(int codepoint, double size);
// Sleeps, the page running meanwhile, until wake_from_event_wait is called.
void wait_for_page_event();
// Ends that sleep, if the game is in it.
void wake_from_event_wait();
// After a frame's drawing: that frame is the one the canvas shows, and draws again at a new
// size.
void end_canvas_frame();
// Tells the page how many frames were drawn and how many left as they were.
void count_canvas_frames(long long presented, long long skipped);
void set_page_title(const char* title);
// The screen the page is shown on, in CSS pixels.
int page_screen_width();
int page_screen_height();
bool canvas_fullscreen();

}  // namespace orvendal_web

#endif  // ORVENDAL_WEB_CANVAS_H
