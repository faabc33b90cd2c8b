#include "fight_account.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "combat.h"
#include "fight_log.h"
#include "fight_pacing.h"
#include "fight_record.h"
#include "frame.h"
#include "game_voice.h"
#include "game_window.h"
#include "key_words.h"
#include "raylib.h"
#include "spells.h"

namespace {

// Font sizes, the game's steps.
const int ROW_TEXT_SIZE = 15;
const int HEADING_SIZE = 20;

// Where the combat screen's account lies, as fractions of the screen: under the enemies'
// panels, which end at 0.575 of the height, the log on the left and the hints on the right.
const float SEPARATOR_Y = 0.605f;
const float HEADING_Y = 0.64f;
const Rows LOWER_ROWS{0.69f, 0.031f};
const std::size_t LOWER_ROW_COUNT = 10;
const float LEFT_X = 0.02f;
const float LOG_RIGHT_X = 0.48f;
const float HINTS_X = 0.52f;
const float SECOND_KEY_X = 0.75f;
const float RIGHT_X = 0.98f;
// The gap after a key's name, before what it does, in pixels.
const float KEY_GAP = 12.0f;
// Between the columns of the spell book's table, in pixels.
const float MIN_COLUMN_GAP = 8.0f;
const float MAX_COLUMN_GAP = 24.0f;

// The marks on the panels, in pixels.
const float MARK_THICKNESS = 3.0f;
const float BADGE_SIZE = 22.0f;
const float BADGE_GAP = 4.0f;
// Behind a bar's label.
const float LABEL_MARGIN = 2.0f;
const Color LABEL_BACKING = {0, 0, 0, 170};
// Beside the bars: their names on the left, the last action's amounts on the right; "XP"
// over the experience counts. Every colour reads at more than 4.5:1 on the black background.
const int BAR_WORDS_SIZE = 15;
const float BAR_WORDS_GAP = 4.0f;
const int XP_TAG_SIZE = 10;
const float XP_TAG_GAP = 2.0f;
const Color BAR_NAME_COLOR = LIGHTGRAY;
const Color LOSS_COLOR = ORANGE;
const Color GAIN_COLOR = GREEN;
// The log's echoes of a target's choice, and the window's own lines.
const Color ECHO_COLOR = GRAY;
const Color TOLD_COLOR = SKYBLUE;
const Color UNAFFORDABLE_COLOR = GRAY;

// What the hints say beside the keys of a turn and during an enemy's turn, and what the
// result's card says under it.
const char* const TURN_NOTE = "Every key spends the turn: reading the book with B too.";
const char* const ENNEMY_TURN_NOTE = "Any key or click goes on.";
const char* const RESULT_NOTE = "Any key or click: back to the menu.";

// The result's card, as fractions of the screen: over the panels at a combat's end, and on
// the menu above "Play" (whose top lies at 0.4375 of the height), where it has no note.
const float CARD_LEFT_X = 0.25f;
const float COMBAT_CARD_TOP = 0.2f;
const float MENU_CARD_TOP = 0.05f;
const float CARD_HEIGHT = 0.32f;
const float CARD_NOTE_ROOM = 0.05f;
const float CARD_TITLE_Y = 0.08f;
const float CARD_FIRST_TALLY_Y = 0.17f;
const float CARD_TALLY_PITCH = 0.055f;
const float CARD_NOTE_Y = 0.285f;
const int RESULT_TITLE_SIZE = 40;
const float CARD_BORDER = 3.0f;
const Color CARD_BACKING = {0, 0, 0, 230};

// The card of H's help over a screen: a box across the top, as wide as this fraction of the
// screen, its texts this far inside it, in pixels.
const float HELP_CARD_X = 0.1f;
const float HELP_CARD_TOP_Y = 0.03f;
const float HELP_CARD_PADDING = 12.0f;
const float HELP_CARD_ROW_PITCH = 18.0f;
const float HELP_CARD_BORDER = 2.0f;
const Color HELP_CARD_BACKING = {16, 16, 24, 255};

using Table_row = std::vector<std::string>;

std::vector<float> account_screen = {static_cast<float>(WINDOW_WIDTH),
                                     static_cast<float>(WINDOW_HEIGHT)};

float screen_x(float fraction) {
    return account_screen[0] * fraction;
}

float screen_y(float fraction) {
    return account_screen[1] * fraction;
}

// A text whose left edge lies at x and whose middle lies at the fraction fy of the height,
// with the spacing MeasureText counts, so that the width measured is the width drawn.
void draw_account_text(const std::string& characters, float x, float fy, int size, Color color) {
    if (characters.empty()) {
        return;
    }
    const auto whole_size = static_cast<float>(size);
    DrawTextEx(GetFontDefault(), characters.c_str(), {x, screen_y(fy) - whole_size / 2}, whole_size,
               measured_spacing(whole_size), color);
}

void draw_centred_text(const std::string& characters, float fy, int size, Color color) {
    draw_account_text(characters, screen_x(0.5f) - measured_width(characters, size) / 2, fy, size,
                      color);
}

// ---- the panels ----

// Each bar's label again over a dark translucent backing: white on the white empty part, or
// on a light fill, cannot be read, and the fill still shows through around and under it. A
// label's size is fractional, which MeasureText cuts to whole pixels, while the text is drawn
// at its whole size: measured at the next whole size, the backing is never the narrower.
void back_label(const Bar& bar) {
    const Text& label = bar.text;
    const float width = drawn_text_width(label.text, std::ceil(label.size));
    DrawRectangleRec(
        {label.position.x - LABEL_MARGIN, label.position.y, width + 2 * LABEL_MARGIN, label.size},
        LABEL_BACKING);
    draw_text(label);
}

// A bar of a panel, with its statistic and what the last action changed of it.
struct Panel_bar {
    const Bar* bar;
    Stats stat;
    float change;
};

float middle_fy(const Bar& bar) {
    return (bar.frame.y + bar.frame.height / 2) / account_screen[1];
}

// Beside each bar, outside the panel and its mark: the statistic's name on the left, ending
// at the same place for every bar, and on the right the amount the last action changed it by.
void tell_bars(const Rectangle& panel, const std::vector<Panel_bar>& bars) {
    const float names_right = panel.x - MARK_THICKNESS - BAR_WORDS_GAP;
    const float amounts_x = panel.x + panel.width + MARK_THICKNESS + BAR_WORDS_GAP;
    for (const Panel_bar& each : bars) {
        back_label(*each.bar);
        const std::string name = statistic_name(each.stat);
        draw_account_text(name, names_right - measured_width(name, BAR_WORDS_SIZE),
                          middle_fy(*each.bar), BAR_WORDS_SIZE, BAR_NAME_COLOR);
        if (each.change != 0.0f) {
            draw_account_text(signed_amount(each.change), amounts_x, middle_fy(*each.bar),
                              BAR_WORDS_SIZE, each.change < 0.0f ? LOSS_COLOR : GAIN_COLOR);
        }
    }
}

// "XP" over the experience count, above the panel and its mark: the rules put the count right
// after the name, with no room before it.
void name_experience(const Rectangle& panel, const Text& xp_text) {
    const float bottom = panel.y - MARK_THICKNESS - XP_TAG_GAP;
    draw_account_text("XP", xp_text.position.x,
                      (bottom - static_cast<float>(XP_TAG_SIZE) / 2) / account_screen[1],
                      XP_TAG_SIZE, BAR_NAME_COLOR);
}

void tell_panels(const Player_stats& player_stats, const std::vector<Ennemy_stats>& ennemies_stats,
                 std::size_t drawn) {
    for (std::size_t i = 0; i < drawn; ++i) {
        const Ennemy_stats& stats = ennemies_stats[i];
        const auto change = [&stats](Stats stat) { return ennemy_change(stats.rect, stat); };
        tell_bars(stats.rect, {
                                  {&stats.health_bar, HEALTH, change(HEALTH)},
                                  {&stats.shield_bar, SHIELD, change(SHIELD)},
                                  {&stats.speed_bar,  SPEED,  change(SPEED) },
                                  {&stats.tame_bar,   TAME,   change(TAME)  }
        });
        name_experience(stats.rect, stats.xp_text);
    }
    const Player_stats& stats = player_stats;
    tell_bars(stats.rect, {
                              {&stats.health_bar, HEALTH, player_change(HEALTH)},
                              {&stats.shield_bar, SHIELD, player_change(SHIELD)},
                              {&stats.speed_bar,  SPEED,  player_change(SPEED) },
                              {&stats.mana_bar,   MANA,   player_change(MANA)  },
                              {&stats.energy_bar, ENERGY, player_change(ENERGY)}
    });
    name_experience(stats.rect, stats.xp_text);
}

// A gold frame just outside the panel of whoever acts.
void mark_panel(const Rectangle& panel) {
    draw_outline(panel, MARK_THICKNESS, GOLD);
}

// The enemy's number for target choice, on a gold square above the panel's left corner.
void number_panel(const Rectangle& panel, std::size_t number) {
    const Rectangle badge{panel.x, panel.y - MARK_THICKNESS - BADGE_GAP - BADGE_SIZE, BADGE_SIZE,
                          BADGE_SIZE};
    DrawRectangleRec(badge, GOLD);
    const std::string digits = std::to_string(number);
    const float x = badge.x + (BADGE_SIZE - measured_width(digits, HEADING_SIZE)) / 2;
    const float fy = (badge.y + BADGE_SIZE / 2) / account_screen[1];
    draw_account_text(digits, x, fy, HEADING_SIZE, BLACK);
}

void draw_panel_marks(const Frame_prompt& prompt, const Player_stats& player_stats,
                      const std::vector<Ennemy_stats>& ennemies_stats, std::size_t drawn) {
    if (prompt.wait == Frame_wait::ENNEMY_TURN) {
        if (prompt.acting_ennemy < drawn) {
            mark_panel(ennemies_stats[prompt.acting_ennemy].rect);
        }
        return;
    }
    if (prompt.wait != Frame_wait::PLAYER_TURN && prompt.wait != Frame_wait::SPELL_ENTRY &&
        prompt.wait != Frame_wait::TARGET_CHOICE) {
        return;
    }
    mark_panel(player_stats.rect);
    if (prompt.wait == Frame_wait::TARGET_CHOICE) {
        for (std::size_t i = 0; i < drawn; ++i) {
            number_panel(ennemies_stats[i].rect, i + 1);
        }
    }
}

// ---- the log ----

struct Log_row {
    std::string text;
    Color color{};
};

// The game's lines in grey, the last one written brighter; the echoes of a target's choice
// dimmed; the window's own in colours of their own.
Color line_color(Line_kind kind, bool newest) {
    switch (kind) {
        case Line_kind::TARGET_ECHO:
            return ECHO_COLOR;
        case Line_kind::TOLD:
            return TOLD_COLOR;
        case Line_kind::HEADING:
            return GOLD;
        default:  // Line_kind::PRINTED
            return newest ? RAYWHITE : LIGHTGRAY;
    }
}

// The log's rows, newest at the bottom, laid out again only when the lines changed since.
struct Log_layout {
    std::size_t changes = std::numeric_limits<std::size_t>::max();
    std::vector<float> screen;
    std::vector<Log_row> rows;
};

Log_layout log_layout;

std::vector<Log_row> lay_out_log() {
    const std::deque<Fight_line>& lines = fight_lines();
    const float width = screen_x(LOG_RIGHT_X) - screen_x(LEFT_X);
    std::vector<Log_row> rows;
    for (auto line = lines.rbegin(); line != lines.rend() && rows.size() < LOWER_ROW_COUNT;
         ++line) {
        const Color color = line_color(line->kind, line == lines.rbegin());
        const std::vector<std::string> pieces = wrapped_rows(line->text, width, ROW_TEXT_SIZE);
        for (auto piece = pieces.rbegin(); piece != pieces.rend() && rows.size() < LOWER_ROW_COUNT;
             ++piece) {
            rows.push_back({*piece, color});
        }
    }
    std::reverse(rows.begin(), rows.end());
    return rows;
}

const std::vector<Log_row>& log_rows() {
    if (log_layout.changes != fight_lines_changes() || log_layout.screen != account_screen) {
        log_layout.rows = lay_out_log();
        log_layout.changes = fight_lines_changes();
        log_layout.screen = account_screen;
    }
    return log_layout.rows;
}

void draw_log() {
    draw_account_text("Messages", screen_x(LEFT_X), HEADING_Y, HEADING_SIZE, SKYBLUE);
    const std::vector<Log_row>& rows = log_rows();
    // The rows fill the log from the bottom up.
    const std::size_t first = LOWER_ROW_COUNT - rows.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        draw_account_text(rows[i].text, screen_x(LEFT_X), row_y(LOWER_ROWS, first + i),
                          ROW_TEXT_SIZE, rows[i].color);
    }
}

