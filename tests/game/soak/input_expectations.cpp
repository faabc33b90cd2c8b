// What the program must do with each input of the random player: on the menu and the
// controls screen the next screen, the keyboard's focus, H's card and the end of the program
// follow from the input; in a combat the game decides, but for a close request, which ends the
// program at once. The game's random draws are checked and then answered.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "random_player.h"
#include "raylib.h"
#include "raylib_double.h"
#include "soak_state.h"

namespace soak {

namespace {

const std::size_t INPUT_HISTORY = 20;

bool contains(const std::vector<int>& keys, int key) {
    for (int k : keys) {
        if (k == key) {
            return true;
        }
    }
    return false;
}

bool asks_to_close(const test_double::Input_frame& input) {
    return contains(input.keys_pressed, KEY_ESCAPE) || input.close_requested;
}

bool clicks(const test_double::Input_frame& input, const Rectangle& button) {
    return input.left_pressed && CheckCollisionPointRec(input.mouse, button);
}

bool down(const test_double::Input_frame& input, int key) {
    return contains(input.keys_pressed, key) || contains(input.keys_held, key);
}

// What the menus' keys of the frame do, as their table orders them (Shift+Tab before Tab);
// none: KEY_NULL.
enum class Menu_move { NONE, PREVIOUS, NEXT, PRESS, BACK };

Menu_move menu_move(const test_double::Input_frame& input) {
    const bool shift = down(input, KEY_LEFT_SHIFT) || down(input, KEY_RIGHT_SHIFT);
    const auto pressed = [&input](int key) { return contains(input.keys_pressed, key); };
    if (pressed(KEY_UP)) {
        return Menu_move::PREVIOUS;
    }
    if (pressed(KEY_DOWN)) {
        return Menu_move::NEXT;
    }
    if (pressed(KEY_TAB)) {
        return shift ? Menu_move::PREVIOUS : Menu_move::NEXT;
    }
    if (pressed(KEY_ENTER) || pressed(KEY_KP_ENTER) || pressed(KEY_SPACE)) {
        return Menu_move::PRESS;
    }
    return pressed(KEY_BACKSPACE) ? Menu_move::BACK : Menu_move::NONE;
}

// The first of H, F1 and F2 pressed, or KEY_NULL.
int screen_key(const test_double::Input_frame& input) {
    for (int key : {KEY_H, KEY_F1, KEY_F2}) {
        if (contains(input.keys_pressed, key)) {
            return key;
        }
    }
    return KEY_NULL;
}

void show_card(Menus_state& menus, std::vector<std::string> headings) {
    menus.card = Card::SHOWN;
    menus.card_headings = std::move(headings);
}

// F2: speech turned, and said so on the card; where it stood is known unless F2 came in a
// combat since.
void turn_speech(Menus_state& menus) {
    if (menus.speech_on) {
        menus.speech_on = !*menus.speech_on;
        show_card(menus, {*menus.speech_on ? "Speech on" : "Speech off"});
    } else {
        show_card(menus, {"Speech on", "Speech off"});
    }
}

// What one frame of a menu's input does to its focus and its card; the button it presses, if
// any (count when none). A click comes first and takes the frame; every press taken puts the
// card away; H or F1 shows the help, F2 turns speech and says so; a menu key moves the focus
// round or presses it.
struct Menu_outcome {
    std::size_t pressed;
    bool back = false;
};

Menu_outcome take_menu_input(Soak& soak, const test_double::Input_frame& input, std::size_t& focus,
                             const char* help_heading) {
    Menus_state& menus = soak.menus;
    const std::size_t count = soak.buttons.size();
    if (input.left_pressed) {
        menus.card = Card::NONE;
        for (std::size_t i = 0; i < count; ++i) {
            if (clicks(input, soak.buttons[i])) {
                focus = i;
                return {i};
            }
        }
        return {count};
    }
    const int screen = screen_key(input);
    const Menu_move move = menu_move(input);
    if (screen == KEY_NULL && move == Menu_move::NONE) {
        return {count};
    }
    menus.card = Card::NONE;
    if (screen == KEY_F2) {
        turn_speech(menus);
    } else if (screen != KEY_NULL) {
        show_card(menus, {help_heading});
    }
    soak.totals.cards += screen != KEY_NULL ? 1 : 0;
    switch (move) {
        case Menu_move::PREVIOUS:
        case Menu_move::NEXT:
            menus.focus_shown = true;
            focus = (focus + (move == Menu_move::NEXT ? 1 : count - 1)) % count;
            ++soak.totals.focus_moves;
            return {count};
        case Menu_move::PRESS:
            menus.focus_shown = true;
            ++soak.totals.keyboard_presses;
            return {focus};
        case Menu_move::BACK:
            return {count, true};
        default:
            return {count};
    }
}

void expect_end(Soak& soak, Expected_end end) {
    if (soak.expected_end == Expected_end::NONE) {
        soak.expected_end = end;
    }
}

// What the menu will do with this input: Escape and close requests come first, then the
// button that a click or a key presses.
void expect_from_menu(Soak& soak, const test_double::Input_frame& input) {
    soak.next_screen = Shown::MENU;
    if (asks_to_close(input)) {
        expect_end(soak, Expected_end::NOW);
        return;
    }
    switch (take_menu_input(soak, input, soak.menus.menu_focus, "Main menu").pressed) {
        case 0:
            soak.next_screen = Shown::COMBAT;
            break;
        case 1:
            soak.next_screen = Shown::CONTROLS;
            soak.menus.controls_focus = 0;
            break;
        case 2:
            expect_end(soak, Expected_end::AFTER_ONE_FRAME);
            break;
        default:
            break;
    }
}

// The controls screen: Escape or a close request ends the program once the menu it returns
// to has drawn its frame; "Back", pressed or by Backspace, returns to the menu; a switch turns
// the window's account, or its pacing of enemy turns. Its buttons are in focus order, from left
// to right: the enemy turns' switch, Back, the account's switch.
void expect_from_controls(Soak& soak, const test_double::Input_frame& input) {
    soak.next_screen = Shown::CONTROLS;
    if (asks_to_close(input)) {
        soak.next_screen = Shown::MENU;
        expect_end(soak, Expected_end::AFTER_ONE_FRAME);
        return;
    }
    const Menu_outcome outcome =
        take_menu_input(soak, input, soak.menus.controls_focus,
                        "Options: the keys, your spell book and the switches");
    if (outcome.back || outcome.pressed == 1) {
        soak.next_screen = Shown::MENU;
    } else if (outcome.pressed == 2) {
        soak.account_on = !soak.account_on;
        ++soak.totals.switch_clicks;
    } else if (outcome.pressed == 0) {
        soak.paced = !soak.paced;
        ++soak.totals.pacing_clicks;
    }
}

}  // namespace

test_double::Input_frame input_for_next_frame(Soak& soak) {
    const bool budget_spent = soak.totals.frames >= soak.frame_budget;
    const bool outside_combat = soak.shown == Shown::MENU || soak.shown == Shown::CONTROLS;
    test_double::Input_frame input = budget_spent && outside_combat
                                         ? exit_key_input(soak.player)
                                         : next_input(soak.player, soak.buttons);
    if (soak.shown == Shown::MENU) {
        expect_from_menu(soak, input);
    } else if (soak.shown == Shown::CONTROLS) {
        expect_from_controls(soak, input);
    } else {
        soak.next_screen = Shown::NOTHING;
        // The combat's keys are the game's to decide: the card may come and go, and speech turn.
        soak.menus.card = Card::UNKNOWN;
        if (contains(input.keys_pressed, KEY_F2)) {
            soak.menus.speech_on.reset();
        }
        if (input.close_requested) {
            expect_end(soak, Expected_end::NOW);
        }
    }
    soak.totals.close_requests += input.close_requested ? 1 : 0;
    soak.recent_inputs.emplace_back(soak.totals.frames, input);
    if (soak.recent_inputs.size() > INPUT_HISTORY) {
        soak.recent_inputs.pop_front();
    }
    return input;
}

// ---- chance ----

bool roll(Soak& soak, float probability) {
    if (!(probability >= 0.0f && probability <= 1.0f)) {
        fail("random_success asked with the probability " + std::to_string(probability));
    }
    return random_success(soak.player, probability);
}

int choose(Soak& soak, int size) {
    if (size < 1) {
        fail("random_choice asked among " + std::to_string(size) + " items");
    }
    return random_choice(soak.player, size);
}

}  // namespace soak
