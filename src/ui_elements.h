// Widgets (text labels, buttons, stat bars) and the two kinds of stat panels.
#ifndef ORVENDAL_UI_ELEMENTS_H
#define ORVENDAL_UI_ELEMENTS_H

#include <cstddef>
#include <string>
#include <vector>

#include "directions.h"
#include "raylib.h"

// The panels only read the characters they show.
struct Player;
struct Ennemy;

// Colour scheme of a button; any value other than PRIMARY and SECONDARY draws as DANGER.
enum Button_types : int { PRIMARY = 0, SECONDARY = 1, DANGER = 2 };

// Size class of a button; any value other than MEDIUM and LARGE draws as SMALL.
enum Button_sizes : int { SMALL = 0, MEDIUM = 1, LARGE = 2 };

struct Text {
    Font font{};
    std::string text;
    Vector2 position{};
    float size = 0.0f;
    float spacing = 0.0f;
    Color color{};
};

// A text in the default font with the game's spacing of 2, its top-left corner at position.
Text create_text(std::string characters, Vector2 position, float size, Color color);

// Half of MeasureText's width at that size, as a whole number: every centred text of the game
// stands this far left of its centre.
float half_text_width(const std::string& text, float size);

// MeasureText's width of the text at that size.
float measured_width(const std::string& text, int size);

// The spacing MeasureText counts between two glyphs of the default font at that size: a tenth
// of the size in whole pixels, sizes below 10 as 10. A text drawn with this spacing is as wide
// as MeasureText says.
float measured_spacing(float size);

// The width a text of the game takes on screen once drawn at its spacing of 2. MeasureText
// counts the measured spacing instead, which is narrower below size 20: 15 pixels are measured
// with 1 pixel between glyphs and drawn with 2. Texts of our own screens are centred and laid
// side by side by this width.
float drawn_text_width(const std::string& text, float size);

// Rows of texts at an even pitch down the screen, as fractions of its height: the middle of
// the first row, and the step from one row's middle to the next's.
struct Rows {
    float first_y = 0.0f;
    float pitch = 0.0f;
};

// The middle of the row, as a fraction of the screen's height: the first row is row 0.
float row_y(const Rows& rows, std::size_t row);

// The longest beginning of the text, cut between characters and followed by "...", that is
// at most width pixels wide by MeasureText at this size; the text itself when it fits.
std::string fitted_text(const std::string& text, float width, int size);

// The text's rows when it is laid in a column of this width: broken between words, a word
// too long for a row cut as fitted_text cuts it.
std::vector<std::string> wrapped_rows(const std::string& text, float width, int size);

struct Button {
    Rectangle rect{};
    Color color{};
    Text text;
};

std::vector<float> button_size(Button_sizes size, const std::vector<float>& screen_size);
float text_size(Button_sizes size);
Button create_button(Button_types type, Button_sizes size,
                     const std::vector<float>& relative_position, std::string text,
                     const std::vector<float>& screen_size);
// A button: its rectangle, then its label over it.
void draw_button(const Button& button);
void draw_buttons(const std::vector<Button>& buttons);
// Whether the mouse is on the button: with a left press seen in the same frame, the button
// is clicked.
bool mouse_is_over(const Button& button);
void draw_text(const Text& text);
// A frame of this thickness just outside the rectangle: the mark of whoever acts, the focus.
void draw_outline(const Rectangle& rect, float thickness, Color color);

// A float's whole part as an int, as the game shows numbers: saturated at int's limits, NaN 0.
int truncated_int(float value);

// Which statistic a bar shows; decides its fill colour.
enum Stats : int { HEALTH = 0, SHIELD = 1, SPEED = 2, MANA = 3, ENERGY = 4, TAME = 5 };

struct Bar {
    Rectangle frame{};
    Rectangle fill{};
    float max_value = 0.0f;
    float value = 0.0f;
    Text text;
    Color color{};
};

Color type_color(Stats type);
Bar create_bar(Stats type, float max_value, float value,
               const std::vector<float>& relative_position, const Rectangle& panel);
void actualise_bar_progression(Bar& bar, float value);
void draw_bar(Bar& bar, float value);

struct Player_stats {
    Rectangle rect{};
    Text name_text;
    Text xp_text;
    Text class_text;
    Bar health_bar;
    Bar shield_bar;
    Bar speed_bar;
    Bar mana_bar;
    Bar energy_bar;
};

Player_stats create_player_stats(Player& player, const std::vector<float>& screen_size);
void draw_player_stats(Player_stats& player_stats, Player& player);

struct Ennemy_stats {
    Rectangle rect{};
    Text name_text;
    Text xp_text;
    Bar health_bar;
    Bar shield_bar;
    Bar speed_bar;
    Bar tame_bar;
};

Ennemy_stats create_ennemy_stats(Ennemy& ennemy, const std::vector<float>& relative_position,
                                 const std::vector<float>& screen_size);
void draw_ennemy_stats(Ennemy_stats& ennemy_stats, Ennemy& ennemy);

#endif  // ORVENDAL_UI_ELEMENTS_H
