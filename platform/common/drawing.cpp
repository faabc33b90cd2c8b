// raylib's drawing functions, for every back end: each call is recorded as it was made, and
// the back end decides at EndDrawing what to do with the frame's calls.
#include <cstddef>
#include <utility>

#include "draw_record.h"
#include "raylib.h"

namespace orvendal_draw {

namespace {

void record(Draw_call call) {
    recorded_calls().push_back(std::move(call));
}

bool same_rectangle(Rectangle a, Rectangle b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool same_call(const Draw_call& a, const Draw_call& b) {
    if (a.kind != b.kind || !ColorIsEqual(a.color, b.color)) {
        return false;
    }
    switch (a.kind) {
        case Call::CLEAR:
            return true;
        case Call::RECTANGLE:
            return same_rectangle(a.rect, b.rect);
        case Call::TEXT:
            return a.text == b.text && a.position.x == b.position.x &&
                   a.position.y == b.position.y && a.size == b.size && a.spacing == b.spacing;
    }
    return false;
}

}  // namespace

std::vector<Draw_call>& recorded_calls() {
    static std::vector<Draw_call> calls;
    return calls;
}

bool same_calls(const std::vector<Draw_call>& a, const std::vector<Draw_call>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!same_call(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace orvendal_draw

extern "C" {

void ClearBackground(Color color) {
    orvendal_draw::Draw_call call;
    call.kind = orvendal_draw::Call::CLEAR;
    call.color = color;
    orvendal_draw::record(std::move(call));
}

void DrawRectangleRec(Rectangle rec, Color color) {
    orvendal_draw::Draw_call call;
    call.kind = orvendal_draw::Call::RECTANGLE;
    call.rect = rec;
    call.color = color;
    orvendal_draw::record(std::move(call));
}

// The font is not recorded: every back end draws its one font whatever it is given.
// The parameter keeps raylib's name, as declared in raylib.h.
// NOLINTNEXTLINE(readability-identifier-naming)
void DrawTextEx(Font font, const char* text, Vector2 position, float fontSize, float spacing,
                Color tint) {
    (void)font;
    orvendal_draw::Draw_call call;
    call.kind = orvendal_draw::Call::TEXT;
    call.text = text == nullptr ? "" : text;
    call.position = position;
    call.size = fontSize;
    call.spacing = spacing;
    call.color = tint;
    orvendal_draw::record(std::move(call));
}

}  // extern "C"
