#include "ui_elements.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "ennemy.h"
#include "player.h"

namespace {

const float TEXT_SPACING = 2.0f;
const float PANEL_TEXT_SIZE = 15.0f;
const float ENNEMY_XP_SIZE = 10.0f;
// raylib's default font is 10 pixels high; MeasureText puts size / 10 pixels between glyphs.
const int DEFAULT_FONT_SIZE = 10;
const char* const ELLIPSIS = "...";

// What a button's size class decides; any value other than MEDIUM and LARGE is SMALL.
struct Size_style {
    float divisor;  // the button is the screen's width and height divided by this
    float text_size;
};

Size_style size_style(Button_sizes size) {
    switch (size) {
        case MEDIUM:
            return {16.0f, 20.0f};
        case LARGE:
            return {8.0f, 25.0f};
        default:
            return {32.0f, 15.0f};
    }
}

// What a button's type decides; any value other than PRIMARY and SECONDARY is DANGER.
struct Type_style {
    Color fill;
    Color label;
};

Type_style type_style(Button_types type) {
    switch (type) {
        case PRIMARY:
            return {BLUE, BLACK};
        case SECONDARY:
            return {GRAY, BLACK};
        default:
            return {RED, WHITE};
    }
}

std::string bar_label(float value, float max_value) {
    return std::to_string(truncated_int(value)) + "/" + std::to_string(truncated_int(max_value));
}

// The fill is the value's share of the inner width, neither clamped above the maximum nor
// below 0. When that share is not a finite number (a maximum of 0, an infinite value, NaN)
// the bar reads as full for a positive value and as empty otherwise, so 0 of 0 stays empty.
float fill_width(float value, float max_value, float inner_width) {
    float width = value / max_value * inner_width;
    if (std::isfinite(width)) {
        return width;
    }
    return value > 0.0f ? inner_width : 0.0f;
}

// A panel's 15-pixel line of text, centred on the panel's width and on the fraction fy of its
// height.
Text panel_line(const Rectangle& panel, const std::string& line, float fy) {
    const Vector2 position = {panel.x + 0.5f * panel.width - half_text_width(line, PANEL_TEXT_SIZE),
                              panel.y + fy * panel.height - PANEL_TEXT_SIZE / 2};
    return create_text(line, position, PANEL_TEXT_SIZE, YELLOW);
}

// The name on the panel's first line, and the xp right after it, top-aligned with it: the
// name's measured width plus two pixels a character.
void name_and_xp(const Rectangle& panel, const std::string& name, int xp, float xp_size,
                 Text& name_text, Text& xp_text) {
    name_text = panel_line(panel, name, 0.1f);
    const int measured = MeasureText(name.c_str(), static_cast<int>(PANEL_TEXT_SIZE));
    const float after_name = name_text.position.x + static_cast<float>(measured) +
                             2.0f * static_cast<float>(name.size());
    xp_text = create_text(std::to_string(xp), {after_name, name_text.position.y}, xp_size, YELLOW);
}

// A byte that continues a UTF-8 character rather than starting one.
bool continues_a_character(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

// The bytes of the last UTF-8 character of a text that is not empty.
std::size_t last_character_length(const std::string& text) {
    std::size_t length = 1;
    while (length < text.size() && continues_a_character(text[text.size() - length])) {
        ++length;
    }
    return length;
}

}  // namespace

// A plain conversion would be undefined for NaN and values past int's limits.
int truncated_int(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483648.0f) {
        return 2147483647;
    }
    if (value < -2147483648.0f) {
        return -2147483647 - 1;
    }
    return static_cast<int>(value);
}

Text create_text(std::string characters, Vector2 position, float size, Color color) {
    Text text;
    text.font = GetFontDefault();
    text.text = std::move(characters);
    text.position = position;
    text.size = size;
    text.spacing = TEXT_SPACING;
    text.color = color;
    return text;
}

float half_text_width(const std::string& text, float size) {
    // Halved as a whole number before it becomes a coordinate: an odd width drops its half pixel.
    const int half_width = MeasureText(text.c_str(), static_cast<int>(size)) / 2;
    return static_cast<float>(half_width);
}

float measured_width(const std::string& text, int size) {
    return static_cast<float>(MeasureText(text.c_str(), size));
}

float measured_spacing(float size) {
    const int whole_pixels =
        std::max(static_cast<int>(size), DEFAULT_FONT_SIZE) / DEFAULT_FONT_SIZE;
    return static_cast<float>(whole_pixels);
}

float drawn_text_width(const std::string& text, float size) {
    const float width = measured_width(text, static_cast<int>(size));
    // Code points: every byte but UTF-8's continuation bytes starts one.
    const auto glyphs = std::count_if(text.begin(), text.end(),
                                      [](char byte) { return !continues_a_character(byte); });
    if (glyphs < 2) {
        return width;
    }
    return width + static_cast<float>(glyphs - 1) * (TEXT_SPACING - measured_spacing(size));
}

