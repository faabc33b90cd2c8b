// The fixture of the real-window tests that play a combat: the game's standard output read
// line by line, keys typed as a player types them, and the way from the menu into a combat.
#ifndef ORVENDAL_TESTS_WINDOW_COMBAT_WINDOW_H
#define ORVENDAL_TESTS_WINDOW_COMBAT_WINDOW_H

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "real_window.h"

namespace window_tests {

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        lines.push_back(line);
    }
    return lines;
}

inline int count_lines(const std::string& text, const std::string& wanted) {
    int count = 0;
    for (const std::string& line : lines_of(text)) {
        count += line == wanted ? 1 : 0;
    }
    return count;
}

// The spells of the book printed so far: one "Combinaison : " line each.
inline int spell_cards(const std::string& output) {
    int cards = 0;
    for (const std::string& line : lines_of(output)) {
        cards += line.rfind("Combinaison : ", 0) == 0 ? 1 : 0;
    }
    return cards;
}

// A corner of the player's panel, where no text or bar is drawn.
inline const int PLAYER_PANEL_X = 243;
inline const int PLAYER_PANEL_Y = 93;

// The keys of a turn that casts Lightning at the first enemy: C, Down Up Left Up, keypad 1.
inline const std::vector<std::string> LIGHTNING_AT_FIRST_ENEMY = {"c",    "Down", "Up",
                                                                  "Left", "Up",   "KP_End"};

// The Options screen's bottom row, in window pixels: Back in the middle, the switch of the
// window's account on its right, the one of its enemy turns on its left.
inline const int OPTIONS_BOTTOM_ROW_Y = 558;
inline const int OPTIONS_BACK_X = 600;
inline const int OPTIONS_ACCOUNT_SWITCH_X = 936;
inline const int OPTIONS_PACING_SWITCH_X = 264;
// A pixel inside Back beside its label, blue while the Options screen is shown.
inline const int OPTIONS_BACK_INSIDE_X = 580;
inline const int OPTIONS_BACK_INSIDE_Y = 548;

// How a test plays, chosen as a player does on the Options screen. A run starts with the
// window's account on and its enemy turns paced, whatever standard output is.
struct Account_settings {
    bool account_on = true;
    bool paced = true;
};
// The rules' own frames: an enemy's turn in one frame, no result held after a combat.
inline const Account_settings RULES_FRAMES{false, true};
// The window's account, with enemy turns in one frame each.
inline const Account_settings INSTANT_TURNS{true, false};

class CombatWindow : public RealWindow {
protected:
    // Keys a tenth of a second apart, as a player types them: each held for 50 ms, in a
    // frame of its own.
    void type(const std::vector<std::string>& keys) const { press_keys(keys, "0.05"); }

    std::string output() const { return read_file(stdout_path); }

    bool wait_for_line(const std::string& line, int count = 1) const {
        const auto deadline = std::chrono::steady_clock::now() + LIVENESS_LIMIT;
        while (std::chrono::steady_clock::now() < deadline) {
            if (count_lines(output(), line) >= count) {
                return true;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    // From the menu: Options, a click on each switch that must change from how a run starts,
    // and Back to the menu.
    void choose_on_the_options_screen(Account_settings settings) const {
        click(OPTIONS);
        ASSERT_TRUE(wait_for_pixel(OPTIONS_BACK_X, OPTIONS_BOTTOM_ROW_Y, BLUE, "options"))
            << "no Options screen";
        if (!settings.account_on) {
            click_at(OPTIONS_ACCOUNT_SWITCH_X, OPTIONS_BOTTOM_ROW_Y);
            std::this_thread::sleep_for(200ms);
        }
        if (!settings.paced) {
            click_at(OPTIONS_PACING_SWITCH_X, OPTIONS_BOTTOM_ROW_Y);
            std::this_thread::sleep_for(200ms);
        }
        click_at(OPTIONS_BACK_X, OPTIONS_BOTTOM_ROW_Y);
        ASSERT_TRUE(wait_for_menu("menu_again")) << "Back did not lead to the menu";
    }

    // A pixel inside "Play" is blue now: the menu is shown.
    bool shows_the_menu() const {
        return near_color(screen_pixel(screenshot("menu"), 530, 267), BLUE, FILL_TOLERANCE);
    }

    // I until the mage falls: Emplialin's spells wear it down whatever chance decides, in a
    // few dozen passes at most.
    bool pass_until_defeat() const {
        for (int press = 0; press < 200; ++press) {
            type({"i"});
            std::this_thread::sleep_for(100ms);
            if (count_lines(output(), "You are dead") == 1) {
                return true;
            }
        }
        return false;
    }

    // Escapes are tried (60 % each) until the combat is over, by an escape or by the mage's
    // death; false when the menu did not come back: the game does not answer.
    bool leave_by_escapes() const {
        for (int attempt = 0; attempt < 60; ++attempt) {
            type({"e"});
            std::this_thread::sleep_for(100ms);
            if (shows_the_menu()) {
                return true;
            }
        }
        return false;
    }

    // A click on "Play", then the player's first turn, at pass 10, is on screen.
    void enter_combat() const {
        click(PLAY);
        ASSERT_TRUE(wait_for_pixel(PLAYER_PANEL_X, PLAYER_PANEL_Y, BLUE, "combat"))
            << "no combat screen after the click on Play";
    }
};

}  // namespace window_tests

#endif  // ORVENDAL_TESTS_WINDOW_COMBAT_WINDOW_H
