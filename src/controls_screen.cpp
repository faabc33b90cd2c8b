#include "controls_screen.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "combat.h"
#include "fight_log.h"
#include "fight_pacing.h"
#include "frame.h"
#include "help_words.h"
#include "key_words.h"
#include "menu_focus.h"
#include "speech.h"

namespace {

// Font sizes of the controls screen, the same steps as the buttons'.
const float TITLE_SIZE = 25.0f;
const float CONTROLS_TEXT_SIZE = 20.0f;
const float NOTE_SIZE = 15.0f;

// Where the controls screen's parts lie, as fractions of the screen.
const float TITLE_Y = 0.07f;
const float HEADING_Y = 0.15f;
const float KEYS_X = 0.06f;
const float KEY_WORDS_X = 0.1f;
const float CASTING_X = 0.42f;
const float TABLE_HEADER_Y = 0.53f;
const float TABLE_ROW_PITCH = 0.045f;
const float TABLE_LEFT_X = 0.04f;
const float TABLE_RIGHT_X = 0.96f;
const float BACK_Y = 0.93f;
// The switches, on Back's row, on either side of it: the account's on the right, its enemy
// turns' on the left; each label with this much room on either side.
const float SWITCH_X = 0.78f;
const float PACING_SWITCH_X = 0.22f;
const float SWITCH_PADDING = 16.0f;

// The rows of texts: the lines under the two headings, the spells under the table's header,
// the note above Back.
const Rows LINE_ROWS{0.22f, 0.05f};
const Rows SPELL_ROWS{TABLE_HEADER_Y + TABLE_ROW_PITCH, TABLE_ROW_PITCH};
const Rows NOTE_ROWS{0.845f, 0.03f};
// The menus' keys, in small print under the turn's, as close as the note's lines.
const Rows MENU_KEY_ROWS{0.41f, 0.03f};

// As many spells as fit between the table's header and the note under it.
const std::size_t SPELLS_SHOWN = 6;

enum class Align { LEFT, CENTRE };

// Where a column of the spell table (key_words.h) stands, and the colour of its cells.
struct Column {
    float x;  // left edge, or centre when centred
    Align align;
    Color color;
};

// The spell, its damage, its mana cost, its target, what to type.
const Column table_columns[] = {
    {0.06f, Align::LEFT,   WHITE   },
    {0.34f, Align::CENTRE, RAYWHITE},
    {0.45f, Align::CENTRE, RAYWHITE},
    {0.53f, Align::LEFT,   RAYWHITE},
    {0.7f,  Align::LEFT,   GOLD    }
};
const Column& name_column = table_columns[0];

// A label whose left edge, or centre, lies at the fraction fx of the screen's width and whose
// middle lies at the fraction fy of its height.
Text label(const std::string& characters, float fx, float fy, Align align, float size, Color color,
           const std::vector<float>& screen_size) {
    float x = screen_size[0] * fx;
    if (align == Align::CENTRE) {
        // By the width drawn: MeasureText's is narrower for the note's small size.
        x -= drawn_text_width(characters, size) / 2;
    }
    return create_text(characters, {x, screen_size[1] * fy - size / 2}, size, color);
}

Text cell(const Column& column, const std::string& characters, float fy, Color color,
          const std::vector<float>& screen_size) {
    return label(characters, column.x, fy, column.align, CONTROLS_TEXT_SIZE, color, screen_size);
}

// A band across the table, centred on the fraction fy of the screen's height.
Band table_band(float fy, float height, Color color, const std::vector<float>& screen_size) {
    const float width = screen_size[0] * (TABLE_RIGHT_X - TABLE_LEFT_X);
    const float band_height = screen_size[1] * height;
    const Rectangle rect{screen_size[0] * TABLE_LEFT_X, screen_size[1] * fy - band_height / 2,
                         width, band_height};
    return {rect, color};
}

// The two lines that tell which spells Enter finishes; none when no spell of the book needs it.
std::vector<Pieces> enter_hint(const std::vector<Spell>& spells) {
    const std::vector<std::string> names = spells_finished_with_enter(spells);
    if (names.empty()) {
        return {};
    }
    const char* why =
        names.size() == 1 ? "which begins a longer spell." : "which begin longer spells.";
    return {joined(key_pieces(keys_with(casting_keys(), END_SPELL, true), " or "),
                   words(": finish " + names_list(names) + ",")),
            words(why)};
}

// The casting column, top to bottom.
std::vector<Pieces> casting_lines(const std::vector<Spell>& spells) {
    std::vector<Pieces> lines = {
        joined(key_pieces(keys_with(casting_keys(), END_SPELL, false), ", "),
               words(": type the spell's combination."))};
    const std::vector<Pieces> hint = enter_hint(spells);
    lines.insert(lines.end(), hint.begin(), hint.end());
    lines.push_back(joined(key_pieces(target_keys_of(true), ", "), words(",")));
    lines.push_back(joined(joined(words("or "), key_pieces(target_keys_of(false), ", ")),
                           words(" on the top row: choose the enemy")));
    lines.push_back(words("hit by a single-target spell."));
    return lines;
}

// The pieces of a line one after the other, from the fraction fx of the screen's width.
void add_line(Controls_screen& screen, const Pieces& line, float fx, float fy,
              const std::vector<float>& screen_size, float size = CONTROLS_TEXT_SIZE) {
    float x = fx;
    for (const Piece& piece : line) {
        const Text text =
            label(piece.characters, x, fy, Align::LEFT, size, piece.color, screen_size);
        x += (drawn_text_width(piece.characters, size) + text.spacing) / screen_size[0];
        screen.texts.push_back(text);
    }
}

// The keys of the table that make one of the codes, in the table's order.
std::vector<const Combat_key*> keys_of(const std::vector<Combat_key>& table,
                                       const std::vector<int>& codes) {
    std::vector<const Combat_key*> keys;
    for (const Combat_key& key : table) {
        if (std::find(codes.begin(), codes.end(), key.code) != codes.end()) {
            keys.push_back(&key);
        }
    }
    return keys;
}

// "F1: help", or nothing where the system keeps every such key (host_keys.h).
Pieces keys_then(const std::vector<const Combat_key*>& keys, const std::string& what) {
    return keys.empty() ? Pieces{} : joined(key_pieces(keys, ", "), words(what));
}

// The menus' keys and every screen's, under the turn's keys in small print: the focus moved,
// the focused button pressed, the game left, Back, the help and speech.
std::vector<Pieces> menu_key_lines() {
    const Pieces help = keys_then(keys_of(screen_keys(), {TELL_HELP}), ": help");
    const Pieces speech = keys_then(keys_of(screen_keys(), {TURN_SPEECH}), ": speech");
    Pieces last = keys_then(keys_of(menu_keys(), {GO_BACK}), ": back");
    for (const Pieces* more : {&help, &speech}) {
        if (!more->empty()) {
            last = joined(joined(last, words("; ")), *more);
        }
    }
    return {joined(words("Menus: "),
                   keys_then(keys_of(menu_keys(), {FOCUS_PREVIOUS, FOCUS_NEXT}), ": move")),
            joined(keys_then(keys_of(menu_keys(), {PRESS_FOCUSED}), ": press; "),
                   keys_then(keys_of(menu_keys(), {LEAVE_GAME}), ": quit")),
            last};
}

void add_turn_keys(Controls_screen& screen, const std::vector<float>& screen_size) {
    screen.texts.push_back(label("On your turn", KEYS_X, HEADING_Y, Align::LEFT, CONTROLS_TEXT_SIZE,
                                 SKYBLUE, screen_size));
    std::size_t line = 0;
    for (const Combat_key& key : turn_keys()) {
        screen.texts.push_back(label(key.label, KEYS_X, row_y(LINE_ROWS, line), Align::LEFT,
                                     CONTROLS_TEXT_SIZE, GOLD, screen_size));
        screen.texts.push_back(label(key.what, KEY_WORDS_X, row_y(LINE_ROWS, line), Align::LEFT,
                                     CONTROLS_TEXT_SIZE, RAYWHITE, screen_size));
        ++line;
    }
    std::size_t row = 0;
    for (const Pieces& keys : menu_key_lines()) {
        add_line(screen, keys, KEYS_X, row_y(MENU_KEY_ROWS, row++), screen_size, NOTE_SIZE);
    }
}

void add_casting(Controls_screen& screen, const std::vector<Spell>& spells,
                 const std::vector<float>& screen_size) {
    screen.texts.push_back(label("Casting a spell", CASTING_X, HEADING_Y, Align::LEFT,
                                 CONTROLS_TEXT_SIZE, SKYBLUE, screen_size));
    const std::vector<Pieces> lines = casting_lines(spells);
    for (std::size_t line = 0; line < lines.size(); ++line) {
        add_line(screen, lines[line], CASTING_X, row_y(LINE_ROWS, line), screen_size);
    }
}

void add_table_header(Controls_screen& screen, const std::vector<float>& screen_size) {
    screen.bands.push_back(table_band(TABLE_HEADER_Y, TABLE_ROW_PITCH, DARKBLUE, screen_size));
    const std::vector<std::string>& headings = spell_table_headings();
    for (std::size_t column = 0; column < headings.size(); ++column) {
        screen.texts.push_back(
            cell(table_columns[column], headings[column], TABLE_HEADER_Y, GOLD, screen_size));
    }
}

void add_spell_row(Controls_screen& screen, const Spell& spell, const std::vector<Spell>& spells,
                   std::size_t row, const std::vector<float>& screen_size) {
    const float fy = row_y(SPELL_ROWS, row);
    if (row % 2 == 1) {
        screen.bands.push_back(table_band(fy, TABLE_ROW_PITCH, DARKGRAY, screen_size));
    }
    const std::vector<std::string> cells = spell_table_row(spell, spells);
    for (std::size_t column = 0; column < cells.size(); ++column) {
        const Column& at = table_columns[column];
        screen.texts.push_back(cell(at, cells[column], fy, at.color, screen_size));
    }
}

// The spell book, one row a spell; a book longer than the table ends with a row that says
// how many spells are left out.
void add_spell_table(Controls_screen& screen, const std::vector<Spell>& spells,
                     const std::vector<float>& screen_size) {
    add_table_header(screen, screen_size);
    if (spells.empty()) {
        screen.texts.push_back(cell(name_column, "The spell book is empty.", row_y(SPELL_ROWS, 0),
                                    RAYWHITE, screen_size));
        return;
    }
    const std::size_t shown = spells.size() <= SPELLS_SHOWN ? spells.size() : SPELLS_SHOWN - 1;
    for (std::size_t row = 0; row < shown; ++row) {
        add_spell_row(screen, spells[row], spells, row, screen_size);
    }
    if (shown < spells.size()) {
        const std::string more = "... and " + std::to_string(spells.size() - shown) +
                                 " more: B in a combat prints them all.";
        screen.texts.push_back(
            cell(name_column, more, row_y(SPELL_ROWS, shown), RAYWHITE, screen_size));
    }
}

// What the Options screen says of the window's account of the fight, line by line.
const char* const NOTE_LINES[] = {
    "Messages go to standard output; while the switch on the right is on, the window tells the "
    "fight too.",
    "It starts on, with enemy turns paced (each held a moment), from a terminal too; a click "
    "changes a switch for this run."};

// A grey button whose rectangle fits the widest of the labels, centred on the point.
Button switch_button(const std::string& label, const std::vector<std::string>& labels,
                     const std::vector<float>& relative_position,
                     const std::vector<float>& screen_size) {
    Button button = create_button(SECONDARY, MEDIUM, relative_position, label, screen_size);
    float widest = 0.0f;
    for (const std::string& each : labels) {
        widest = std::max(widest, 2.0f * half_text_width(each, text_size(MEDIUM)));
    }
    const float width = widest + 2.0f * SWITCH_PADDING;
    button.rect.x = screen_size[0] * relative_position[0] - width / 2;
    button.rect.width = width;
    return button;
}

Account_switch create_switch(const std::string& on, const std::string& off, float fx,
                             const std::vector<float>& screen_size) {
    return {switch_button(on, {on, off}, {fx, BACK_Y}, screen_size),
            switch_button(off, {on, off}, {fx, BACK_Y}, screen_size)};
}

}  // namespace

