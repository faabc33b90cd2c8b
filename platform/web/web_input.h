// Input from the page's events: gathered as they come while the game sleeps, and taken in
// at the end of each frame, for IsKeyPressed and the other input calls (input_calls.cpp).
#ifndef ORVENDAL_WEB_INPUT_H
#define ORVENDAL_WEB_INPUT_H

namespace orvendal_web {

// Listens to the canvas's keyboard and mouse events (InitWindow).
void start_input();
// Stops listening and forgets what arrived (CloseWindow).
void stop_input();
// This back end's take_input (Backend_functions): what arrived since the last frame.
void take_input();
// Whether any key or mouse event arrived since the last take_input.
bool input_arrived();

}  // namespace orvendal_web

#endif  // ORVENDAL_WEB_INPUT_H
