// Input from the page's events: gathered as they come while the game sleeps, and taken in
// at the end of each frame.
#ifndef ORVENDAL_WEB_INPUT_H
#define ORVENDAL_WEB_INPUT_H

namespace orvendal_web {

// Listens to the canvas's keyboard and mouse events (InitWindow).
void start_input();
// Stops listening and forgets every press (CloseWindow).
void stop_input();
// What arrived since the last frame becomes what the game sees in this one (EndDrawing).
void take_input();
// Whether any key or mouse event arrived since the last take_input.
bool input_arrived();

}  // namespace orvendal_web

#endif  // ORVENDAL_WEB_INPUT_H