Controls_screen create_controls_screen(const std::vector<Spell>& spells,
                                       const std::vector<float>& screen_size) {
    Controls_screen screen;
    screen.texts.push_back(
        label("Controls", 0.5f, TITLE_Y, Align::CENTRE, TITLE_SIZE, WHITE, screen_size));
    add_turn_keys(screen, screen_size);
    add_casting(screen, spells, screen_size);
    add_spell_table(screen, spells, screen_size);
    std::size_t note = 0;
    for (const char* line : NOTE_LINES) {
        screen.texts.push_back(label(line, 0.5f, row_y(NOTE_ROWS, note++), Align::CENTRE, NOTE_SIZE,
                                     LIGHTGRAY, screen_size));
    }
    screen.buttons.push_back(create_button(PRIMARY, MEDIUM, {0.5f, BACK_Y}, "Back", screen_size));
    screen.account_switch = create_switch("Messages in the window: on",
                                          "Messages in the window: off", SWITCH_X, screen_size);
    screen.pacing_switch =
        create_switch("Enemy turns: paced", "Enemy turns: instant", PACING_SWITCH_X, screen_size);
    screen.book = spells;
    return screen;
}

void draw_controls_screen(const Controls_screen& screen) {
    for (const Band& band : screen.bands) {
        DrawRectangleRec(band.rect, band.color);
    }
    for (const Text& text : screen.texts) {
        draw_text(text);
    }
    draw_buttons(screen.buttons);
    draw_button(account_switch_button(screen));
    draw_button(pacing_switch_button(screen));
    draw_focus(focus_order(screen), screen.focus);
}

