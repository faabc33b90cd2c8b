#include "combat.h"

#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "combat_interface.h"
#include "fight_account.h"
#include "fight_log.h"
#include "fight_pacing.h"
#include "fight_record.h"
#include "frame.h"
#include "game_voice.h"
#include "help_words.h"
#include "host_keys.h"
#include "interfaces.h"
#include "raylib.h"
#include "speech.h"
#include "ui_elements.h"
#include "utilities.h"

namespace {

const int BUTTON_BOOK_SPELL = KEY_B;
const int BUTTON_CAST_SPELL = KEY_C;
const int BUTTON_INVENTORY = KEY_I;
const int BUTTON_ESCAPE = KEY_E;
const int BUTTON_UP = KEY_UP;
const int BUTTON_DOWN = KEY_DOWN;
const int BUTTON_RIGHT = KEY_RIGHT;
const int BUTTON_LEFT = KEY_LEFT;
const int BUTTON_CONFIRM_SPELL = KEY_ENTER;
const int BUTTON_FIRST_ENNEMI = KEY_KP_1;
const int BUTTON_SECOND_ENNEMI = KEY_KP_2;
const int BUTTON_THIRD_ENNEMI = KEY_KP_3;
const int BUTTON_FOURTH_ENNEMI = KEY_KP_4;

// What one frame of the combat screen is drawn from.
struct Combat_view {
    Player& player;
    Player_stats& player_stats;
    std::vector<Ennemy>& ennemies;
    std::vector<Ennemy_stats>& ennemies_stats;
};

bool is_dead(const Ennemy& ennemy) {
    return ennemy.health == 0;
}

// Asked after every frame the combat waits on. A combat cannot be left halfway to go back to
// the menu, so a close request (the window's close button) closes the window and ends the
// program with status 0 at once, as after "Quit". Escape is not the exit key during a combat
// (see combat), so only the close button comes this way.
void end_game_on_close_request() {
    if (WindowShouldClose()) {
        CloseWindow();
        std::exit(EXIT_SUCCESS);
    }
}

// One frame of the combat screen with the prompt, then the game's end on a close request.
void show_combat_frame(const Combat_view& view, const Frame_prompt& prompt) {
    wait_in_next_frame(prompt);
    display_combat_interface(view.player, view.player_stats, view.ennemies, view.ennemies_stats);
    end_game_on_close_request();
}

// Draws one frame of the combat screen that waits for the prompt, ends the game on a close
// request, and returns the first key of the table that was pressed in it, or nullptr when none
// was. The frame is shown, then the game sleeps until the player's next event. A key of every
// screen (help, speech) pressed in the frame is used there and goes no further.
const Combat_key* pressed_in_next_frame(const Combat_view& view, const Frame_prompt& prompt,
                                        const std::vector<Combat_key>& keys) {
    show_combat_frame(view, prompt);
    return take_key(keys, [&] { return combat_help(prompt, view.player, view.ennemies); });
}

void say_each(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        say(text);
    }
}

// The result's card in words, after the fight's last lines: "Victory. Turns: 5 ...".
void say_result() {
    const std::vector<std::string> result = result_words();
    if (!result.empty()) {
        say(spoken_help({
            result.front(), {result.begin() + 1, result.end()}
        }));
    }
}

// Draws the combat screen for the frames of the hold at most (fight_pacing.h), each frame
// ended by the close check; a key or a click ends the hold at its frame, and first silences
// what was still to be said, as any press the game takes; a key of every screen is used there
// too. The rules' one frame before an enemy's turn is a hold of one frame, which looks at no key.
void hold_combat_screen(const Combat_view& view, const Frame_prompt& prompt, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        show_combat_frame(view, prompt);
        if (frame + 1 < frames && pressed_anything()) {
            player_acts();
            if (const Combat_key* screen_key = first_key_pressed(screen_keys())) {
                use_screen_key(*screen_key, combat_help(prompt, view.player, view.ennemies));
            }
            return;
        }
    }
}

std::size_t dead_before(const std::vector<Ennemy>& ennemies, std::size_t index) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < index; ++i) {
        count += is_dead(ennemies[i]) ? 1 : 0;
    }
    return count;
}

// Says whether the escape worked; a successful one ends the combat.
void attempt_escape(const Player& player, std::vector<Ennemy>& ennemies, bool& in_combat) {
    if (escape(player, ennemies)) {
        std::cout << "Escape succesfully" << std::endl;
        in_combat = false;
    } else {
        std::cout << "Escape not succesfully" << std::endl;
    }
}

