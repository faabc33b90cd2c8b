// The controls screen behind the menu's "Options": the keys of a turn, how a spell is typed
// and its target chosen, and the player's spell book as a table. Shaped like the menu: laid
// out once by create_controls_screen, one frame drawn by draw_controls_frame, one pass of
// input taken by handle_controls.
#ifndef ORVENDAL_CONTROLS_SCREEN_H
#define ORVENDAL_CONTROLS_SCREEN_H

#include <cstddef>
#include <string>
#include <vector>

#include "directions.h"
#include "raylib.h"
#include "spells.h"
#include "ui_elements.h"

// A filled rectangle behind the controls screen's texts: the spell table's header and stripes.
struct Band {
    Rectangle rect{};
    Color color{};
};

// A switch of the window's account of the fight: one button, labelled with the state the
// switch is in. The account's own switch (fight_log.h), on or off, and its enemy turns'
// (fight_pacing.h), on for paced and off for instant.
struct Account_switch {
    Button on;
    Button off;
};

// Everything the controls screen draws, laid out once when it opens, and where the keyboard's
// focus is among its buttons.
struct Controls_screen {
    std::vector<Band> bands;  // drawn first
    std::vector<Text> texts;
    std::vector<Button> buttons;    // the "Back" button alone
    Account_switch account_switch;  // then the switches, as they stand
    Account_switch pacing_switch;
    std::vector<Spell> book;  // the spell book of the table, which H says too
    std::size_t focus = 0;    // in focus_order
};

// Index of "Back" in Controls_screen::buttons.
const int BACK_BUTTON = 0;

// The switches' buttons as the switches stand now.
const Button& account_switch_button(const Controls_screen& screen);
const Button& pacing_switch_button(const Controls_screen& screen);

// The screen's buttons in the order the focus goes through them: from left to right, as they
// stand on their row, the switches as they stand now.
std::vector<const Button*> focus_order(const Controls_screen& screen);

// The controls, with the given spell book as a table and the book's spells that need Enter
// named in the casting hints.
Controls_screen create_controls_screen(const std::vector<Spell>& spells,
                                       const std::vector<float>& screen_size);

// The screen's bands, texts and button, inside a frame begun by the caller.
void draw_controls_screen(const Controls_screen& screen);

// One frame of the controls screen (draw_frame, frame.h): black, then the screen.
void draw_controls_frame(const Controls_screen& screen);

// One pass of the screen's input (menu_focus.h); true when the player leaves it: "Back"
// pressed, by a click or by the keyboard, Backspace, or the window asked to close, which also
// clears running. A press on a switch turns it, and says how it stands now.
bool handle_controls(Controls_screen& screen, bool& running);

#endif  // ORVENDAL_CONTROLS_SCREEN_H
