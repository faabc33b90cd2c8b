/*
 * Turns one pass of mouse and keyboard input into a menu choice, while the caller owns the focus
 * index and passes it by reference. A click is looked at first, and a key is taken only when there
 * was none. Whether the focus is drawn is a single flag shared by all menus: moving or pressing by
 * key sets it, and start_menu_focus clears it.
 */
#include "menu_focus.h"

#include "combat.h"
#include "game_voice.h"
#include "raylib.h"
#include "speech.h"

namespace {

// As thick as the mark on the panel of whoever acts in a combat.
const float FOCUS_THICKNESS = 3.0f;

bool& focus_shown() {
    static bool shown = false;
    return shown;
}

// If buttons overlap, the earliest in the list wins.
std::optional<std::size_t> clicked_button(const std::vector<const Button*>& buttons) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (mouse_is_over(*buttons[i])) {
            return i;
        }
    }
    return std::nullopt;
}

// Adding count before subtracting 1 keeps the unsigned index from going below zero: from 0 of 3,
// going back gives (0 + 3 - 1) % 3 = 2. count must not be zero, which take_menu_input ensures by
// returning early on an empty list.
std::size_t moved(std::size_t focus, std::size_t count, int code) {
    if (code == FOCUS_NEXT) {
        return (focus + 1) % count;
    }
    return (focus + count - 1) % count;
}

Menu_choice use_menu_key(const Combat_key& key, const std::vector<const Button*>& buttons,
                         std::size_t& focus) {
    Menu_choice choice;
    switch (key.code) {
        case FOCUS_PREVIOUS:
        case FOCUS_NEXT:
            focus_shown() = true;
            focus = moved(focus, buttons.size(), key.code);
            say(focused_words(buttons, focus));
            break;
        case PRESS_FOCUSED:
            focus_shown() = true;
            choice.pressed = focus;
            break;
        case GO_BACK:
            choice.back = true;
            break;
        default:  // LEAVE_GAME: WindowShouldClose takes it
            break;
    }
    return choice;
}

}  // namespace

Menu_choice take_menu_input(const std::vector<const Button*>& buttons, std::size_t& focus,
                            const std::function<Help()>& where_the_player_is) {
    if (buttons.empty()) {
        return {};
    }
    // An index left over from a longer list falls back to the first button.
    focus = focus < buttons.size() ? focus : 0;
    if (IsMouseButtonPressed(MOUSE_BUTTON_LEFT)) {
        player_acts();
        const std::optional<std::size_t> clicked = clicked_button(buttons);
        focus = clicked.value_or(focus);
        // A click beside the buttons still ends the pass: nothing is pressed and the focus stays
        // put.
        return {clicked, false};
    }
    const Combat_key* menu_key = take_key(menu_keys(), where_the_player_is);
    return menu_key != nullptr ? use_menu_key(*menu_key, buttons, focus) : Menu_choice{};
}

bool focus_is_shown() {
    return focus_shown();
}

void start_menu_focus() {
    focus_shown() = false;
}

void draw_focus(const std::vector<const Button*>& buttons, std::size_t focus) {
    // The bound check matters here because the focus may not have been through take_menu_input
    // yet.
    if (focus_shown() && focus < buttons.size()) {
        draw_outline(buttons[focus]->rect, FOCUS_THICKNESS, GOLD);
    }
}

std::vector<std::string> button_labels(const std::vector<const Button*>& buttons) {
    std::vector<std::string> labels;
    labels.reserve(buttons.size());
    for (const Button* button : buttons) {
        labels.push_back(button->text.text);
    }
    return labels;
}

std::string focused_words(const std::vector<const Button*>& buttons, std::size_t focus) {
    return focus < buttons.size() ? focus_words(buttons[focus]->text.text, focus, buttons.size())
                                  : std::string();
}