void player_step(Player& player, Player_stats& player_stats, std::vector<Ennemy>& ennemies,
                 std::vector<Ennemy_stats>& ennemies_stats, bool& in_combat) {
    inc_speed(player, -1);
    if (player.speed != 0) {
        return;
    }
    const Fight_snapshot before = snapshot_of(player, ennemies);
    player_turn(player, player_stats, ennemies, ennemies_stats, in_combat);
    record_action(Actor::PLAYER, before, player, ennemies, ennemies_stats);
    check_deads(player, ennemies, ennemies_stats, in_combat);
    init_speed(player);
}

// Runs the turn of the enemy at index and returns the index of the next enemy to visit,
// following the acting enemy even when the death check removes enemies from the list.
std::size_t run_ennemy_turn(Player& player, Player_stats& player_stats,
                            std::vector<Ennemy>& ennemies,
                            std::vector<Ennemy_stats>& ennemies_stats, std::size_t index,
                            bool& in_combat) {
    // The enemy acts without the player: these frames do not sleep until an event.
    const Combat_view view{player, player_stats, ennemies, ennemies_stats};
    hold_combat_screen(view, {Frame_wait::ENNEMY_TURN, {}, index},
                       hold_frames(Hold::BEFORE_ENNEMY_TURN));
    const Fight_snapshot before = snapshot_of(player, ennemies);
    ennemy_turn(player, ennemies[index]);
    record_action(Actor::ENNEMY, before, player, ennemies, ennemies_stats);

    const std::size_t removed_before = dead_before(ennemies, index);
    const bool acting_dies = is_dead(ennemies[index]);
    check_deads(player, ennemies, ennemies_stats, in_combat);

    const std::size_t new_index = index - removed_before;
    if (acting_dies) {
        return new_index;
    }
    // What the spell did, before the next pass; a combat that is over shows its result instead.
    if (in_combat) {
        hold_combat_screen(view, {Frame_wait::ENNEMY_TURN, {}, new_index},
                           hold_frames(Hold::AFTER_ENNEMY_TURN));
    }
    init_speed(ennemies[new_index]);
    return new_index + 1;
}

void ennemies_step(Player& player, Player_stats& player_stats, std::vector<Ennemy>& ennemies,
                   std::vector<Ennemy_stats>& ennemies_stats, bool& in_combat) {
    std::size_t index = 0;
    while (index < ennemies.size()) {
        inc_speed(ennemies[index], -1);
        if (ennemies[index].speed == 0) {
            index =
                run_ennemy_turn(player, player_stats, ennemies, ennemies_stats, index, in_combat);
        } else {
            ++index;
        }
    }
}

}  // namespace

const std::vector<Combat_key>& turn_keys() {
    static const std::vector<Combat_key> keys = {
        {BUTTON_BOOK_SPELL, "B", "print the spell book", 0},
        {BUTTON_CAST_SPELL, "C", "cast a spell",         0},
        {BUTTON_INVENTORY,  "I", "pass the turn",        0},
        {BUTTON_ESCAPE,     "E", "try to escape",        0}
    };
    return keys;
}

const std::vector<Combat_key>& casting_keys() {
    static const std::vector<Combat_key> keys = {
        {BUTTON_UP,            "Up",           "type Up",                                 UP       },
        {BUTTON_DOWN,          "Down",         "type Down",                               DOWN     },
        {BUTTON_RIGHT,         "Right",        "type Right",                              RIGHT    },
        {BUTTON_LEFT,          "Left",         "type Left",                               LEFT     },
        {BUTTON_CONFIRM_SPELL, "Enter",        "finish a spell that begins a longer one", END_SPELL},
        {KEY_KP_ENTER,         "Keypad Enter", "finish a spell, as Enter does",           END_SPELL}
    };
    return keys;
}

const std::vector<Combat_key>& target_keys() {
    static const std::vector<Combat_key> keys = {
        {BUTTON_FIRST_ENNEMI,  "Keypad 1", "choose the first enemy",  1},
        {BUTTON_SECOND_ENNEMI, "Keypad 2", "choose the second enemy", 2},
        {BUTTON_THIRD_ENNEMI,  "Keypad 3", "choose the third enemy",  3},
        {BUTTON_FOURTH_ENNEMI, "Keypad 4", "choose the fourth enemy", 4},
        {KEY_ONE,              "1",        "choose the first enemy",  1},
        {KEY_TWO,              "2",        "choose the second enemy", 2},
        {KEY_THREE,            "3",        "choose the third enemy",  3},
        {KEY_FOUR,             "4",        "choose the fourth enemy", 4}
    };
    return keys;
}