// ---- the hints ----

float hints_width() {
    return screen_x(RIGHT_X) - screen_x(HINTS_X);
}

void draw_hint_heading(const std::string& heading) {
    draw_account_text(fitted_text(heading, hints_width(), HEADING_SIZE), screen_x(HINTS_X),
                      HEADING_Y, HEADING_SIZE, GOLD);
}

void draw_hint_row(const std::string& text, std::size_t row, Color color) {
    draw_account_text(fitted_text(text, hints_width(), ROW_TEXT_SIZE), screen_x(HINTS_X),
                      row_y(LOWER_ROWS, row), ROW_TEXT_SIZE, color);
}

// The pieces one after the other from x, as far as the right edge: the first piece that does
// not fit is cut, the rest left out.
void draw_pieces(const Pieces& pieces, float x, float right, std::size_t row) {
    const float spacing = measured_spacing(static_cast<float>(ROW_TEXT_SIZE));
    for (const Piece& piece : pieces) {
        const std::string shown = fitted_text(piece.characters, right - x, ROW_TEXT_SIZE);
        draw_account_text(shown, x, row_y(LOWER_ROWS, row), ROW_TEXT_SIZE, piece.color);
        if (shown != piece.characters) {
            return;
        }
        x += measured_width(shown, ROW_TEXT_SIZE) + spacing;
    }
}

