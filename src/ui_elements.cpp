#include "ui_elements.h"

#include <utility>

namespace {

const float TEXT_SPACING = 2.0f;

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
