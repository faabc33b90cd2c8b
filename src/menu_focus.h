// The keyboard's way through a menu (the main menu, the Options screen): a focus on one of its
// buttons, which the menus' keys move and press (menu_keys, combat.h), beside the mouse's
// clicks. The focus starts on the first button and wraps round at either end.
#ifndef ORVENDAL_MENU_FOCUS_H
#define ORVENDAL_MENU_FOCUS_H

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "help_words.h"
#include "ui_elements.h"

// What one pass of a menu's input chose.
struct Menu_choice {
    std::optional<std::size_t> pressed;  // the button pressed, by a click or by the keyboard
    bool back = false;                   // the key that goes back (Backspace)
};

// One pass of a menu's input over its buttons, in focus order. A left click on a button
// presses it and moves the focus there; a key of every screen (screen_keys) tells the help
// that where_the_player_is gives or turns speech; a menu key moves the focus, and the button
// it lands on is said ("Options, 2 of 3"), or presses the focused button, or goes back. Every
// click and key taken first drops what speech still had to say (player_acts, game_voice.h).
Menu_choice take_menu_input(const std::vector<const Button*>& buttons, std::size_t& focus,
                            const std::function<Help()>& where_the_player_is);

// The focus is drawn from the first key that moves or presses it, for the rest of the run, so
// that a player who only clicks sees the menus as the rules draw them.
bool focus_is_shown();
// A run begins with the focus not shown.
void start_menu_focus();

// A gold outline round the focused button, once the focus is shown; nothing before.
void draw_focus(const std::vector<const Button*>& buttons, std::size_t focus);

// The buttons' labels, in order.
std::vector<std::string> button_labels(const std::vector<const Button*>& buttons);

// The focused button in words, with its place: "Play, 1 of 3".
std::string focused_words(const std::vector<const Button*>& buttons, std::size_t focus);

#endif  // ORVENDAL_MENU_FOCUS_H