float row_y(const Rows& rows, std::size_t row) {
    return rows.first_y + rows.pitch * static_cast<float>(row);
}

std::string fitted_text(const std::string& text, float width, int size) {
    if (measured_width(text, size) <= width) {
        return text;
    }
    std::string cut = text;
    while (!cut.empty() && measured_width(cut + ELLIPSIS, size) > width) {
        cut.erase(cut.size() - last_character_length(cut));
    }
    const bool fits = measured_width(cut + ELLIPSIS, size) <= width;
    while (!cut.empty() && cut.back() == ' ') {
        cut.pop_back();
    }
    return fits ? cut + ELLIPSIS : std::string();
}

std::vector<std::string> wrapped_rows(const std::string& text, float width, int size) {
    std::vector<std::string> rows;
    std::string row;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string word = text.substr(start, end - start);
        std::string longer = row;
        if (!longer.empty()) {
            longer += ' ';
        }
        longer += word;
        if (measured_width(longer, size) <= width) {
            row = longer;
        } else {
            if (!row.empty()) {
                rows.push_back(row);
            }
            row = fitted_text(word, width, size);
        }
        start = end + 1;
    }
    if (!row.empty() || rows.empty()) {
        rows.push_back(row);
    }
    return rows;
}

std::vector<float> button_size(Button_sizes size, const std::vector<float>& screen_size) {
    const float divisor = size_style(size).divisor;
    return {screen_size[0] / divisor, screen_size[1] / divisor};
}

float text_size(Button_sizes size) {
    return size_style(size).text_size;
}

Button create_button(Button_types type, Button_sizes size,
                     const std::vector<float>& relative_position, std::string text,
                     const std::vector<float>& screen_size) {
    std::vector<float> dimensions = button_size(size, screen_size);
    float width = dimensions[0];
    float height = dimensions[1];
    float cx = screen_size[0] * relative_position[0];
    float cy = screen_size[1] * relative_position[1];
    float font_size = text_size(size);
    Vector2 text_position = {cx - half_text_width(text, font_size), cy - font_size / 2};

    Button button;
    button.rect = {cx - width / 2, cy - height / 2, width, height};
    const Type_style style = type_style(type);
    button.color = style.fill;
    button.text = create_text(std::move(text), text_position, font_size, style.label);
    return button;
}

void draw_button(const Button& button) {
    DrawRectangleRec(button.rect, button.color);
    draw_text(button.text);
}

void draw_buttons(const std::vector<Button>& buttons) {
    for (const Button& button : buttons) {
        draw_button(button);
    }
}

bool mouse_is_over(const Button& button) {
    return CheckCollisionPointRec(GetMousePosition(), button.rect);
}

void draw_text(const Text& text) {
    DrawTextEx(text.font, text.text.c_str(), text.position, text.size, text.spacing, text.color);
}

void draw_outline(const Rectangle& rect, float thickness, Color color) {
    const float t = thickness;
    DrawRectangleRec({rect.x - t, rect.y - t, rect.width + 2 * t, t}, color);
    DrawRectangleRec({rect.x - t, rect.y + rect.height, rect.width + 2 * t, t}, color);
    DrawRectangleRec({rect.x - t, rect.y, t, rect.height}, color);
    DrawRectangleRec({rect.x + rect.width, rect.y, t, rect.height}, color);
}

Color type_color(Stats type) {
    switch (type) {
        case HEALTH:
            return RED;
        case SHIELD:
            return GRAY;
        case SPEED:
            return BLUE;
        case MANA:
            return GREEN;
        case ENERGY:
            return YELLOW;
        case TAME:
            return MAROON;
        default:
            return BLACK;
    }
}

Bar create_bar(Stats type, float max_value, float value,
               const std::vector<float>& relative_position, const Rectangle& panel) {
    float width = 0.9f * panel.width;
    float height = 0.12f * panel.width;
    float cx = panel.x + panel.width * relative_position[0];
    float cy = panel.y + panel.height * relative_position[1];
    float font_size = height - 4;

    Bar bar;
    bar.frame = {cx - width / 2, cy - height / 2, width, height};
    bar.fill = {bar.frame.x + 1, bar.frame.y + 1, fill_width(value, max_value, width - 2),
                height - 2};
    bar.max_value = max_value;
    bar.value = value;
    const std::string label = bar_label(value, max_value);
    bar.text = create_text(label, {cx - half_text_width(label, font_size), cy - font_size / 2},
                           font_size, WHITE);
    bar.color = type_color(type);
    return bar;
}

