/*
 * Makes up a player's input one frame at a time, mixing random keys, clicks and mouse moves with
 * planned key sequences that spell out a whole cast. For each frame next_input first drops keys
 * whose time is up and reports those still down, then adds new presses, the mouse and a rare close
 * request. The keys being held, the rest of the plan and the mouse position stay in Random_player
 * between frames. Every draw, including those of random_success and random_choice, comes from its
 * one generator, so an added, dropped or reordered draw changes all the input that follows for a
 * given seed.
 */
#include "random_player.h"

#include <algorithm>
#include <cstddef>
#include <sstream>

#include "key_names.h"

namespace soak {

namespace {

// How often things happen, per frame or per pick. Chosen so that a combat takes tens to
// hundreds of frames and a run of the program holds a few combats.
const double QUIET_FRAME = 0.45;  // no key goes down
// This share and the next apply only to frames that are not quiet; what is left over, 0.7, is one
// key.
const double TWO_KEYS = 0.2;
const double THREE_KEYS = 0.1;
const double GAME_KEY = 0.4;   // a pick among the keys a wait reacts to, else among all keys
const double QUICK_TAP = 0.4;  // released within its frame, else held for a while
// In frames after the one of the press.
const int LONGEST_HOLD = 45;
// About one click in 25 frames.
const double CLICK = 0.04;
const double AIMED_CLICK = 0.5;  // on one of the menu's buttons, else anywhere
const double MOUSE_MOVE = 0.05;
const double CLOSE_REQUEST = 0.0004;
const double NEW_PLAN = 0.15;         // per frame without a plan
// With the quiet frames taken out this is 0.55 * 0.9, about half of all frames, so a plan of six
// keys takes some twelve frames when none of its keys is already down.
const double FOLLOW_PLAN = 0.9;       // per frame with keys, the first one is the plan's next
const double ENTER_AFTER_CAST = 0.5;  // Enter closes the combination even when not needed
const float MARGIN = 40.0f;           // clicks may land a little outside the window
const float WINDOW_WIDTH = 1200.0f;
const float WINDOW_HEIGHT = 600.0f;

// The probability must lie in 0 to 1. The distribution is built anew for each draw, so no state
// hides outside the player's generator.
bool chance(Random_player& player, double probability) {
    return std::bernoulli_distribution(probability)(player.generator);
}

// Both ends are included, and low must not exceed high. The two overloads are told apart by the
// bounds alone: mixing an int and a float bound would be ambiguous.
int uniform(Random_player& player, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(player.generator);
}

// Unlike the int overload, this one draws from low up to but not including high, apart from
// rounding.
float uniform(Random_player& player, float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(player.generator);
}

// Each item is equally likely, so an item listed twice comes up twice as often. The items must not
// be empty, since the range would then be 0 to -1. The result refers into the vector passed in.
template <typename T>
const T& pick(Random_player& player, const std::vector<T>& items) {
    return items[static_cast<std::size_t>(uniform(player, 0, static_cast<int>(items.size()) - 1))];
}

bool is_held(const Random_player& player, int key) {
    return std::any_of(player.held.begin(), player.held.end(),
                       [key](const Held_key& held) { return held.key == key; });
}

// Runs once per frame, before new keys go down. Removing comes before counting down, so a hold of
// n is reported in exactly n later frames: with a hold of 1, the next frame lowers it to 0 and
// still reports the key, and the frame after that removes it. Counting down first would lose that
// frame and take a tap's 0 to -1, which never matches the test for removal.
void release_keys(Random_player& player) {
    player.held.erase(std::remove_if(player.held.begin(), player.held.end(),
                                     [](const Held_key& held) { return held.frames_left == 0; }),
                      player.held.end());
    for (Held_key& held : player.held) {
        --held.frames_left;
    }
}

int key_count(Random_player& player) {
    if (chance(player, QUIET_FRAME)) {
        return 0;
    }
    const double roll = uniform(player, 0.0f, 1.0f);
    // The shares are stacked on one roll: below 0.1 gives three keys, from 0.1 to 0.3 two, and the
    // rest one. Over all frames that makes about 5.5%, 11% and 38.5%, with 45% quiet.
    if (roll < THREE_KEYS) {
        return 3;
    }
    return roll < THREE_KEYS + TWO_KEYS ? 2 : 1;
}

// The arrows of the built-in spells; Lightning, the best damage for its mana, most often.
std::vector<int> planned_cast(Random_player& player) {
    // Repeated rows act as weights. Of the nine rows, down-up-left-up fills three, so it is picked
    // one time in three; up-down-right fills two, and the other four have one each.
    static const std::vector<std::vector<int>> combinations = {{KEY_UP, KEY_RIGHT, KEY_UP},
                                                               {KEY_UP, KEY_DOWN, KEY_RIGHT},
                                                               {KEY_UP, KEY_UP, KEY_UP},
                                                               {KEY_DOWN, KEY_UP, KEY_LEFT},
                                                               {KEY_DOWN, KEY_UP, KEY_LEFT, KEY_UP},
                                                               {KEY_DOWN, KEY_UP, KEY_LEFT, KEY_UP},
                                                               {KEY_DOWN, KEY_UP, KEY_LEFT, KEY_UP},
                                                               {KEY_UP, KEY_UP, KEY_UP, KEY_UP},
                                                               {KEY_UP, KEY_DOWN, KEY_RIGHT}};
    // A plan is C, three or four arrows, perhaps Enter, then keypad 1, so five to seven keys. The
    // order matters, as next_key takes them from the front.
    std::vector<int> plan = {KEY_C};
    const std::vector<int>& combination = pick(player, combinations);
    plan.insert(plan.end(), combination.begin(), combination.end());
    if (chance(player, ENTER_AFTER_CAST)) {
        plan.push_back(KEY_ENTER);
    }
    plan.push_back(KEY_KP_1);
    return plan;
}

// The plan's next key, or a random one. A planned key is tapped, never held.
int next_key(Random_player& player, bool first, bool& planned) {
    // Only the first pick of a frame may come from the plan, so its keys go down in separate
    // frames and in order. Random keys can still fall between them and spoil the cast.
    planned = first && !player.plan.empty() && chance(player, FOLLOW_PLAN);
    if (planned) {
        // The key leaves the plan here, before it is known whether it can be pressed; press_keys
        // puts it back if not.
        const int key = player.plan.front();
        player.plan.erase(player.plan.begin());
        return key;
    }
    // The second list holds the game keys too, so they come up somewhat more often than GAME_KEY
    // alone suggests.
    return chance(player, GAME_KEY) ? pick(player, game_keys()) : pick(player, all_keys());
}

// Covers keys held from earlier frames as well as those already pressed in this one, so that a key
// can't go down twice without being let go.
bool is_down(const Random_player& player, const test_double::Input_frame& input, int key) {
    return is_held(player, key) || std::find(input.keys_pressed.begin(), input.keys_pressed.end(),
                                             key) != input.keys_pressed.end();
}

// Expects release_keys to have run for this frame. Otherwise a key tapped in the last frame would
// still count as down, and a plan such as up, up, up could not press it in successive frames.
void press_keys(Random_player& player, test_double::Input_frame& input) {
    // A new plan starts only once the old one is used up, so two casts never mix.
    if (player.plan.empty() && chance(player, NEW_PLAN)) {
        player.plan = planned_cast(player);
    }
    const int count = key_count(player);
    for (int i = 0; i < count; ++i) {
        bool planned = false;
        const int key = next_key(player, i == 0, planned);
        // A pick that is already down is dropped and not replaced, so a frame may press fewer keys
        // than count. For a planned key the plan waits, which can take as long as a random hold of
        // that key lasts.
        if (is_down(player, input, key)) {
            if (planned) {
                player.plan.insert(player.plan.begin(), key);  // pressed once it is let go
            }
            continue;
        }
        input.keys_pressed.push_back(key);
        const int hold =
            planned || chance(player, QUICK_TAP) ? 0 : uniform(player, 1, LONGEST_HOLD);
        // Even a tap is entered, with 0 frames left; the next call to release_keys takes it out
        // before it could be reported as held.
        player.held.push_back({key, hold});
    }
}

// The rectangle's width and height must not be negative. The braces fix the order of the draws, x
// before y, which a plain function call would not.
Vector2 point_in(Random_player& player, const Rectangle& rect) {
    return {uniform(player, rect.x, rect.x + rect.width),
            uniform(player, rect.y, rect.y + rect.height)};
}

// With the margin, x runs from -40 to 1240 and y from -40 to 640.
Vector2 point_anywhere(Random_player& player) {
    return {uniform(player, -MARGIN, WINDOW_WIDTH + MARGIN),
            uniform(player, -MARGIN, WINDOW_HEIGHT + MARGIN)};
}

// The first button ("Play") is aimed at three times as often as each of the others.
const Rectangle& aimed_button(Random_player& player, const std::vector<Rectangle>& buttons) {
    // There are two more rolls than buttons, and the rolls 0, 1 and 2 all land on the first. With
    // three buttons the rolls are 0 to 4: 3 gives the second button and 4 the third. The list must
    // not be empty, which use_mouse checks before calling.
    const int roll = uniform(player, 0, static_cast<int>(buttons.size()) + 1);
    return buttons[static_cast<std::size_t>(std::max(0, roll - 2))];
}

// The pointer stays where it is unless this frame clicks or moves it, and a click takes it along
// to the clicked point. A move is tried only when there is no click, so it happens in about 4.8%
// of frames.
void use_mouse(Random_player& player, const std::vector<Rectangle>& buttons,
               test_double::Input_frame& input) {
    if (chance(player, CLICK)) {
        input.left_pressed = true;
        const bool aimed = !buttons.empty() && chance(player, AIMED_CLICK);
        player.mouse =
            aimed ? point_in(player, aimed_button(player, buttons)) : point_anywhere(player);
    } else if (chance(player, MOUSE_MOVE)) {
        player.mouse = point_anywhere(player);
    }
    input.mouse = player.mouse;
}

}  // namespace

// The list is built on the first call and then shared, so the reference stays valid for later
// picks. KEY_NULL is in it and can be reported as pressed like the others.
const std::vector<int>& all_keys() {
    static const std::vector<int> keys = {KEY_NULL,
                                          KEY_APOSTROPHE,
                                          KEY_COMMA,
                                          KEY_MINUS,
                                          KEY_PERIOD,
                                          KEY_SLASH,
                                          KEY_ZERO,
                                          KEY_ONE,
                                          KEY_TWO,
                                          KEY_THREE,
                                          KEY_FOUR,
                                          KEY_FIVE,
                                          KEY_SIX,
                                          KEY_SEVEN,
                                          KEY_EIGHT,
                                          KEY_NINE,
                                          KEY_SEMICOLON,
                                          KEY_EQUAL,
                                          KEY_A,
                                          KEY_B,
                                          KEY_C,
                                          KEY_D,
                                          KEY_E,
                                          KEY_F,
                                          KEY_G,
                                          KEY_H,
                                          KEY_I,
                                          KEY_J,
                                          KEY_K,
                                          KEY_L,
                                          KEY_M,
                                          KEY_N,
                                          KEY_O,
                                          KEY_P,
                                          KEY_Q,
                                          KEY_R,
                                          KEY_S,
                                          KEY_T,
                                          KEY_U,
                                          KEY_V,
                                          KEY_W,
                                          KEY_X,
                                          KEY_Y,
                                          KEY_Z,
                                          KEY_LEFT_BRACKET,
                                          KEY_BACKSLASH,
                                          KEY_RIGHT_BRACKET,
                                          KEY_GRAVE,
                                          KEY_SPACE,
                                          KEY_ESCAPE,
                                          KEY_ENTER,
                                          KEY_TAB,
                                          KEY_BACKSPACE,
                                          KEY_INSERT,
                                          KEY_DELETE,
                                          KEY_RIGHT,
                                          KEY_LEFT,
                                          KEY_DOWN,
                                          KEY_UP,
                                          KEY_PAGE_UP,
                                          KEY_PAGE_DOWN,
                                          KEY_HOME,
                                          KEY_END,
                                          KEY_CAPS_LOCK,
                                          KEY_SCROLL_LOCK,
                                          KEY_NUM_LOCK,
                                          KEY_PRINT_SCREEN,
                                          KEY_PAUSE,
                                          KEY_F1,
                                          KEY_F2,
                                          KEY_F3,
                                          KEY_F4,
                                          KEY_F5,
                                          KEY_F6,
                                          KEY_F7,
                                          KEY_F8,
                                          KEY_F9,
                                          KEY_F10,
                                          KEY_F11,
                                          KEY_F12,
                                          KEY_LEFT_SHIFT,
                                          KEY_LEFT_CONTROL,
                                          KEY_LEFT_ALT,
                                          KEY_LEFT_SUPER,
                                          KEY_RIGHT_SHIFT,
                                          KEY_RIGHT_CONTROL,
                                          KEY_RIGHT_ALT,
                                          KEY_RIGHT_SUPER,
                                          KEY_KB_MENU,
                                          KEY_KP_0,
                                          KEY_KP_1,
                                          KEY_KP_2,
                                          KEY_KP_3,
                                          KEY_KP_4,
                                          KEY_KP_5,
                                          KEY_KP_6,
                                          KEY_KP_7,
                                          KEY_KP_8,
                                          KEY_KP_9,
                                          KEY_KP_DECIMAL,
                                          KEY_KP_DIVIDE,
                                          KEY_KP_MULTIPLY,
                                          KEY_KP_SUBTRACT,
                                          KEY_KP_ADD,
                                          KEY_KP_ENTER,
                                          KEY_KP_EQUAL,
                                          KEY_BACK,
                                          KEY_MENU,
                                          KEY_VOLUME_UP,
                                          KEY_VOLUME_DOWN};
    return keys;
}

// Each key here gets an equal part of GAME_KEY, 0.4 / 18 or about 2% of the random picks, on top
// of its chance through all_keys(). Escape is left out, so it comes up only through the full list.
const std::vector<int>& game_keys() {
    static const std::vector<int> keys = {KEY_B,         KEY_C,    KEY_I,     KEY_E,     KEY_UP,
                                          KEY_DOWN,      KEY_LEFT, KEY_RIGHT, KEY_ENTER, KEY_KP_1,
                                          KEY_KP_2,      KEY_KP_3, KEY_KP_4,  KEY_TAB,   KEY_SPACE,
                                          KEY_BACKSPACE, KEY_H,    KEY_F2};
    return keys;
}

// Equal seeds repeat a run only if the later calls and their arguments are the same too, and only
// with the same standard library, since the distributions' results differ between implementations.
Random_player make_random_player(std::mt19937::result_type seed) {
    Random_player player;
    player.generator.seed(seed);
    return player;
}

// Call once per frame, as each call ages the held keys by one frame. The buttons are used only to
// aim clicks and may be empty, in which case clicks land anywhere.
test_double::Input_frame next_input(Random_player& player, const std::vector<Rectangle>& buttons) {
    test_double::Input_frame input;
    release_keys(player);
    // Done before press_keys, so that a key going down now is listed in keys_pressed alone and
    // joins keys_held from the next frame on, if it is held that long.
    for (const Held_key& held : player.held) {
        input.keys_held.push_back(held.key);  // down since an earlier frame: Shift, say
    }
    press_keys(player, input);
    use_mouse(player, buttons, input);
    // At 0.0004 this comes about once in 2500 frames.
    input.close_requested = chance(player, CLOSE_REQUEST);
    return input;
}

// Makes no draw, so it leaves the random sequence as it was. Escape is not entered as held, and an
// unfinished plan is kept, so a later next_input carries on with it.
test_double::Input_frame exit_key_input(Random_player& player) {
    // Every key is let go first, so that Escape can go down.
    player.held.clear();
    test_double::Input_frame input;
    input.keys_pressed = {KEY_ESCAPE};
    input.mouse = player.mouse;
    return input;
}

// Takes a probability from 0, which never succeeds, to 1, which always does.
bool random_success(Random_player& player, float probability) {
    return chance(player, static_cast<double>(probability));
}

// Gives an index from 0 to size - 1, so size must be at least 1; with 1 the answer is 0.
int random_choice(Random_player& player, int size) {
    return uniform(player, 0, size - 1);
}

// Gives one line such as "keys none, mouse at (600, 300)". Keys held from earlier frames are not
// shown, so one line alone doesn't tell all that is down. Coordinates have the stream's default
// six digits: 812.3456 is written as 812.346, so the text can't restore the exact position.
std::string describe(const test_double::Input_frame& input) {
    std::ostringstream text;
    text << "keys";
    if (input.keys_pressed.empty()) {
        text << " none";
    }
    for (int key : input.keys_pressed) {
        text << " " << test_double::key_name(key);
    }
    text << (input.left_pressed ? ", click at (" : ", mouse at (") << input.mouse.x << ", "
         << input.mouse.y << ")";
    if (input.close_requested) {
        text << ", close request";
    }
    return text.str();
}

}  // namespace soak