// A key in gold and what it does after it, from x to the right edge at most; the words of
// every key of a list start at the same place, key_width after x.
void draw_key_hint(const Combat_key& key, float x, float key_width, float right, std::size_t row) {
    draw_account_text(key.label, x, row_y(LOWER_ROWS, row), ROW_TEXT_SIZE, GOLD);
    const float words_x = x + key_width + KEY_GAP;
    draw_account_text(fitted_text(key.what, right - words_x, ROW_TEXT_SIZE), words_x,
                      row_y(LOWER_ROWS, row), ROW_TEXT_SIZE, RAYWHITE);
}

// The columns' left edges: each as wide as its widest cell, the gaps shared out of the room
// left, the last column cut at the right edge when even that is not enough.
std::vector<float> column_edges(const std::vector<Table_row>& rows) {
    const std::size_t columns = spell_table_headings().size();
    std::vector<float> widths(columns, 0.0f);
    for (const Table_row& row : rows) {
        for (std::size_t column = 0; column < columns; ++column) {
            widths[column] = std::max(widths[column], measured_width(row[column], ROW_TEXT_SIZE));
        }
    }
    float total = 0.0f;
    for (float width : widths) {
        total += width;
    }
    const float gap = std::clamp((hints_width() - total) / static_cast<float>(columns - 1),
                                 MIN_COLUMN_GAP, MAX_COLUMN_GAP);
    std::vector<float> edges;
    float x = screen_x(HINTS_X);
    for (float width : widths) {
        edges.push_back(x);
        x += width + gap;
    }
    return edges;
}

