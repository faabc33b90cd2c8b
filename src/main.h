// The application shell: the main menu and the start of a combat.
#ifndef ORVENDAL_MAIN_H
#define ORVENDAL_MAIN_H

#include <vector>

#include "directions.h"
#include "ennemy.h"
#include "player.h"
#include "ui_elements.h"

// Appends the menu's three buttons: "Play", "Options", "Quit", in that order.
void create_menu(std::vector<Button>& menu, const std::vector<float>& screen_size);

// Handles at most one left click on the menu per call.
void handle_menu(std::vector<Button>& menu, Player& player, std::vector<Ennemy>& roster,
                 bool& running, const std::vector<float>& screen_size);

#endif  // ORVENDAL_MAIN_H