namespace {

// The keys of the table that the system leaves to the game.
std::vector<Combat_key> left_to_the_game(const std::vector<Combat_key>& keys) {
    std::vector<Combat_key> left;
    for (const Combat_key& key : keys) {
        if (!host_keeps_key(key.key)) {
            left.push_back(key);
        }
    }
    return left;
}

bool shift_is_held() {
    return IsKeyDown(KEY_LEFT_SHIFT) || IsKeyDown(KEY_RIGHT_SHIFT);
}

}  // namespace

// Shift+Tab comes before Tab, which then needs no rule of its own.
const std::vector<Combat_key>& menu_keys() {
    static const std::vector<Combat_key> keys = left_to_the_game({
        {KEY_UP,        "Up",           "move to the previous button",       FOCUS_PREVIOUS, false},
        {KEY_DOWN,      "Down",         "move to the next button",           FOCUS_NEXT,     false},
        {KEY_TAB,       "Shift+Tab",    "move to the previous button",       FOCUS_PREVIOUS, true },
        {KEY_TAB,       "Tab",          "move to the next button",           FOCUS_NEXT,     false},
        {KEY_ENTER,     "Enter",        "press the button",                  PRESS_FOCUSED,  false},
        {KEY_KP_ENTER,  "Keypad Enter", "press the button",                  PRESS_FOCUSED,  false},
        {KEY_SPACE,     "Space",        "press the button",                  PRESS_FOCUSED,  false},
        {KEY_BACKSPACE, "Backspace",    "go back to the menu, from Options", GO_BACK,        false},
        {KEY_ESCAPE,    "Escape",       "leave the game, from a menu",       LEAVE_GAME,     false}
    });
    return keys;
}

const std::vector<Combat_key>& screen_keys() {
    static const std::vector<Combat_key> keys = left_to_the_game({
        {KEY_H,  "H",  "say where you are and which keys do what", TELL_HELP  },
        {KEY_F1, "F1", "say where you are and which keys do what", TELL_HELP  },
        {KEY_F2, "F2", "turn speech on or off",                    TURN_SPEECH}
    });
    return keys;
}

const Combat_key* first_key_pressed(const std::vector<Combat_key>& keys) {
    for (const Combat_key& key : keys) {
        if (IsKeyPressed(key.key) && (!key.with_shift || shift_is_held())) {
            return &key;
        }
    }
    return nullptr;
}

void init_combat(Player& player, std::vector<Ennemy> roster,
                 const std::vector<float>& screen_size) {
    if (roster.empty()) {
        return;
    }
    // The roster is the combat's own copy: its first enemy moves into the combat.
    std::vector<Ennemy> ennemies;
    ennemies.push_back(std::move(roster.front()));
    say(combat_opens_words(ennemies));

    std::vector<Ennemy_stats> ennemies_stats;
    Player_stats player_stats;
    create_combat_interface(player, ennemies, screen_size, ennemies_stats, player_stats);

    combat(player, player_stats, ennemies, ennemies_stats);
}

void combat(Player& player, Player_stats& player_stats, std::vector<Ennemy>& ennemies,
            std::vector<Ennemy_stats>& ennemies_stats) {
    // Escape does nothing in a combat; raylib would otherwise take it for a close request.
    SetExitKey(KEY_NULL);
    bool in_combat = true;
    while (in_combat) {
        player_step(player, player_stats, ennemies, ennemies_stats, in_combat);
        ennemies_step(player, player_stats, ennemies, ennemies_stats, in_combat);
    }
    // The last frame stays a moment under the result, Escape still doing nothing.
    settle_combat(player, ennemies);
    say_result();
    hold_combat_screen({player, player_stats, ennemies, ennemies_stats},
                       {Frame_wait::COMBAT_RESULT, {}, 0}, hold_frames(Hold::COMBAT_RESULT));
    SetExitKey(KEY_ESCAPE);
}

void check_deads(Player& player, std::vector<Ennemy>& ennemies, bool& in_combat) {
    std::vector<Ennemy_stats> no_panels;
    check_deads(player, ennemies, no_panels, in_combat);
}

