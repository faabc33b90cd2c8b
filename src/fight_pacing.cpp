#include "fight_pacing.h"

#include "fight_log.h"
#include "raylib.h"

namespace {

// The key codes raylib names run from the space bar to the keyboard's menu key; the few below
// the space (Android's back and volume keys) come from no keyboard.
const int FIRST_KEY = KEY_SPACE;
const int LAST_KEY = KEY_KB_MENU;

struct Fight_pacing {
    bool paced = true;
    std::optional<bool> chosen_at_start;
};

Fight_pacing& fight_pacing() {
    static Fight_pacing pacing;
    return pacing;
}

}  // namespace

bool ennemy_turns_paced() {
    return fight_pacing().paced;
}

void set_ennemy_turns_paced(bool paced) {
    fight_pacing().paced = paced;
}

void choose_pacing_at_start(std::optional<bool> paced) {
    fight_pacing().chosen_at_start = paced;
}

void start_fight_pacing() {
    Fight_pacing& pacing = fight_pacing();
    pacing.paced = pacing.chosen_at_start.value_or(true);
}

int hold_frames(Hold hold) {
    const bool told = window_tells_the_fight();
    const bool paced = told && ennemy_turns_paced();
    switch (hold) {
        case Hold::BEFORE_ENNEMY_TURN:
            return paced ? ENNEMY_TURN_HOLD_FRAMES : 1;
        case Hold::AFTER_ENNEMY_TURN:
            return paced ? ENNEMY_TURN_HOLD_FRAMES : 0;
        default:  // Hold::COMBAT_RESULT
            return told ? COMBAT_RESULT_HOLD_FRAMES : 0;
    }
}

bool pressed_anything() {
    for (int button = MOUSE_BUTTON_LEFT; button <= MOUSE_BUTTON_BACK; ++button) {
        if (IsMouseButtonPressed(button)) {
            return true;
        }
    }
    for (int key = FIRST_KEY; key <= LAST_KEY; ++key) {
        if (IsKeyPressed(key)) {
            return true;
        }
    }
    return false;
}
