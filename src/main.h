// The application shell: the main menu, the controls screen behind "Options" and the start
// of a combat.
#ifndef ORVENDAL_MAIN_H
#define ORVENDAL_MAIN_H

#include <string>
#include <vector>

#include "directions.h"
#include "ennemy.h"
#include "player.h"
#include "raylib.h"
#include "spells.h"
#include "ui_elements.h"

// Appends the menu's three buttons: "Play", "Options", "Quit", in that order.
void create_menu(std::vector<Button>& menu, const std::vector<float>& screen_size);

// One frame of the main menu, from BeginDrawing to EndDrawing: black, then the buttons.
void draw_menu_frame(const std::vector<Button>& menu);

// Handles at most one left click on the menu per call.
void handle_menu(std::vector<Button>& menu, Player& player, std::vector<Ennemy>& roster,
                 bool& running, const std::vector<float>& screen_size);

// A filled rectangle behind the controls screen's texts: the spell table's header and stripes.
struct Band {
    Rectangle rect{};
    Color color{};
};

// Everything the controls screen draws, laid out once when it opens.
struct Controls_screen {
    std::vector<Band> bands;  // drawn first
    std::vector<Text> texts;
    std::vector<Button> buttons;  // the "Back" button alone
};

// Index of "Back" in Controls_screen::buttons.
const int BACK_BUTTON = 0;

// A combination written as words, "Up Right Up": the default font has no arrow glyphs.
std::string combinaison_words(const std::vector<int>& combinaison);

// The controls: the keys of a turn, how a spell is typed and how a target is chosen, and the
// given spell book as a table.
Controls_screen create_controls_screen(const std::vector<Spell>& spells,
                                       const std::vector<float>& screen_size);
void draw_controls_screen(const Controls_screen& screen);

// Shows the controls, one frame per pass, until "Back" is pressed or the window is asked to
// close; a close request clears running.
void show_controls(const std::vector<Spell>& spells, bool& running,
                   const std::vector<float>& screen_size);

#endif  // ORVENDAL_MAIN_H
