#include "combat.h"

#include <cstddef>
#include <iostream>
#include <iterator>
#include <utility>

#include "combat_interface.h"
#include "interfaces.h"
#include "raylib.h"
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

struct Key_code {
    int key;
    int code;
};

// The casting keys in the order they are looked at: only the first one pressed counts.
const Key_code casting_keys[] = {
    {BUTTON_UP,            UP       },
    {BUTTON_DOWN,          DOWN     },
    {BUTTON_RIGHT,         RIGHT    },
    {BUTTON_LEFT,          LEFT     },
    {BUTTON_CONFIRM_SPELL, END_SPELL}
};

const int target_keys[] = {BUTTON_FIRST_ENNEMI, BUTTON_SECOND_ENNEMI, BUTTON_THIRD_ENNEMI,
                           BUTTON_FOURTH_ENNEMI};

const int NO_CODE = -1;

bool is_dead(const Ennemy& ennemy) {
    return ennemy.health == 0;
}

int typed_code() {
    for (const Key_code& key_code : casting_keys) {
        if (IsKeyPressed(key_code.key)) {
            return key_code.code;
        }
    }
    return NO_CODE;
}

// The number (1 to 4) of the first keypad key pressed this frame, 0 for none.
std::size_t pressed_target_number() {
    for (std::size_t i = 0; i < std::size(target_keys); ++i) {
        if (IsKeyPressed(target_keys[i])) {
            return i + 1;
        }
    }
    return 0;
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
    player_turn(player, player_stats, ennemies, ennemies_stats, in_combat);
    check_deads(player, ennemies, ennemies_stats, in_combat);
    init_speed(player);
}

// Runs the turn of the enemy at index and returns the index of the next enemy to visit,
// following the acting enemy even when the death check removes enemies from the list.
std::size_t run_ennemy_turn(Player& player, Player_stats& player_stats,
                            std::vector<Ennemy>& ennemies,
                            std::vector<Ennemy_stats>& ennemies_stats, std::size_t index,
                            bool& in_combat) {
    display_combat_interface(player, player_stats, ennemies, ennemies_stats);
    ennemy_turn(player, ennemies[index]);

    const std::size_t removed_before = dead_before(ennemies, index);
    const bool acting_dies = is_dead(ennemies[index]);
    check_deads(player, ennemies, ennemies_stats, in_combat);

    const std::size_t new_index = index - removed_before;
    if (acting_dies) {
        return new_index;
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

void init_combat(Player& player, std::vector<Ennemy> roster,
                 const std::vector<float>& screen_size) {
    if (roster.empty()) {
        return;
    }
    // The roster is the combat's own copy: its first enemy moves into the combat.
    std::vector<Ennemy> ennemies;
    ennemies.push_back(std::move(roster.front()));

    std::vector<Ennemy_stats> ennemies_stats;
    Player_stats player_stats;
    create_combat_interface(player, ennemies, screen_size, ennemies_stats, player_stats);

    combat(player, player_stats, ennemies, ennemies_stats);
}

void combat(Player& player, Player_stats& player_stats, std::vector<Ennemy>& ennemies,
            std::vector<Ennemy_stats>& ennemies_stats) {
    bool in_combat = true;
    while (in_combat) {
        player_step(player, player_stats, ennemies, ennemies_stats, in_combat);
        ennemies_step(player, player_stats, ennemies, ennemies_stats, in_combat);
    }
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
    while (true) {
        display_combat_interface(player, player_stats, ennemies, ennemies_stats);
        if (IsKeyPressed(BUTTON_BOOK_SPELL)) {
            print_spell_book(player.spells);
            return;
        }
        if (IsKeyPressed(BUTTON_CAST_SPELL)) {
            attack(player, player_stats, ennemies, ennemies_stats);
            return;
        }
        if (IsKeyPressed(BUTTON_INVENTORY)) {
            return;
        }
        if (IsKeyPressed(BUTTON_ESCAPE)) {
            attempt_escape(player, ennemies, in_combat);
            return;
        }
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
    std::vector<int> entered_combinaison;
    while (true) {
        display_combat_interface(player, player_stats, ennemies, ennemies_stats);
        const int code = typed_code();
        if (code != NO_CODE &&
            cast_spell(player, player_stats, entered_combinaison, code, ennemies, ennemies_stats)) {
            return;
        }
    }
}

Ennemy& choose_target(Player& player, Player_stats& player_stats, std::vector<Ennemy>& ennemies,
                      std::vector<Ennemy_stats>& ennemies_stats) {
    std::cout << "Selecting target ennemi" << std::endl;
    while (true) {
        display_combat_interface(player, player_stats, ennemies, ennemies_stats);
        const std::size_t number = pressed_target_number();
        if (number == 0) {
            continue;
        }
        std::cout << "NUMPAD1" << std::endl;
        if (number <= ennemies.size()) {
            Ennemy& chosen = ennemies[number - 1];
            std::cout << chosen.name << " is selected" << std::endl;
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
