#include "ui_elements.h"

#include <cmath>
#include <string>
#include <utility>

namespace {

const float TEXT_SPACING = 2.0f;
const float PANEL_TEXT_SIZE = 15.0f;
const float ENNEMY_XP_SIZE = 10.0f;

float button_divisor(Button_sizes size) {
    switch (size) {
        case MEDIUM:
            return 16.0f;
        case LARGE:
            return 8.0f;
        default:
            return 32.0f;
    }
}

Color button_color(Button_types type) {
    switch (type) {
        case PRIMARY:
            return BLUE;
        case SECONDARY:
            return GRAY;
        default:
            return RED;
    }
}

Color label_color(Button_types type) {
    switch (type) {
        case PRIMARY:
        case SECONDARY:
            return BLACK;
        default:
            return WHITE;
    }
}

// Half of MeasureText's width, the half pixel of an odd width dropped.
float half_measure(const std::string& text, float size) {
    int width = MeasureText(text.c_str(), static_cast<int>(size));
    return static_cast<float>(width / 2);
}

// A float's whole part as an int, saturated at int's limits; NaN reads 0. A plain conversion
// would be undefined for those values.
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

Text yellow_text(const Font& font, std::string string, Vector2 position, float size) {
    Text text;
    text.font = font;
    text.text = std::move(string);
    text.position = position;
    text.size = size;
    text.spacing = TEXT_SPACING;
    text.color = YELLOW;
    return text;
}

// The name centred on the panel's width, its 15-pixel line centred on 0.1 of the panel's
// height, and the xp right after it, top-aligned with it.
void name_and_xp(const Rectangle& panel, const Font& font, const std::string& name, int xp,
                 float xp_size, Text& name_text, Text& xp_text) {
    int measured = MeasureText(name.c_str(), static_cast<int>(PANEL_TEXT_SIZE));
    Vector2 name_position = {panel.x + 0.5f * panel.width - static_cast<float>(measured / 2),
                             panel.y + 0.1f * panel.height - PANEL_TEXT_SIZE / 2};
    name_text = yellow_text(font, name, name_position, PANEL_TEXT_SIZE);
    float after_name =
        name_position.x + static_cast<float>(measured) + 2.0f * static_cast<float>(name.size());
    xp_text = yellow_text(font, std::to_string(xp), {after_name, name_position.y}, xp_size);
}

}  // namespace

std::vector<float> button_size(Button_sizes size, const std::vector<float>& screen_size) {
    float divisor = button_divisor(size);
    return {screen_size[0] / divisor, screen_size[1] / divisor};
}

float text_size(Button_sizes size) {
    switch (size) {
        case MEDIUM:
            return 20.0f;
        case LARGE:
            return 25.0f;
        default:
            return 15.0f;
    }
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
    float half_width = half_measure(text, font_size);

    Button button;
    button.rect = {cx - width / 2, cy - height / 2, width, height};
    button.color = button_color(type);
    button.text.font = GetFontDefault();
    button.text.text = std::move(text);
    button.text.position = {cx - half_width, cy - font_size / 2};
    button.text.size = font_size;
    button.text.spacing = TEXT_SPACING;
    button.text.color = label_color(type);
    return button;
}

void draw_buttons(const std::vector<Button>& buttons) {
    for (const Button& button : buttons) {
        DrawRectangleRec(button.rect, button.color);
        draw_text(button.text);
    }
}

void draw_text(const Text& text) {
    DrawTextEx(text.font, text.text.c_str(), text.position, text.size, text.spacing, text.color);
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
    bar.text.font = GetFontDefault();
    bar.text.text = bar_label(value, max_value);
    bar.text.position = {cx - half_measure(bar.text.text, font_size), cy - font_size / 2};
    bar.text.size = font_size;
    bar.text.spacing = TEXT_SPACING;
    bar.text.color = WHITE;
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
    Font font = GetFontDefault();

    Player_stats stats;
    stats.rect = {x, y, width, height};
    name_and_xp(stats.rect, font, player.name, player.xp, PANEL_TEXT_SIZE, stats.name_text,
                stats.xp_text);
    std::string class_string = class_display_name(player.player_class);
    int class_measured = MeasureText(class_string.c_str(), static_cast<int>(PANEL_TEXT_SIZE));
    Vector2 class_position = {x + 0.5f * width - static_cast<float>(class_measured / 2),
                              y + 0.225f * height - PANEL_TEXT_SIZE / 2};
    stats.class_text = yellow_text(font, class_string, class_position, PANEL_TEXT_SIZE);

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

Ennemy_stats create_ennemy_stats(Ennemy& ennemy, const std::vector<float>& relative_position,
                                 const std::vector<float>& screen_size) {
    float screen_width = screen_size[0];
    float screen_height = screen_size[1];
    float width = 0.1f * screen_width;
    float height = 0.15f * screen_height;
    float x = screen_width * relative_position[0] - width / 2;
    float y = screen_height * relative_position[1] - height / 2;
    Font font = GetFontDefault();

    Ennemy_stats stats;
    stats.rect = {x, y, width, height};
    name_and_xp(stats.rect, font, ennemy.name, ennemy.xp, ENNEMY_XP_SIZE, stats.name_text,
                stats.xp_text);
    stats.health_bar =
        create_bar(HEALTH, ennemy.max_health, ennemy.health, {0.5f, 0.3f}, stats.rect);
    stats.shield_bar =
        create_bar(SHIELD, ennemy.max_shield, ennemy.shield, {0.5f, 0.5f}, stats.rect);
    stats.speed_bar = create_bar(SPEED, ennemy.max_speed, ennemy.speed, {0.5f, 0.7f}, stats.rect);
    stats.tame_bar = create_bar(TAME, ennemy.max_tame, ennemy.tame, {0.5f, 0.9f}, stats.rect);
    return stats;
}

void draw_ennemy_stats(Ennemy_stats& ennemy_stats, Ennemy& ennemy) {
    DrawRectangleRec(ennemy_stats.rect, PURPLE);
    draw_text(ennemy_stats.name_text);
    draw_text(ennemy_stats.xp_text);
    draw_bar(ennemy_stats.health_bar, ennemy.health);
    draw_bar(ennemy_stats.shield_bar, ennemy.shield);
    draw_bar(ennemy_stats.speed_bar, ennemy.speed);
    draw_bar(ennemy_stats.tame_bar, ennemy.tame);
}
