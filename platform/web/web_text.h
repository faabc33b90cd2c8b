// Texts on the canvas with the embedded DejaVu Sans, for the frames' end and the window's.
#ifndef ORVENDAL_WEB_TEXT_H
#define ORVENDAL_WEB_TEXT_H

#include "draw_record.h"

namespace orvendal_web {

// Draws one TEXT call on the canvas, glyph by glyph.
void draw_text(const orvendal_draw::Draw_call& call);
// Lets the measured advances go (CloseWindow).
void release_text();

}  // namespace orvendal_web

#endif  // ORVENDAL_WEB_TEXT_H
