// Reads the menu and the combat screen back from a frame of the double's draw log.
#ifndef ORVENDAL_SOAK_SCREEN_READING_H
#define ORVENDAL_SOAK_SCREEN_READING_H

#include <cstddef>
#include <string>
#include <vector>

#include "raylib.h"
#include "raylib_double.h"

namespace soak {

struct Button_reading {
    Rectangle rect{};
    Color color{};
    std::string label;
};

// A stat bar: its frame (white), its fill in the statistic's colour, its "value/max" label.
struct Bar_reading {
    Color fill_color{};
    float fill_width = 0.0f;
    std::string label;
    bool label_read = false;  // the label is two integers around a slash
    long value = 0;
    long max_value = 0;
};

struct Panel_reading {
    bool player = false;  // a blue player panel, else a purple enemy panel
    Rectangle rect{};
    std::vector<std::string> texts;  // the panel's own texts (name, xp, class), in order
    std::vector<Bar_reading> bars;
};

// The keyboard's focus: the rectangle that a gold outline frames.
struct Focus_reading {
    bool drawn = false;
    Rectangle framed{};
};

// The card of H's help over a screen, drawn last: its heading, then its rows.
struct Card_reading {
    bool drawn = false;
    std::vector<std::string> texts;
};

struct Frame_reading {
    bool cleared_black_first = false;
    std::vector<Button_reading> buttons;  // rectangles followed by a text, outside any panel
    Focus_reading focus;                  // the menu's, after its buttons
    Card_reading card;                    // left out of `after`
    std::size_t card_start = 0;           // the index of the card's first call, else the end
    std::vector<Panel_reading> panels;    // in drawing order, up to the player's
    // What follows the screen's own buttons and panels, from the first call that is neither a
    // button nor a panel, or from the end of the player's panel: the window's account of the
    // fight when it is on, else nothing.
    std::vector<test_double::Draw_call> after;
};

Frame_reading read_frame(const test_double::Frame& frame);

bool is_combat_screen(const Frame_reading& reading);

// The controls screen behind "Options": its title "Controls", then its three buttons drawn
// last, "Back", the switch of the window's account and that of its enemy turns, whose
// rectangles and labels are given, then the focus's outline and the card, when there are.
struct Controls_reading {
    Rectangle back{};
    Rectangle account_switch{};
    std::string switch_label;
    Rectangle pacing_switch{};
    std::string pacing_label;
    Focus_reading focus;
    Card_reading card;
    test_double::Frame screen;  // the frame without the focus's outline and the card
};
// With the frame's reading, for its card.
bool is_controls_screen(const test_double::Frame& frame, const Frame_reading& reading,
                        Controls_reading& controls);

// The same calls with the same arguments, in the same order.
bool same_frame(const test_double::Frame& a, const test_double::Frame& b);

const char* stat_name(const Color& fill_color);

}  // namespace soak

#endif  // ORVENDAL_SOAK_SCREEN_READING_H
