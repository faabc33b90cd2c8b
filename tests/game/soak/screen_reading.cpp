/*
 * Rebuilds a screen from the flat list of draw calls of one frame, recognising shapes by the
 * order, kind and colour of neighbouring calls. The predicates ending in `_at` check the bounds
 * and tell whether a shape begins at an index; the matching readers index without checking, so
 * they may run only after their predicate said yes. `read_frame` cuts the card off first, then
 * walks the remaining calls forward with one index. `is_controls_screen` needs that reading for
 * its card index, and works backward from the end instead.
 */
#include "screen_reading.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

#include "ui_elements.h"

namespace soak {

namespace {

using test_double::Call;
using test_double::Draw_call;

bool is_rect(const Draw_call& call) {
    return call.kind == Call::RECTANGLE;
}

bool is_text(const Draw_call& call, const Color& color) {
    return call.kind == Call::TEXT && ColorIsEqual(call.color, color);
}

// "12/50": two integers around one slash, nothing else.
bool parse_label(const std::string& label, long& value, long& max_value) {
    const std::size_t slash = label.find('/');
    // Both sides must hold something: `strtol` on an empty string stops at its end and gives 0, so
    // "/50" would otherwise pass as 0/50.
    if (slash == std::string::npos || slash == 0 || slash + 1 == label.size()) {
        return false;
    }
    const std::string first = label.substr(0, slash);
    const std::string second = label.substr(slash + 1);
    char* end = nullptr;
    // `strtol` sets `errno` on overflow but never clears it. One reset serves both numbers, since
    // a failure of the first returns early.
    errno = 0;
    value = std::strtol(first.c_str(), &end, 10);
    if (*end != '\0' || errno != 0) {
        return false;
    }
    // A second slash stops the parse before the end, so "12/50/3" is refused. A refused label may
    // still have written the outputs: "12/x" leaves `value` at 12.
    max_value = std::strtol(second.c_str(), &end, 10);
    return *end == '\0' && errno == 0;
}

// A bar is three calls: the white frame, the fill, the white label.
bool bar_at(const std::vector<Draw_call>& calls, std::size_t i) {
    return i + 2 < calls.size() && is_rect(calls[i]) && ColorIsEqual(calls[i].color, WHITE) &&
           is_rect(calls[i + 1]) && is_text(calls[i + 2], WHITE);
}

Bar_reading read_bar(const std::vector<Draw_call>& calls, std::size_t i) {
    Bar_reading bar;
    bar.fill_color = calls[i + 1].color;
    bar.fill_width = calls[i + 1].rect.width;
    bar.label = calls[i + 2].text;
    bar.label_read = parse_label(bar.label, bar.value, bar.max_value);
    return bar;
}

// A panel is its rectangle followed by its yellow texts, then its bars.
bool panel_at(const std::vector<Draw_call>& calls, std::size_t i) {
    return i + 1 < calls.size() && is_rect(calls[i]) && is_text(calls[i + 1], YELLOW) &&
           (ColorIsEqual(calls[i].color, BLUE) || ColorIsEqual(calls[i].color, PURPLE));
}

// Needs `panel_at` to hold at `i`. Returns the index of the first call after the panel, where the
// caller's walk resumes.
std::size_t read_panel(const std::vector<Draw_call>& calls, std::size_t i, Panel_reading& panel) {
    panel.player = ColorIsEqual(calls[i].color, BLUE);
    panel.rect = calls[i].rect;
    ++i;
    while (i < calls.size() && is_text(calls[i], YELLOW)) {
        panel.texts.push_back(calls[i].text);
        ++i;
    }
    while (bar_at(calls, i)) {
        panel.bars.push_back(read_bar(calls, i));
        i += 3;
    }
    return i;
}

// The focus's outline: four gold rectangles round the button, the top one first.
bool outline_at(const std::vector<Draw_call>& calls, std::size_t i) {
    if (i + 4 > calls.size()) {
        return false;
    }
    for (std::size_t k = i; k < i + 4; ++k) {
        if (!is_rect(calls[k]) || !ColorIsEqual(calls[k].color, GOLD)) {
            return false;
        }
    }
    return true;
}

Focus_reading read_outline(const std::vector<Draw_call>& calls, std::size_t i) {
    // The top strip overhangs the framed rectangle by its thickness on both sides, and the third
    // strip is as high as that rectangle. A top of 208 by 4 at (96, 46) with a third strip 40 high
    // gives 200 by 40 at (100, 50).
    const Rectangle top = calls[i].rect;
    const float thickness = top.height;
    return {true,
            {top.x + thickness, top.y + thickness, top.width - 2 * thickness,
             calls[i + 2].rect.height}};
}

// Where the card begins: its dark box, then its gold border; the end when there is none.
std::size_t card_start(const std::vector<Draw_call>& calls) {
    const Color box = {16, 16, 24, 255};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (is_rect(calls[i]) && ColorIsEqual(calls[i].color, box) && outline_at(calls, i + 1)) {
            return i;
        }
    }
    return calls.size();
}

Card_reading read_card(const std::vector<Draw_call>& calls, std::size_t start) {
    Card_reading card;
    // A start equal to the size means no card, and the loop below then adds nothing.
    card.drawn = start < calls.size();
    for (std::size_t i = start; i < calls.size(); ++i) {
        if (calls[i].kind == Call::TEXT) {
            card.texts.push_back(calls[i].text);
        }
    }
    return card;
}

bool button_at(const std::vector<Draw_call>& calls, std::size_t i) {
    // A panel also begins with a rectangle and a text, so it has to be ruled out here.
    return i + 1 < calls.size() && is_rect(calls[i]) && calls[i + 1].kind == Call::TEXT &&
           !bar_at(calls, i) && !panel_at(calls, i);
}

}  // namespace

