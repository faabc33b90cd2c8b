// The rules that every frame the program draws and every line it prints must keep, whatever
// input came before: the menu, the controls screen and the combat screen as they must look,
// bars that never rise, and lines that match what the screen shows.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "characters.h"
#include "fight_pacing.h"
#include "raylib.h"
#include "raylib_double.h"
#include "screen.h"
#include "screen_reading.h"
#include "soak_state.h"
#include "spells.h"
#include "ui_elements.h"

namespace soak {

namespace {

// A combat that draws this many frames has hung in a wait that never ends. With this random
// player a combat ends within a few hundred frames: the longest of 50 200 combats (10 million
// frames, seed 7) took 727. Every wait ends at each frame with a chance of a few percent and
// a combat holds a bounded number of turns but for enemy misses, so the length of a combat
// has an exponential tail, and one over twenty-five times the longest seen does not happen
// by chance.
const std::size_t COMBAT_FRAME_LIMIT = 20000;

const std::size_t LINE_HISTORY = 12;

const char* const WON = "You won";
const char* const DEAD = "You are dead";
const char* const ESCAPED = "Escape succesfully";
const char* const PLAYER_NAME = "Odric le dieu";
const std::string RETURNS = std::string(PLAYER_NAME) + " returns to the fight";

// The log of the window's account lies under the enemies' panels, left of the middle.
const Rectangle LOG_PART = {0.0f, 360.0f, 600.0f, 240.0f};

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

const char* screen_name(Shown shown) {
    switch (shown) {
        case Shown::MENU:
            return "the menu";
        case Shown::CONTROLS:
            return "the controls screen";
        case Shown::COMBAT:
            return "a combat";
        default:
            return "nothing";
    }
}

// ---- standard output ----

// The lines of the spell book's cards, which the window shows as a table instead of in its log.
bool is_a_card_line(const std::string& line) {
    static const std::vector<std::string> spells = [] {
        std::vector<std::string> names;
        for (const Spell& spell : test_support::catalogue()) {
            names.push_back(spell.name);
        }
        return names;
    }();
    for (const char* start : {"Damage : ", "Mana cost : ", "Health cost : ", "Precision : ",
                              "Elements : ", "Combinaison : "}) {
        if (line.rfind(start, 0) == 0) {
            return true;
        }
    }
    return line.empty() || line == "Zone" ||
           std::find(spells.begin(), spells.end(), line) != spells.end();
}

void count_line(Totals& totals, const std::string& line) {
    totals.player_casts += line.rfind(std::string(PLAYER_NAME) + " casts ", 0) == 0 ? 1 : 0;
    totals.target_choices += line == "Selecting target ennemi" ? 1 : 0;
    totals.no_such_spell += line == "Spell doesn't exist" ? 1 : 0;
    totals.not_enough_mana += line == "Not enough mana" ? 1 : 0;
    totals.spell_books += line == "Fire Ball" ? 1 : 0;
}

// The result's title the end of a combat gives: a death outweighs the rest, a victory an
// escape.
void note_result(Soak& soak, const std::string& line) {
    if (line == DEAD) {
        soak.result = "Defeat";
    } else if (line == WON && soak.result != "Defeat") {
        soak.result = "Victory";
    } else if (line == ESCAPED && soak.result.empty()) {
        soak.result = "Escaped";
    }
}

void take_line(Soak& soak, const std::string& line) {
    soak.printed_since_combat_frame = true;
    soak.recent_lines.push_back(line);
    if (soak.recent_lines.size() > LINE_HISTORY) {
        soak.recent_lines.pop_front();
    }
    count_line(soak.totals, line);
    if (!is_a_card_line(line)) {
        soak.last_told_line = line;
    }
    if (line == RETURNS) {
        // Printed by Play, in the menu, before the first frame of the combat.
        if (soak.shown != Shown::MENU || !soak.mage_fell) {
            fail("\"" + line + "\" without a defeat in the last combat");
        }
        soak.mage_fell = false;
        soak.player_health = soak.player_shield = soak.player_mana = Falling_value{};
        return;
    }
    if (soak.shown != Shown::COMBAT) {
        fail("a line was printed outside a combat: \"" + line + "\"");
    }
    soak.mage_fell = soak.mage_fell || line == DEAD;
    if (line == WON && soak.ennemies != 0) {
        fail("\"You won\" with " + std::to_string(soak.ennemies) + " enemies left");
    }
    if (line == WON || line == DEAD || line == ESCAPED) {
        soak.ended = true;
        note_result(soak, line);
        soak.totals.wins += line == WON ? 1 : 0;
        soak.totals.deaths += line == DEAD ? 1 : 0;
        soak.totals.escapes += line == ESCAPED ? 1 : 0;
    } else if (ends_with(line, " is dead")) {
        if (soak.ennemies == 0) {
            fail("\"" + line + "\" with no enemy left in the combat");
        }
        --soak.ennemies;
        soak.ennemy_health.clear();
        soak.ennemy_shield.clear();
    }
}

// ---- the window's account of the fight ----

Rectangle box_of(const test_double::Draw_call& call) {
    if (call.kind != test_double::Call::TEXT) {
        return call.rect;
    }
    return {call.position.x, call.position.y,
            static_cast<float>(MeasureText(call.text.c_str(), static_cast<int>(call.size))),
            call.size};
}

bool inside(const Rectangle& inner, const Rectangle& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

void check_inside_the_screen(const std::vector<test_double::Draw_call>& calls, const char* where) {
    for (const test_double::Draw_call& call : calls) {
        if (call.kind != test_double::Call::CLEAR &&
            !inside(box_of(call), test_support::whole_screen())) {
            fail(std::string("the window's account draws \"") + call.text + "\" past the screen " +
                 where);
        }
    }
}

// The window's own lines in the log, after the game's: what an action did, what a silent turn
// did, and where a combat begins.
bool is_the_windows_own(const test_double::Draw_call& row) {
    return ColorIsEqual(row.color, SKYBLUE) || ColorIsEqual(row.color, GOLD);
}

// The log's rows, top to bottom.
std::vector<const test_double::Draw_call*> log_rows(
    const std::vector<test_double::Draw_call>& after) {
    std::vector<const test_double::Draw_call*> rows;
    for (const test_double::Draw_call& call : after) {
        if (call.kind == test_double::Call::TEXT && inside(box_of(call), LOG_PART)) {
            rows.push_back(&call);
        }
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto* a, const auto* b) { return a->position.y < b->position.y; });
    return rows;
}

// The account of a combat: inside the screen, no panel of its own, and the line printed last
// (but for the book's cards) in the log, with nothing under it but the window's own lines.
void check_combat_account(const Soak& soak, const std::vector<test_double::Draw_call>& after) {
    check_inside_the_screen(after, "in a combat");
    for (const test_double::Draw_call& call : after) {
        if (call.kind == test_double::Call::RECTANGLE &&
            (ColorIsEqual(call.color, BLUE) || ColorIsEqual(call.color, PURPLE))) {
            fail("the window's account draws a panel after the player's");
        }
    }
    if (!soak.last_told_line) {
        return;
    }
    const std::vector<const test_double::Draw_call*> rows = log_rows(after);
    auto row = rows.rbegin();
    while (row != rows.rend() && (*row)->text != *soak.last_told_line &&
           is_the_windows_own(**row)) {
        ++row;
    }
    if (row == rows.rend() || (*row)->text != *soak.last_told_line) {
        fail("the log's newest rows are not the line printed last, \"" + *soak.last_told_line +
             "\", then the window's own: \"" + (row != rows.rend() ? (*row)->text : "") +
             "\" is in the way");
    }
}

// A frame of the result held at a combat's end: its title, in large letters over the panels.
const test_double::Draw_call* result_title(const std::vector<test_double::Draw_call>& after) {
    for (const test_double::Draw_call& call : after) {
        if (call.kind == test_double::Call::TEXT &&
            (call.text == "Victory" || call.text == "Defeat" || call.text == "Escaped")) {
            return &call;
        }
    }
    return nullptr;
}

// After a combat the result shows the end the lines printed: its title in its colour.
void check_result(const std::string& expected, const test_double::Draw_call& title,
                  const char* where) {
    const Color colors[] = {GREEN, RED, GOLD};
    const char* const titles[] = {"Victory", "Defeat", "Escaped"};
    for (std::size_t i = 0; i < 3; ++i) {
        if (title.text == titles[i] && !ColorIsEqual(title.color, colors[i])) {
            fail(std::string("the result \"") + titles[i] + "\" is not in its colour " + where);
        }
    }
    if (title.text != expected) {
        fail("the result says \"" + title.text + "\" " + where + " after the lines of \"" +
             expected + "\"");
    }
}

// After a combat of this run, the menu shows its result with its tally: texts on a card.
// Otherwise, or with the account off, the menu is only its buttons.
void check_menu_account(const Soak& soak, const std::vector<test_double::Draw_call>& after) {
    if (!soak.account_on || !soak.combat_over) {
        if (!after.empty()) {
            fail("a menu frame holds something other than a black background and buttons");
        }
        return;
    }
    check_inside_the_screen(after, "on the menu");
    const test_double::Draw_call* title = result_title(after);
    if (title == nullptr) {
        fail("the menu does not show the last combat's result");
    }
    check_result(soak.result, *title, "on the menu");
    for (const test_double::Draw_call& call : after) {
        if (call.kind == test_double::Call::TEXT && &call != title &&
            call.text.rfind("Turns: ", 0) != 0 && call.text.rfind("Damage dealt: ", 0) != 0) {
            fail("the menu's result holds \"" + call.text + "\", which is no tally");
        }
    }
}

// ---- the keyboard's focus and H's card ----

bool same_rect(const Rectangle& a, const Rectangle& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// No card while the window's account is off; in a menu, the card the last keys asked for.
void check_card(Soak& soak, const Card_reading& card, const char* where) {
    Menus_state& menus = soak.menus;
    if (!soak.account_on) {
        if (card.drawn) {
            fail(std::string("a card is drawn over ") + where +
                 " while the window's account is off");
        }
        return;
    }
    if (menus.card == Card::UNKNOWN) {
        return;
    }
    if (menus.card == Card::NONE && card.drawn) {
        fail(std::string("a card is drawn over ") + where + " that no key asked for, or after " +
             "the next key");
    }
    if (menus.card != Card::SHOWN) {
        return;
    }
    const std::vector<std::string>& headings = menus.card_headings;
    if (!card.drawn || card.texts.empty() ||
        std::find(headings.begin(), headings.end(), card.texts[0]) == headings.end()) {
        fail(std::string("no card \"") + headings.front() + "\" over " + where);
    }
    if (!menus.speech_on && (card.texts[0] == "Speech on" || card.texts[0] == "Speech off")) {
        menus.speech_on = card.texts[0] == "Speech on";
    }
}

// No outline until a key has moved or pressed the focus; then one round the focused button.
void check_focus(const Soak& soak, const Focus_reading& focus,
                 const std::vector<Rectangle>& buttons, std::size_t focused, const char* where) {
    if (!soak.menus.focus_shown) {
        if (focus.drawn) {
            fail(std::string("the focus is drawn on ") + where + " before any key used it");
        }
        return;
    }
    if (!focus.drawn || focused >= buttons.size() || !same_rect(focus.framed, buttons[focused])) {
        fail(std::string("the focus on ") + where + " is not round button " +
             std::to_string(focused + 1));
    }
}

// ---- the menu ----

void check_menu(Soak& soak, const Frame_reading& reading) {
    if (!reading.cleared_black_first || !reading.panels.empty()) {
        fail("a menu frame holds something other than a black background and buttons");
    }
    check_menu_account(soak, reading.after);
    check_card(soak, reading.card, "the menu");
    const char* const labels[] = {"Play", "Options", "Quit"};
    const Color colors[] = {BLUE, GRAY, RED};
    if (reading.buttons.size() != 3) {
        fail("the menu shows " + std::to_string(reading.buttons.size()) + " buttons");
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const Button_reading& button = reading.buttons[i];
        if (button.label != labels[i] || !ColorIsEqual(button.color, colors[i])) {
            fail("menu button " + std::to_string(i) + " is \"" + button.label + "\"");
        }
    }
    if (soak.first_menu.empty()) {
        soak.first_menu = reading.buttons;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const Rectangle& now = reading.buttons[i].rect;
        const Rectangle& first = soak.first_menu[i].rect;
        if (now.x != first.x || now.y != first.y || now.width != first.width ||
            now.height != first.height) {
            fail("menu button \"" + reading.buttons[i].label + "\" moved since the first menu");
        }
    }
    soak.buttons.clear();
    for (const Button_reading& button : reading.buttons) {
        soak.buttons.push_back(button.rect);
    }
    check_focus(soak, reading.focus, soak.buttons, soak.menus.menu_focus, "the menu");
}

void end_combat(Soak& soak) {
    if (!soak.ended) {
        fail("the combat left the screen without \"You won\", \"You are dead\" or \"" +
             std::string(ESCAPED) + "\"");
    }
    soak.combat_over = true;
    Totals& totals = soak.totals;
    ++totals.combats;
    totals.longest_combat = std::max(totals.longest_combat, soak.combat_frames);
}

void on_menu_frame(Soak& soak, const Frame_reading& reading) {
    if (soak.shown == Shown::COMBAT) {
        end_combat(soak);
    }
    check_menu(soak, reading);
    soak.shown = Shown::MENU;
}

// ---- the combat screen ----

void start_combat(Soak& soak, const Frame_reading& reading) {
    if (soak.mage_fell) {
        fail("a combat began with the mage that fell in the last one");
    }
    soak.combat_frames = 0;
    soak.ended = false;
    soak.result.clear();
    soak.frames_after_end = 0;
    soak.result_frames = 0;
    soak.ennemy_turn_frames = 0;
    soak.ennemies = static_cast<int>(reading.panels.size()) - 1;
    if (soak.ennemies != 1) {
        fail("a combat starts with " + std::to_string(soak.ennemies) + " enemy panels, not one");
    }
    soak.ennemy_health.clear();
    soak.ennemy_shield.clear();
}

void check_falling(Falling_value& last, const Bar_reading& bar, const std::string& whose) {
    if (last.seen && bar.value > last.value) {
        fail(whose + " " + stat_name(bar.fill_color) + " rose from " + std::to_string(last.value) +
             " to " + std::to_string(bar.value));
    }
    last = {true, bar.value};
}

void check_bar(const Bar_reading& bar, const Color& expected, const std::string& whose) {
    const std::string what = whose + " " + stat_name(expected) + " bar";
    if (!ColorIsEqual(bar.fill_color, expected)) {
        fail(what + " has the colour of " + stat_name(bar.fill_color));
    }
    if (!bar.label_read) {
        fail(what + " has the label \"" + bar.label + "\"");
    }
    // Energy and tame have no rule that keeps them within their bar.
    const bool bounded =
        ColorIsEqual(expected, type_color(HEALTH)) || ColorIsEqual(expected, type_color(SHIELD)) ||
        ColorIsEqual(expected, type_color(SPEED)) || ColorIsEqual(expected, type_color(MANA));
    if (!bounded) {
        return;
    }
    if (bar.value < 0 || bar.fill_width < 0.0f) {
        fail(what + " shows " + bar.label + " below 0 (fill width " +
             std::to_string(bar.fill_width) + ")");
    }
    if (bar.value > bar.max_value) {
        fail(what + " shows " + bar.label + " above its maximum");
    }
}

// The game's own fill colours of the statistics, in panel order.
std::vector<Color> bar_colors(const std::vector<Stats>& stats) {
    std::vector<Color> colors;
    colors.reserve(stats.size());
    for (Stats stat : stats) {
        colors.push_back(type_color(stat));
    }
    return colors;
}

void check_panel_bars(const Panel_reading& panel, const std::vector<Color>& colors,
                      const std::string& whose) {
    if (panel.bars.size() != colors.size()) {
        fail(whose + " panel has " + std::to_string(panel.bars.size()) + " bars");
    }
    for (std::size_t i = 0; i < colors.size(); ++i) {
        check_bar(panel.bars[i], colors[i], whose);
    }
}

void check_combat_screen(Soak& soak, const Frame_reading& reading) {
    if (!reading.cleared_black_first || !reading.buttons.empty() ||
        (!soak.account_on && !reading.after.empty())) {
        fail("a combat frame holds something other than a black background and panels");
    }
    if (soak.account_on) {
        check_combat_account(soak, reading.after);
    }
    check_card(soak, reading.card, "a combat");
    ++(soak.account_on ? soak.totals.told_frames : soak.totals.rules_frames);
    const std::size_t ennemy_panels = reading.panels.size() - 1;
    if (ennemy_panels != static_cast<std::size_t>(soak.ennemies)) {
        fail("the combat screen shows " + std::to_string(ennemy_panels) + " enemy panels for " +
             std::to_string(soak.ennemies) + " enemies");
    }
    soak.ennemy_health.resize(ennemy_panels);
    soak.ennemy_shield.resize(ennemy_panels);
    for (std::size_t i = 0; i < ennemy_panels; ++i) {
        const Panel_reading& panel = reading.panels[i];
        const std::string whose = "enemy " + std::to_string(i + 1);
        if (panel.player) {
            fail("the player panel is drawn before an enemy panel");
        }
        check_panel_bars(panel, bar_colors({HEALTH, SHIELD, SPEED, TAME}), whose);
        check_falling(soak.ennemy_health[i], panel.bars[0], whose);
        check_falling(soak.ennemy_shield[i], panel.bars[1], whose);
    }
    const Panel_reading& player = reading.panels.back();
    if (!player.player || player.texts.empty() || player.texts[0] != PLAYER_NAME) {
        fail("the player panel is not the last panel drawn");
    }
    check_panel_bars(player, bar_colors({HEALTH, SHIELD, SPEED, MANA, ENERGY}), "player");
    check_falling(soak.player_health, player.bars[0], "player");
    check_falling(soak.player_shield, player.bars[1], "player");
    check_falling(soak.player_mana, player.bars[3], "player");
}

// The hints say whose turn it is while an enemy's turn is shown.
bool tells_an_ennemy_turn(const std::vector<test_double::Draw_call>& after) {
    return std::any_of(after.begin(), after.end(), [](const test_double::Draw_call& call) {
        return call.kind == test_double::Call::TEXT && call.position.x >= 600.0f &&
               ends_with(call.text, "'s turn");
    });
}

// An enemy's turn is held, before its spell and after it, as long as the switches say at most;
// after its end a combat goes on only for an enemy whose turn comes in the same pass, then
// under its result, which follows what was printed, for as long as it is held at most.
void check_held_frames(Soak& soak, const Frame_reading& reading) {
    const bool paced = soak.account_on && soak.paced;
    const std::size_t ennemy_hold = paced ? ENNEMY_TURN_HOLD_FRAMES : 1;
    const bool new_lines = soak.printed_since_combat_frame;
    soak.printed_since_combat_frame = false;
    if (soak.account_on && tells_an_ennemy_turn(reading.after)) {
        soak.ennemy_turn_frames = new_lines ? 1 : soak.ennemy_turn_frames + 1;
        ++soak.totals.held_frames;
        if (soak.ennemy_turn_frames > ennemy_hold) {
            fail("an enemy's turn is shown for more than " + std::to_string(ennemy_hold) +
                 " frames in a row");
        }
    } else {
        soak.ennemy_turn_frames = 0;
    }
    const test_double::Draw_call* title = soak.account_on ? result_title(reading.after) : nullptr;
    if (title != nullptr) {
        if (!soak.ended) {
            fail("a result is shown before the combat's end");
        }
        check_result(soak.result, *title, "over the combat");
        ++soak.totals.held_frames;
        if (++soak.result_frames > COMBAT_RESULT_HOLD_FRAMES) {
            fail("the result is held for more than " + std::to_string(COMBAT_RESULT_HOLD_FRAMES) +
                 " frames");
        }
    } else if (soak.result_frames > 0) {
        fail("the combat goes on after its result");
    }
    if (soak.ended && title == nullptr && ++soak.frames_after_end > ennemy_hold) {
        // Only an enemy whose turn comes in the same pass may still act after the end.
        fail("the combat goes on for more than " + std::to_string(ennemy_hold) +
             " frames after its end");
    }
}

void on_combat_frame(Soak& soak, const Frame_reading& reading) {
    if (soak.shown != Shown::COMBAT) {
        start_combat(soak, reading);
    }
    soak.shown = Shown::COMBAT;
    ++soak.combat_frames;
    if (soak.combat_frames > COMBAT_FRAME_LIMIT) {
        fail("the combat has drawn " + std::to_string(COMBAT_FRAME_LIMIT) +
             " frames without ending: a wait that never ends");
    }
    check_combat_screen(soak, reading);
    check_held_frames(soak, reading);
}

// ---- the controls screen ----

// The same screen every time the switches stand the same: it shows the player's spell book,
// which never changes, and the switches' labels.
void on_controls_frame(Soak& soak, const test_double::Frame& frame,
                       const Controls_reading& controls) {
    if (frame.calls.empty() || frame.calls[0].kind != test_double::Call::CLEAR ||
        !ColorIsEqual(frame.calls[0].color, BLACK)) {
        fail("the controls screen is not drawn on black");
    }
    const std::string label =
        soak.account_on ? "Messages in the window: on" : "Messages in the window: off";
    if (controls.switch_label != label) {
        fail("the switch says \"" + controls.switch_label + "\" instead of \"" + label + "\"");
    }
    const std::string pacing = soak.paced ? "Enemy turns: paced" : "Enemy turns: instant";
    if (controls.pacing_label != pacing) {
        fail("the enemy turns' switch says \"" + controls.pacing_label + "\" instead of \"" +
             pacing + "\"");
    }
    test_double::Frame& first = soak.first_controls[soak.account_on ? 1 : 0][soak.paced ? 1 : 0];
    if (first.calls.empty()) {
        first = controls.screen;
    } else if (!same_frame(controls.screen, first)) {
        fail("the controls screen differs from the first time it was shown");
    }
    if (soak.shown != Shown::CONTROLS) {
        ++soak.totals.controls_shown;
    }
    soak.shown = Shown::CONTROLS;
    // In focus order, from left to right.
    soak.buttons = {controls.pacing_switch, controls.back, controls.account_switch};
    check_focus(soak, controls.focus, soak.buttons, soak.menus.controls_focus,
                "the controls screen");
    check_card(soak, controls.card, "the controls screen");
}

Shown screen_of(const test_double::Frame& frame, const Frame_reading& reading,
                Controls_reading& controls) {
    if (is_combat_screen(reading)) {
        return Shown::COMBAT;
    }
    return is_controls_screen(frame, reading, controls) ? Shown::CONTROLS : Shown::MENU;
}

}  // namespace

void take_lines(Soak& soak) {
    for (const std::string& line : soak.capture.take()) {
        take_line(soak, line);
    }
}

void observe(Soak& soak, const test_double::Frame& frame) {
    ++soak.totals.frames;
    if (soak.expected_end == Expected_end::NOW) {
        fail(
            "a frame was drawn after the program was asked to end (Escape, a close request, "
            "\"Quit\")");
    }
    if (soak.expected_end == Expected_end::AFTER_ONE_FRAME) {
        soak.expected_end = Expected_end::NOW;
    }
    take_lines(soak);
    const Frame_reading reading = read_frame(frame);
    Controls_reading controls;
    const Shown screen = screen_of(frame, reading, controls);
    if (soak.next_screen != Shown::NOTHING && screen != soak.next_screen) {
        fail(std::string("after the last input the frame shows ") + screen_name(screen) +
             " instead of " + screen_name(soak.next_screen));
    }
    switch (screen) {
        case Shown::COMBAT:
            on_combat_frame(soak, reading);
            break;
        case Shown::CONTROLS:
            on_controls_frame(soak, frame, controls);
            break;
        default:
            on_menu_frame(soak, reading);
            break;
    }
}

}  // namespace soak