void draw_band(std::size_t row, Color color) {
    const float height = screen_y(LOWER_ROWS.pitch);
    DrawRectangleRec({screen_x(HINTS_X) - 4.0f, screen_y(row_y(LOWER_ROWS, row)) - height / 2,
                      hints_width() + 4.0f, height},
                     color);
}

// The spell book as the Options screen shows it, from the given row down; a book too long for
// the rows left ends with a row that says how many spells are left out.
void draw_book_table(const std::vector<Spell>& spells, std::size_t first_row) {
    const std::size_t room = LOWER_ROW_COUNT - first_row - 1;
    const std::size_t shown = spells.size() <= room ? spells.size() : room - 1;
    std::vector<Table_row> rows = {spell_table_headings()};
    for (std::size_t i = 0; i < shown; ++i) {
        rows.push_back(spell_table_row(spells[i], spells));
    }
    const std::vector<float> edges = column_edges(rows);
    const std::size_t columns = edges.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i % 2 == 0) {
            draw_band(first_row + i, i == 0 ? DARKBLUE : DARKGRAY);
        }
        for (std::size_t column = 0; column < columns; ++column) {
            const float right = column + 1 < columns ? edges[column + 1] : screen_x(RIGHT_X);
            const Color color = i == 0 || column == columns - 1 ? GOLD : RAYWHITE;
            draw_account_text(fitted_text(rows[i][column], right - edges[column], ROW_TEXT_SIZE),
                              edges[column], row_y(LOWER_ROWS, first_row + i), ROW_TEXT_SIZE,
                              color);
        }
    }
    if (spells.empty()) {
        draw_hint_row("The spell book is empty.", first_row + 1, RAYWHITE);
    } else if (shown < spells.size()) {
        draw_hint_row(
            "... and " + std::to_string(spells.size() - shown) + " more on standard output.",
            first_row + rows.size(), RAYWHITE);
    }
}

