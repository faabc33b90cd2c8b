// The game's own shell (create_menu, handle_menu, ...) for the tests of this folder, with its
// main renamed so that the test runner's main is the program's.
#define main orvendal_game_main
#include "../../src/main.cpp"