void check_deads(Player& player, std::vector<Ennemy>& ennemies,
                 std::vector<Ennemy_stats>& ennemies_stats, bool& in_combat) {
    if (player.health == 0) {
        std::cout << "You are dead" << std::endl;
        in_combat = false;
    }

    std::size_t index = 0;
    while (index < ennemies.size()) {
        if (!is_dead(ennemies[index])) {
            ++index;
            continue;
        }
        std::cout << ennemies[index].name << " is dead" << std::endl;
        ennemies.erase(ennemies.begin() + static_cast<std::ptrdiff_t>(index));
        if (index < ennemies_stats.size()) {
            ennemies_stats.erase(ennemies_stats.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }

    if (ennemies.empty()) {
        std::cout << "You won" << std::endl;
        in_combat = false;
    }
}

Spell choose_spell(const Ennemy& ennemy) {
    std::vector<int> choices(ennemy.spells.size(), 0);
    return ennemy.spells[static_cast<std::size_t>(random_choice(choices))];
}

void ennemy_turn(Player& player, Ennemy& ennemy) {
    display_ennemi_turn(ennemy);
    const Spell spell = choose_spell(ennemy);
    ennemy_use_spell(spell, player, ennemy);
}

void player_turn(Player& player, Player_stats& player_stats, std::vector<Ennemy>& ennemies,
                 std::vector<Ennemy_stats>& ennemies_stats, bool& in_combat) {
    const Combat_view view{player, player_stats, ennemies, ennemies_stats};
    say(turn_prompt());
    const Combat_key* pressed = nullptr;
    while (pressed == nullptr) {
        pressed = pressed_in_next_frame(view, {Frame_wait::PLAYER_TURN, {}, 0}, turn_keys());
    }
    // The player's key of the turn is taken: the book's table goes.
    hide_spell_book();
    // The window says what a turn did where standard output says nothing.
    switch (pressed->key) {
        case BUTTON_BOOK_SPELL:
            spell_book_printing(true);
            print_spell_book(player.spells);
            spell_book_printing(false);
            tell_in_the_window(player.name + " reads the spell book", Line_kind::TOLD);
            say_each(spell_book_words(player.spells));
            break;
        case BUTTON_CAST_SPELL: {
            const std::size_t lines_before = fight_lines_changes();
            attack(player, player_stats, ennemies, ennemies_stats);
            if (fight_lines_changes() == lines_before) {
                tell_in_the_window("Nothing is cast", Line_kind::TOLD);
            }
            break;
        }
        case BUTTON_ESCAPE:
            attempt_escape(player, ennemies, in_combat);
            break;
        default:  // BUTTON_INVENTORY: the turn passes
            tell_in_the_window(player.name + " passes", Line_kind::TOLD);
            break;
    }
}

void attack(Player& player, Player_stats& player_stats, std::vector<Ennemy>& ennemies,
            std::vector<Ennemy_stats>& ennemies_stats) {
    if (player.player_class == MAGE) {
        casting_spell(player, player_stats, ennemies, ennemies_stats);
    }
}

void casting_spell(Player& player, Player_stats& player_stats, std::vector<Ennemy>& ennemies,
                   std::vector<Ennemy_stats>& ennemies_stats) {
    const Combat_view view{player, player_stats, ennemies, ennemies_stats};
    std::vector<int> entered_combinaison;
    say(casting_prompt());
    while (true) {
        const Combat_key* typed = pressed_in_next_frame(
            view, {Frame_wait::SPELL_ENTRY, entered_combinaison, 0}, casting_keys());
        if (typed == nullptr) {
            continue;
        }
        say(typed->label);
        if (cast_spell(player, player_stats, entered_combinaison, typed->code, ennemies,
                       ennemies_stats)) {
            return;
        }
        say(candidates_words(entered_combinaison, player.spells));
    }
}

Ennemy& choose_target(Player& player, Player_stats& player_stats, std::vector<Ennemy>& ennemies,
                      std::vector<Ennemy_stats>& ennemies_stats) {
    const Combat_view view{player, player_stats, ennemies, ennemies_stats};
    target_choice_echoing(true);
    std::cout << "Selecting target ennemi" << std::endl;
    say(target_prompt(ennemies));
    while (true) {
        const Combat_key* target =
            pressed_in_next_frame(view, {Frame_wait::TARGET_CHOICE, {}, 0}, target_keys());
        if (target == nullptr) {
            continue;
        }
        std::cout << "NUMPAD1" << std::endl;
        const auto number = static_cast<std::size_t>(target->code);
        if (number <= ennemies.size()) {
            Ennemy& chosen = ennemies[number - 1];
            std::cout << chosen.name << " is selected" << std::endl;
            target_choice_echoing(false);
            return chosen;
        }
    }
}

// The game's signature takes the enemy list by reference, though it is only read here.
// cppcheck-suppress constParameter
bool escape(const Player& player, std::vector<Ennemy>& ennemies) {
    float factor = 1.0f;
    for (const Ennemy& ennemy : ennemies) {
        if (ennemy.menace < factor) {
            factor = ennemy.menace;
        }
    }
    return random_success(player.escape * factor);
}
