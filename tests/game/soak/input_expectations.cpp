// What the program must do with each input of the random player: on the menu and the
// controls screen the next screen and the end of the program follow from the input; in a
// combat the game decides, but for a close request, which ends the program at once. The
// game's random draws are checked and then answered.
#include <cstddef>
#include <string>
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

void expect_end(Soak& soak, Expected_end end) {
    if (soak.expected_end == Expected_end::NONE) {
        soak.expected_end = end;
    }
}

// What the menu will do with this input: Escape and close requests come first, then the
// button under a click.
void expect_from_menu(Soak& soak, const test_double::Input_frame& input) {
    soak.next_screen = Shown::MENU;
    if (asks_to_close(input)) {
        expect_end(soak, Expected_end::NOW);
    } else if (clicks(input, soak.buttons[0])) {
        soak.next_screen = Shown::COMBAT;
    } else if (clicks(input, soak.buttons[1])) {
        soak.next_screen = Shown::CONTROLS;
    } else if (clicks(input, soak.buttons[2])) {
        expect_end(soak, Expected_end::AFTER_ONE_FRAME);
    }
}

// The controls screen: Escape or a close request ends the program once the menu it returns
// to has drawn its frame; "Back" returns to the menu; a switch turns the window's account, or
// its pacing of enemy turns.
void expect_from_controls(Soak& soak, const test_double::Input_frame& input) {
    soak.next_screen = Shown::CONTROLS;
    if (asks_to_close(input)) {
        soak.next_screen = Shown::MENU;
        expect_end(soak, Expected_end::AFTER_ONE_FRAME);
    } else if (clicks(input, soak.buttons[0])) {
        soak.next_screen = Shown::MENU;
    } else if (clicks(input, soak.buttons[1])) {
        soak.account_on = !soak.account_on;
        ++soak.totals.switch_clicks;
    } else if (clicks(input, soak.buttons[2])) {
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