void actualise_bar_progression(Bar& bar, float value) {
    if (value == bar.value) {
        return;
    }
    bar.value = value;
    bar.fill.width = fill_width(value, bar.max_value, bar.frame.width - 2);
    bar.text.text = bar_label(value, bar.max_value);
}

void draw_bar(Bar& bar, float value) {
    actualise_bar_progression(bar, value);
    DrawRectangleRec(bar.frame, WHITE);
    DrawRectangleRec(bar.fill, bar.color);
    draw_text(bar.text);
}

Player_stats create_player_stats(Player& player, const std::vector<float>& screen_size) {
    float screen_width = screen_size[0];
    float screen_height = screen_size[1];
    float width = 0.1f * screen_width;
    float height = 0.2f * screen_height;
    // Centred on a quarter of the screen, worked out in double precision.
    float x = static_cast<float>(static_cast<double>(screen_width) * 0.25 -
                                 static_cast<double>(width) / 2);
    float y = static_cast<float>(static_cast<double>(screen_height) * 0.25 -
                                 static_cast<double>(height) / 2);

    Player_stats stats;
    stats.rect = {x, y, width, height};
    name_and_xp(stats.rect, player.name, player.xp, PANEL_TEXT_SIZE, stats.name_text,
                stats.xp_text);
    stats.class_text = panel_line(stats.rect, class_display_name(player.player_class), 0.225f);

    stats.health_bar =
        create_bar(HEALTH, player.max_health, player.health, {0.5f, 0.36f}, stats.rect);
    stats.shield_bar =
        create_bar(SHIELD, player.max_shield, player.shield, {0.5f, 0.5f}, stats.rect);
    stats.speed_bar = create_bar(SPEED, player.max_speed, player.speed, {0.5f, 0.64f}, stats.rect);
    stats.mana_bar = create_bar(MANA, player.max_mana, player.mana, {0.5f, 0.78f}, stats.rect);
    stats.energy_bar =
        create_bar(ENERGY, player.max_energy, player.energy, {0.5f, 0.92f}, stats.rect);
    return stats;
}

// The game's signature takes the player by reference, though it is only read here.
// cppcheck-suppress constParameter
void draw_player_stats(Player_stats& player_stats, Player& player) {
    DrawRectangleRec(player_stats.rect, BLUE);
    draw_text(player_stats.name_text);
    draw_text(player_stats.xp_text);
    draw_text(player_stats.class_text);
    draw_bar(player_stats.health_bar, player.health);
    draw_bar(player_stats.shield_bar, player.shield);
    draw_bar(player_stats.speed_bar, player.speed);
    draw_bar(player_stats.mana_bar, player.mana);
    draw_bar(player_stats.energy_bar, player.energy);
}

// The game's signature takes the enemy by reference, though it is only read here.
// cppcheck-suppress constParameter
Ennemy_stats create_ennemy_stats(Ennemy& ennemy, const std::vector<float>& relative_position,
                                 const std::vector<float>& screen_size) {
    float screen_width = screen_size[0];
    float screen_height = screen_size[1];
    float width = 0.1f * screen_width;
    float height = 0.15f * screen_height;
    float x = screen_width * relative_position[0] - width / 2;
    float y = screen_height * relative_position[1] - height / 2;

    Ennemy_stats stats;
    stats.rect = {x, y, width, height};
    name_and_xp(stats.rect, ennemy.name, ennemy.xp, ENNEMY_XP_SIZE, stats.name_text, stats.xp_text);
    stats.health_bar =
        create_bar(HEALTH, ennemy.max_health, ennemy.health, {0.5f, 0.3f}, stats.rect);
    stats.shield_bar =
        create_bar(SHIELD, ennemy.max_shield, ennemy.shield, {0.5f, 0.5f}, stats.rect);
    stats.speed_bar = create_bar(SPEED, ennemy.max_speed, ennemy.speed, {0.5f, 0.7f}, stats.rect);
    stats.tame_bar = create_bar(TAME, ennemy.max_tame, ennemy.tame, {0.5f, 0.9f}, stats.rect);
    return stats;
}

// The game's signature takes the enemy by reference, though it is only read here.
// cppcheck-suppress constParameter
void draw_ennemy_stats(Ennemy_stats& ennemy_stats, Ennemy& ennemy) {
    DrawRectangleRec(ennemy_stats.rect, PURPLE);
    draw_text(ennemy_stats.name_text);
    draw_text(ennemy_stats.xp_text);
    draw_bar(ennemy_stats.health_bar, ennemy.health);
    draw_bar(ennemy_stats.shield_bar, ennemy.shield);
    draw_bar(ennemy_stats.speed_bar, ennemy.speed);
    draw_bar(ennemy_stats.tame_bar, ennemy.tame);
}