void draw_turn_hints(const Player& player) {
    draw_hint_heading("Your turn: press one key");
    const float columns[] = {screen_x(HINTS_X), screen_x(SECOND_KEY_X), screen_x(RIGHT_X)};
    float key_width = 0.0f;
    for (const Combat_key& key : turn_keys()) {
        key_width = std::max(key_width, measured_width(key.label, ROW_TEXT_SIZE));
    }
    std::size_t at = 0;
    for (const Combat_key& key : turn_keys()) {
        const std::size_t column = at % 2;
        draw_key_hint(key, columns[column], key_width, columns[column + 1] - KEY_GAP, at / 2);
        ++at;
    }
    const std::size_t note_row = (at + 1) / 2;
    draw_hint_row(TURN_NOTE, note_row, SKYBLUE);
    if (spell_book_shown()) {
        draw_book_table(player.spells, note_row + 1);
    }
}

// The spell entry's keys: the arrows type, the keys that end the entry finish the spell.
Pieces entry_keys() {
    return joined(
        joined(key_pieces(keys_with(casting_keys(), END_SPELL, false), ", "), words(": type   ")),
        joined(key_pieces(keys_with(casting_keys(), END_SPELL, true), " or "), words(": finish")));
}

// A spell of the entry's list: its name, and what to type for it; dimmed, with what it
// needs, when the mage lacks the mana for it.
void draw_candidate(const Spell& spell, const Player& player, float name_width, std::size_t row) {
    const bool affordable = player.mana - static_cast<float>(spell.mana_cost) >= 0;
    std::string typed = combinaison_to_type(spell, player.spells);
    if (!affordable) {
        typed += "  (needs " + std::to_string(spell.mana_cost) + " mana)";
    }
    const float combination_x = screen_x(HINTS_X) + name_width + MAX_COLUMN_GAP;
    draw_account_text(fitted_text(spell.name, name_width, ROW_TEXT_SIZE), screen_x(HINTS_X),
                      row_y(LOWER_ROWS, row), ROW_TEXT_SIZE,
                      affordable ? WHITE : UNAFFORDABLE_COLOR);
    draw_account_text(fitted_text(typed, screen_x(RIGHT_X) - combination_x, ROW_TEXT_SIZE),
                      combination_x, row_y(LOWER_ROWS, row), ROW_TEXT_SIZE,
                      affordable ? GOLD : UNAFFORDABLE_COLOR);
}

void draw_entry_hints(const std::vector<int>& entered, const Player& player) {
    const std::vector<Spell>& spells = player.spells;
    draw_hint_heading("Casting a spell");
    draw_pieces(entry_keys(), screen_x(HINTS_X), screen_x(RIGHT_X), 0);
    draw_hint_row(
        "Typed: " + (entered.empty() ? std::string("nothing yet") : combinaison_words(entered)), 1,
        RAYWHITE);
    const std::vector<const Spell*> candidates = spells_it_may_become(entered, spells);
    draw_hint_row(candidates.empty() ? "No spell of the book begins so." : "It may become:", 2,
                  SKYBLUE);
    float name_width = 0.0f;
    for (const Spell* spell : candidates) {
        name_width = std::max(name_width, measured_width(spell->name, ROW_TEXT_SIZE));
    }
    const std::size_t first = 3;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::size_t row = first + i;
        if (row + 1 == LOWER_ROW_COUNT && candidates.size() > LOWER_ROW_COUNT - first) {
            draw_hint_row("... and " + std::to_string(candidates.size() - i) + " more", row,
                          RAYWHITE);
            break;
        }
        draw_candidate(*candidates[i], player, name_width, row);
    }
}