Frame_reading read_frame(const test_double::Frame& frame) {
    const std::size_t card = card_start(frame.calls);
    // The card is a suffix of the frame, so indices into this shorter copy match those of
    // `frame.calls`.
    const std::vector<Draw_call> calls(frame.calls.begin(),
                                       frame.calls.begin() + static_cast<std::ptrdiff_t>(card));
    Frame_reading reading;
    reading.card = read_card(frame.calls, card);
    reading.card_start = card;
    std::size_t i = 0;
    if (!calls.empty() && calls[0].kind == Call::CLEAR && ColorIsEqual(calls[0].color, BLACK)) {
        reading.cleared_black_first = true;
        i = 1;
    }
    while (i < calls.size()) {
        if (panel_at(calls, i)) {
            Panel_reading panel;
            i = read_panel(calls, i, panel);
            reading.panels.push_back(panel);
            // The player's panel ends the walk, so later calls go to `after` even where they look
            // like buttons.
            if (panel.player) {
                break;
            }
        } else if (button_at(calls, i)) {
            reading.buttons.push_back({calls[i].rect, calls[i].color, calls[i + 1].text});
            i += 2;
        } else if (!reading.buttons.empty() && !reading.focus.drawn && outline_at(calls, i)) {
            reading.focus = read_outline(calls, i);
            i += 4;
        } else {
            break;
        }
    }
    reading.after.assign(calls.begin() + static_cast<std::ptrdiff_t>(i), calls.end());
    return reading;
}

bool is_combat_screen(const Frame_reading& reading) {
    return !reading.panels.empty();
}

// `card`, `focus` and `screen` are filled in even when the answer is false; the buttons' fields
// only when it is true.
bool is_controls_screen(const test_double::Frame& frame, const Frame_reading& reading,
                        Controls_reading& controls) {
    controls.card = reading.card;
    std::vector<Draw_call> calls(
        frame.calls.begin(), frame.calls.begin() + static_cast<std::ptrdiff_t>(reading.card_start));
    controls.focus = {};
    // The outline has to go before the buttons are counted from the end. The size test keeps the
    // unsigned subtraction from wrapping.
    if (calls.size() >= 4 && outline_at(calls, calls.size() - 4)) {
        controls.focus = read_outline(calls, calls.size() - 4);
        calls.resize(calls.size() - 4);
    }
    controls.screen = {calls, frame.event_waiting};
    const std::size_t n = calls.size();
    const bool titled = std::any_of(calls.begin(), calls.end(), [](const Draw_call& call) {
        return call.kind == Call::TEXT && call.text == "Controls";
    });
    if (!titled || n < 6) {
        return false;
    }
    // With 20 calls the rectangles are at 14, 16 and 18, each followed by its label. Only the
    // label "Back" is fixed; the switches' labels are handed to the caller unchecked.
    for (std::size_t button = n - 6; button < n; button += 2) {
        if (!is_rect(calls[button]) || calls[button + 1].kind != Call::TEXT) {
            return false;
        }
    }
    if (calls[n - 5].text != "Back") {
        return false;
    }
    controls.back = calls[n - 6].rect;
    controls.account_switch = calls[n - 4].rect;
    controls.switch_label = calls[n - 3].text;
    controls.pacing_switch = calls[n - 2].rect;
    controls.pacing_label = calls[n - 1].text;
    return true;
}

// Compares the draw calls only, with exact floats; `event_waiting` is left out. Lists of different
// lengths are unequal.
bool same_frame(const test_double::Frame& a, const test_double::Frame& b) {
    return std::equal(a.calls.begin(), a.calls.end(), b.calls.begin(), b.calls.end(),
                      [](const Draw_call& x, const Draw_call& y) {
                          return x.kind == y.kind && ColorIsEqual(x.color, y.color) &&
                                 x.rect.x == y.rect.x && x.rect.y == y.rect.y &&
                                 x.rect.width == y.rect.width && x.rect.height == y.rect.height &&
                                 x.text == y.text && x.position.x == y.position.x &&
                                 x.position.y == y.position.y && x.size == y.size &&
                                 x.spacing == y.spacing;
                      });
}

// The first statistic in the table whose colour matches wins. An unmatched colour gives "unknown",
// never null.
const char* stat_name(const Color& fill_color) {
    struct Named {
        Stats stat;
        const char* name;
    };
    const Named names[] = {{HEALTH, "health"}, {SHIELD, "shield"}, {SPEED, "speed"},
                           {MANA, "mana"},     {ENERGY, "energy"}, {TAME, "tame"}};
    for (const Named& named : names) {
        if (ColorIsEqual(type_color(named.stat), fill_color)) {
            return named.name;
        }
    }
    return "unknown";
}

}  // namespace soak
