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
    if (slash == std::string::npos || slash == 0 || slash + 1 == label.size()) {
        return false;
    }
    const std::string first = label.substr(0, slash);
    const std::string second = label.substr(slash + 1);
    char* end = nullptr;
    errno = 0;
    value = std::strtol(first.c_str(), &end, 10);
    if (*end != '\0' || errno != 0) {
        return false;
    }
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

bool button_at(const std::vector<Draw_call>& calls, std::size_t i) {
    return i + 1 < calls.size() && is_rect(calls[i]) && calls[i + 1].kind == Call::TEXT &&
           !bar_at(calls, i) && !panel_at(calls, i);
}

}  // namespace

Frame_reading read_frame(const test_double::Frame& frame) {
    const std::vector<Draw_call>& calls = frame.calls;
    Frame_reading reading;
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
            if (panel.player) {
                break;
            }
        } else if (button_at(calls, i)) {
            reading.buttons.push_back({calls[i].rect, calls[i].color, calls[i + 1].text});
            i += 2;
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

bool is_controls_screen(const test_double::Frame& frame, Controls_reading& controls) {
    const std::vector<Draw_call>& calls = frame.calls;
    const std::size_t n = calls.size();
    const bool titled = std::any_of(calls.begin(), calls.end(), [](const Draw_call& call) {
        return call.kind == Call::TEXT && call.text == "Controls";
    });
    if (!titled || n < 6) {
        return false;
    }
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