// A row for each enemy on screen: the keys that choose it, then its name.
void draw_target_hints(const std::vector<Ennemy>& ennemies, std::size_t drawn) {
    draw_hint_heading("Choose the enemy to hit");
    for (std::size_t i = 0; i < drawn && i < LOWER_ROW_COUNT; ++i) {
        const std::vector<const Combat_key*> keys =
            keys_with(target_keys(), static_cast<int>(i + 1), true);
        if (keys.empty()) {
            break;  // no key reaches an enemy so far down the list
        }
        draw_pieces(joined(key_pieces(keys, " or "), words(":  " + ennemies[i].name)),
                    screen_x(HINTS_X), screen_x(RIGHT_X), i);
    }
}

void draw_hints(const Frame_prompt& prompt, const Player& player,
                const std::vector<Ennemy>& ennemies, std::size_t drawn) {
    switch (prompt.wait) {
        case Frame_wait::PLAYER_TURN:
            draw_turn_hints(player);
            break;
        case Frame_wait::SPELL_ENTRY:
            draw_entry_hints(prompt.entered, player);
            break;
        case Frame_wait::TARGET_CHOICE:
            draw_target_hints(ennemies, drawn);
            break;
        case Frame_wait::ENNEMY_TURN:
            if (prompt.acting_ennemy < ennemies.size()) {
                draw_hint_heading(ennemies[prompt.acting_ennemy].name + "'s turn");
                draw_hint_row(ENNEMY_TURN_NOTE, 0, RAYWHITE);
            }
            break;
        case Frame_wait::COMBAT_RESULT:  // the result's card says what to press
            draw_hint_heading("The combat is over");
            break;
        default:
            break;
    }
}

// ---- the result ----

struct Result_look {
    const char* title;
    Color color;
};

Result_look result_look(Combat_result result) {
    switch (result) {
        case Combat_result::VICTORY:
            return {"Victory", GREEN};
        case Combat_result::DEFEAT:
            return {"Defeat", RED};
        default:  // Combat_result::ESCAPED
            return {"Escaped", GOLD};
    }
}

std::vector<std::string> tally_rows(const Combat_tally& tally) {
    return {"Turns: " + std::to_string(tally.turns) +
                "      Spells cast: " + std::to_string(tally.spells_cast),
            "Damage dealt: " + amount_text(tally.damage_dealt) +
                "      Damage taken: " + amount_text(tally.damage_taken)};
}

// The last combat's result in large letters, in its colour, over the combat's tally, on a
// dark card across the middle of the screen whose top lies at the fraction top of the height;
// with a note under them when the card waits for a key.
void draw_result_card(float top, const char* note) {
    const Result_look look = result_look(combat_result());
    const float height = note != nullptr ? CARD_HEIGHT : CARD_HEIGHT - CARD_NOTE_ROOM;
    const Rectangle card{screen_x(CARD_LEFT_X), screen_y(top), screen_x(1.0f - 2 * CARD_LEFT_X),
                         screen_y(height)};
    DrawRectangleRec(card, CARD_BACKING);
    draw_outline(card, CARD_BORDER, look.color);
    draw_centred_text(look.title, top + CARD_TITLE_Y, RESULT_TITLE_SIZE, look.color);
    float fy = top + CARD_FIRST_TALLY_Y;
    for (const std::string& row : tally_rows(combat_tally())) {
        draw_centred_text(row, fy, HEADING_SIZE, RAYWHITE);
        fy += CARD_TALLY_PITCH;
    }
    if (note != nullptr) {
        draw_centred_text(note, top + CARD_NOTE_Y, ROW_TEXT_SIZE, LIGHTGRAY);
    }
}

}  // namespace