const Button& account_switch_button(const Controls_screen& screen) {
    return window_tells_the_fight() ? screen.account_switch.on : screen.account_switch.off;
}

const Button& pacing_switch_button(const Controls_screen& screen) {
    return ennemy_turns_paced() ? screen.pacing_switch.on : screen.pacing_switch.off;
}

void draw_controls_frame(const Controls_screen& screen) {
    draw_frame([&screen] { draw_controls_screen(screen); });
}

std::vector<const Button*> focus_order(const Controls_screen& screen) {
    std::vector<const Button*> order;
    for (const Button& button : screen.buttons) {
        order.push_back(&button);
    }
    order.push_back(&account_switch_button(screen));
    order.push_back(&pacing_switch_button(screen));
    std::stable_sort(order.begin(), order.end(),
                     [](const Button* a, const Button* b) { return a->rect.x < b->rect.x; });
    return order;
}

bool handle_controls(Controls_screen& screen, bool& running) {
    if (WindowShouldClose()) {
        running = false;
        return true;
    }
    const std::vector<const Button*> order = focus_order(screen);
    const Menu_choice choice = take_menu_input(order, screen.focus, [&screen, &order] {
        return controls_help(button_labels(order), screen.focus, screen.book);
    });
    if (choice.back) {
        return true;
    }
    if (!choice.pressed) {
        return false;
    }
    const Button* pressed = order[*choice.pressed];
    if (pressed == &account_switch_button(screen)) {
        set_window_tells_the_fight(!window_tells_the_fight());
        say(account_switch_button(screen).text.text);
    } else if (pressed == &pacing_switch_button(screen)) {
        set_ennemy_turns_paced(!ennemy_turns_paced());
        say(pacing_switch_button(screen).text.text);
    }
    return pressed == &screen.buttons[BACK_BUTTON];
}
