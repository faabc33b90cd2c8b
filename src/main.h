// The application shell: the window, the main menu, and what its buttons start (a combat,
// the controls screen of controls_screen.h).
#ifndef ORVENDAL_MAIN_H
#define ORVENDAL_MAIN_H

#include <vector>

#include "directions.h"
#include "ennemy.h"
#include "player.h"
#include "raylib.h"
#include "ui_elements.h"

// Appends the menu's three buttons: "Play", "Options", "Quit", in that order.
void create_menu(std::vector<Button>& menu, const std::vector<float>& screen_size);

// One frame of the main menu (draw_frame, frame.h): black, the buttons, then the window's
// account of how the last combat ended.
void draw_menu_frame(const std::vector<Button>& menu);

// Handles at most one left click on the menu per call.
void handle_menu(std::vector<Button>& menu, Player& player, std::vector<Ennemy>& roster,
                 bool& running, const std::vector<float>& screen_size);

#endif  // ORVENDAL_MAIN_H