void lay_out_fight_account(const std::vector<float>& screen_size) {
    account_screen = screen_size;
}

void draw_fight_account(const Player& player, const Player_stats& player_stats,
                        const std::vector<Ennemy>& ennemies,
                        const std::vector<Ennemy_stats>& ennemies_stats) {
    if (!window_tells_the_fight()) {
        return;
    }
    const std::size_t drawn = std::min(ennemies.size(), ennemies_stats.size());
    const Frame_prompt& prompt = frame_prompt();
    tell_panels(player_stats, ennemies_stats, drawn);
    draw_panel_marks(prompt, player_stats, ennemies_stats, drawn);
    DrawRectangleRec({screen_x(LEFT_X), screen_y(SEPARATOR_Y), screen_x(RIGHT_X - LEFT_X), 1.0f},
                     DARKGRAY);
    draw_log();
    draw_hints(prompt, player, ennemies, drawn);
    if (prompt.wait == Frame_wait::COMBAT_RESULT && combat_result() != Combat_result::NONE) {
        draw_result_card(COMBAT_CARD_TOP, RESULT_NOTE);
    }
}

void draw_menu_account() {
    // The result is none from a combat's start until its end, and before the run's first.
    if (window_tells_the_fight() && combat_result() != Combat_result::NONE) {
        draw_result_card(MENU_CARD_TOP, nullptr);
    }
}

std::vector<std::string> result_words() {
    if (combat_result() == Combat_result::NONE) {
        return {};
    }
    std::vector<std::string> result = {result_look(combat_result()).title};
    for (const std::string& row : tally_rows(combat_tally())) {
        result.push_back(row);
    }
    return result;
}

void draw_card() {
    const Help& help = card();
    if (!window_tells_the_fight() || help.place.empty()) {
        return;
    }
    const float left = screen_x(HELP_CARD_X);
    const float width = screen_x(1.0f - 2 * HELP_CARD_X);
    const float text_width = width - 2 * HELP_CARD_PADDING;
    std::vector<std::string> rows;
    for (const std::string& line : help.lines) {
        const std::vector<std::string> pieces = wrapped_rows(line, text_width, ROW_TEXT_SIZE);
        rows.insert(rows.end(), pieces.begin(), pieces.end());
    }
    const float top = screen_y(HELP_CARD_TOP_Y);
    const float heading_height = static_cast<float>(HEADING_SIZE) + HELP_CARD_PADDING;
    // As many rows as the screen holds under the heading; the last one says the rest is cut.
    const auto room = static_cast<std::size_t>(
        std::max(0.0f, (account_screen[1] - 2 * top - heading_height - 2 * HELP_CARD_PADDING) /
                           HELP_CARD_ROW_PITCH));
    if (rows.size() > room && room > 0) {
        rows.resize(room);
        rows.back() = "...";
    }
    const float height = heading_height + static_cast<float>(rows.size()) * HELP_CARD_ROW_PITCH +
                         2 * HELP_CARD_PADDING;
    const Rectangle box{left, top, width, height};
    DrawRectangleRec(box, HELP_CARD_BACKING);
    draw_outline(box, HELP_CARD_BORDER, GOLD);
    const float x = left + HELP_CARD_PADDING;
    float y = top + HELP_CARD_PADDING + static_cast<float>(HEADING_SIZE) / 2;
    draw_account_text(fitted_text(help.place, text_width, HEADING_SIZE), x, y / account_screen[1],
                      HEADING_SIZE, GOLD);
    y += heading_height - static_cast<float>(HEADING_SIZE) / 2 + HELP_CARD_ROW_PITCH / 2;
    for (const std::string& row : rows) {
        draw_account_text(row, x, y / account_screen[1], ROW_TEXT_SIZE, RAYWHITE);
        y += HELP_CARD_ROW_PITCH;
    }
}

void combat_starts() {
    hide_spell_book();
}

void combat_ends() {
    hide_spell_book();
}

void start_fight_account(const std::vector<float>& screen_size) {
    lay_out_fight_account(screen_size);
    set_frame_prompt({});
    start_fight_log();
    start_fight_pacing();
    start_fight_record();
}

void stop_fight_account() {
    stop_fight_log();
}
