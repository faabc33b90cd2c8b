// The controls screen as create_controls_screen lays it out and draw_controls_screen draws
// it, on the test double (whose MeasureText gives code points times size / 2).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "characters.h"
#include "controls_screen.h"
#include "draw_log.h"
#include "fight_log.h"
#include "fight_pacing.h"
#include "fresh_double.h"
#include "key_words.h"
#include "raylib.h"
#include "raylib_double.h"
#include "screen.h"
#include "script_makers.h"
#include "spells.h"

namespace {

using test_support::catalogue;
using test_support::screen_size;

Rectangle box_of(const Text& text) {
    return {text.position.x, text.position.y,
            static_cast<float>(MeasureText(text.text.c_str(), static_cast<int>(text.size))),
            text.size};
}

bool overlap(Rectangle a, Rectangle b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool inside(Rectangle inner, Rectangle outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

const Text* find_text(const Controls_screen& screen, const std::string& characters) {
    for (const Text& text : screen.texts) {
        if (text.text == characters) {
            return &text;
        }
    }
    return nullptr;
}

// The characters of the screen's texts that keep accepts, sorted by before.
template <typename Keep, typename Before>
std::vector<std::string> texts_where(const Controls_screen& screen, Keep keep, Before before) {
    std::vector<const Text*> kept;
    for (const Text& text : screen.texts) {
        if (keep(text)) {
            kept.push_back(&text);
        }
    }
    std::sort(kept.begin(), kept.end(),
              [&before](const Text* a, const Text* b) { return before(*a, *b); });
    std::vector<std::string> characters;
    characters.reserve(kept.size());
    for (const Text* text : kept) {
        characters.push_back(text->text);
    }
    return characters;
}

// The texts drawn on the line of the given one, left to right.
std::vector<std::string> line_of(const Controls_screen& screen, const Text& first) {
    return texts_where(
        screen, [&first](const Text& text) { return text.position.y == first.position.y; },
        [](const Text& a, const Text& b) { return a.position.x < b.position.x; });
}

std::vector<Spell> book_of(std::size_t size) {
    std::vector<Spell> book;
    for (std::size_t i = 0; i < size; ++i) {
        Spell spell;
        init_spell(spell, "Spell number " + std::to_string(i), 1, 1, 1.0f, false, {FIRE},
                   {UP, DOWN, LEFT, RIGHT});
        book.push_back(spell);
    }
    return book;
}

class ControlsScreen : public test_double::FreshDouble {};

TEST_F(ControlsScreen, CombinationsAreWrittenAsWords) {
    struct Case {
        std::vector<int> combinaison;
        const char* words;
    };
    const Case cases[] = {{{UP, RIGHT, UP}, "Up Right Up"},
                          {{DOWN, UP, LEFT, UP}, "Down Up Left Up"},
                          {{LEFT}, "Left"},
                          {{}, ""},
                          // Codes that no spell holds still give a word each.
                          {{RIGHT, END_SPELL, -1}, "Right ? ?"}};
    for (const Case& c : cases) {
        EXPECT_EQ(combinaison_words(c.combinaison), c.words);
    }
}

// The table's combination column: the words, then Enter where the book makes the spell wait
// for more codes.
TEST_F(ControlsScreen, ASpellThatBeginsALongerOneIsTypedThenEnter) {
    Spell up;
    init_spell(up, "Up", 1, 1, 1.0f, false, {AIR}, {UP});
    Spell up_up;
    init_spell(up_up, "Up Up", 1, 1, 1.0f, false, {AIR}, {UP, UP});
    Spell blank;
    init_spell(blank, "Blank", 1, 1, 1.0f, false, {AIR}, {});
    struct Case {
        Spell spell;
        std::vector<Spell> book;
        const char* typed;
    };
    const std::vector<Case> cases = {
        {catalogue()[2], catalogue(), "Up Up Up then Enter"},  // Tailwind CSS begins Bubble
        {catalogue()[3], catalogue(), "Down Up Left then Enter"},
        {catalogue()[0], catalogue(), "Up Right Up"},
        {catalogue()[5], catalogue(), "Up Up Up Up"},    // the longest: complete at its last arrow
        {catalogue()[2], {catalogue()[2]}, "Up Up Up"},  // alone in its book
        {up, {up_up, up}, "Up then Enter"},
        {up_up, {up_up, up}, "Up Up"},
        {blank, {blank, up}, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(combinaison_to_type(c.spell, c.book), c.typed) << c.spell.name;
    }
}

// The note and the title share the screen's centre once drawn, whatever their sizes: with a
// MeasureText that counts raylib's own spacing (size / 10 between glyphs), which is narrower
// than the game's spacing of 2 at the note's size 15.
TEST_F(ControlsScreen, CentredTextsAreCentredAsDrawn) {
    const auto advance = [](int size) { return size / 2; };
    test_double::set_measure_text([advance](const std::string& text, int size) {
        const int glyphs = static_cast<int>(text.size());  // ASCII here
        return glyphs == 0 ? 0 : glyphs * advance(size) + (glyphs - 1) * (std::max(size, 10) / 10);
    });
    const Controls_screen screen = create_controls_screen(catalogue(), screen_size());
    const std::vector<test_double::Draw_call>& calls =
        test_double::calls_of_a_frame([&] { draw_controls_screen(screen); });
    test_double::reset_measure_text();

    std::size_t centred = 0;
    for (const test_double::Draw_call& call : calls) {
        const bool title = call.text == "Controls";
        // The note is in light grey; the menus' keys share its size, not its centre.
        const bool note = call.kind == test_double::Call::TEXT && call.size == 15.0f &&
                          ColorIsEqual(call.color, LIGHTGRAY);
        if (!title && !note) {
            continue;
        }
        const auto glyphs = static_cast<float>(call.text.size());
        const float width = glyphs * static_cast<float>(advance(static_cast<int>(call.size))) +
                            (glyphs - 1) * call.spacing;
        EXPECT_NEAR(call.position.x + width / 2, 600.0f, 1.0f) << "\"" << call.text << "\"";
        ++centred;
    }
    EXPECT_EQ(centred, 3u) << "the title and the note's two lines";
}

// One row a spell, in book order, top to bottom: name, damage, mana cost, target, combination.
TEST_F(ControlsScreen, TheCatalogueIsShownAsATableInBookOrder) {
    const std::vector<std::vector<std::string>> rows = {
        {"Fire Ball", "10", "5", "Zone", "Up Right Up"},
        {"Tsunami", "15", "8", "Zone", "Up Down Right"},
        {"Tailwind CSS", "8", "4", "Single target", "Up Up Up then Enter"},
        {"Rolling Rock", "15", "13", "Single target", "Down Up Left then Enter"},
        {"Lightning", "20", "10", "Single target", "Down Up Left Up"},
        {"Bubble", "5", "2", "Single target", "Up Up Up Up"}};
    const Controls_screen screen = create_controls_screen(catalogue(), screen_size());

    const Text* header = find_text(screen, "Spell");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(line_of(screen, *header),
              (std::vector<std::string>{"Spell", "Damage", "Mana cost", "Target", "Combination"}));
    float above = header->position.y;
    for (const std::vector<std::string>& row : rows) {
        const Text* name = find_text(screen, row[0]);
        ASSERT_NE(name, nullptr) << row[0];
        EXPECT_EQ(line_of(screen, *name), row);
        EXPECT_GT(name->position.y, above) << row[0] << " is not below the row before";
        EXPECT_FLOAT_EQ(name->position.x, header->position.x) << row[0];
        above = name->position.y;
    }
}

// The table is the book it is given, not the catalogue.
TEST_F(ControlsScreen, TheTableShowsTheGivenBook) {
    Spell frost;
    init_spell(frost, "Frost Nova", 12, 7, 0.5f, true, {WATER}, {LEFT, RIGHT});
    Spell spark;
    init_spell(spark, "Spark", 3, 1, 0.5f, false, {AIR}, {DOWN, DOWN, DOWN});
    const Controls_screen screen = create_controls_screen({frost, spark}, screen_size());

    const Text* frost_name = find_text(screen, "Frost Nova");
    const Text* spark_name = find_text(screen, "Spark");
    ASSERT_NE(frost_name, nullptr);
    ASSERT_NE(spark_name, nullptr);
    EXPECT_EQ(line_of(screen, *frost_name),
              (std::vector<std::string>{"Frost Nova", "12", "7", "Zone", "Left Right"}));
    EXPECT_EQ(line_of(screen, *spark_name),
              (std::vector<std::string>{"Spark", "3", "1", "Single target", "Down Down Down"}));
    EXPECT_EQ(find_text(screen, "Fire Ball"), nullptr);
}

// The casting column under its heading, top to bottom, each line's pieces (a key's label in
// gold, the words around it) joined.
std::vector<std::string> casting_lines(const Controls_screen& screen) {
    const Text* heading = find_text(screen, "Casting a spell");
    if (heading == nullptr) {
        ADD_FAILURE() << "no casting column";
        return {};
    }
    std::vector<float> starts;
    for (const Text& text : screen.texts) {
        if (text.position.x == heading->position.x && text.position.y > heading->position.y &&
            text.size == heading->size) {
            starts.push_back(text.position.y);
        }
    }
    std::sort(starts.begin(), starts.end());
    std::vector<std::string> lines;
    for (const float y : starts) {
        const std::vector<std::string> pieces = texts_where(
            screen,
            [heading, y](const Text& text) {
                return text.position.y == y && text.position.x >= heading->position.x;
            },
            [](const Text& a, const Text& b) { return a.position.x < b.position.x; });
        std::string line;
        for (const std::string& piece : pieces) {
            line += piece;
        }
        lines.push_back(line);
    }
    return lines;
}

TEST_F(ControlsScreen, TellsTheKeysOfATurnHowToTypeASpellAndHowToChooseATarget) {
    const Controls_screen screen = create_controls_screen(catalogue(), screen_size());

    ASSERT_NE(find_text(screen, "Controls"), nullptr);
    const std::vector<std::vector<std::string>> keys = {{"B", "print the spell book"},
                                                        {"C", "cast a spell"},
                                                        {"I", "pass the turn"},
                                                        {"E", "try to escape"}};
    for (const std::vector<std::string>& key : keys) {
        const Text* letter = find_text(screen, key[0]);
        ASSERT_NE(letter, nullptr) << key[0];
        const std::vector<std::string> line = line_of(screen, *letter);
        ASSERT_GE(line.size(), 2u);
        EXPECT_EQ(line[0], key[0]);
        EXPECT_EQ(line[1], key[1]);
    }
    std::string all;
    for (const std::string& line : casting_lines(screen)) {
        all += line + "\n";
    }
    for (const char* told : {"Up, Down, Right, Left: type",
                             "Enter or Keypad Enter: finish Tailwind CSS or Rolling Rock",
                             "Keypad 1, Keypad 2, Keypad 3, Keypad 4,",
                             "or 1, 2, 3, 4 on the top row", "single-target"}) {
        EXPECT_NE(all.find(told), std::string::npos) << told;
    }
    std::string notes;
    for (const Text& text : screen.texts) {
        notes += text.text + "\n";
    }
    // Where the messages go, and the switches of the window's account: how they start, a
    // terminal too, and how long a click holds.
    for (const char* told :
         {"standard output", "starts on", "terminal", "paced", "switch", "this run"}) {
        EXPECT_NE(notes.find(told), std::string::npos) << told;
    }
}

Spell spell_of(const std::string& name, std::vector<int> combinaison) {
    Spell spell;
    init_spell(spell, name, 1, 1, 1.0f, false, {AIR}, std::move(combinaison));
    return spell;
}

// Enter is named for exactly the spells whose whole combination begins a longer one of the
// book given, so the hint follows the book: a seventh spell needs no change to the screen.
TEST_F(ControlsScreen, TheEnterHintNamesTheBooksSpellsThatBeginLongerOnes) {
    std::vector<Spell> seven = catalogue();
    seven.push_back(spell_of("Gust", {UP, DOWN}));  // begins Tsunami
    struct Case {
        const char* name;
        std::vector<Spell> book;
        std::vector<std::string> enter_lines;
    };
    const Case cases[] = {
        {"catalogue",
         catalogue(),
         {"Enter or Keypad Enter: finish Tailwind CSS or Rolling Rock,",
          "which begin longer spells."}},
        {"seventh spell",
         seven,
         {"Enter or Keypad Enter: finish Tailwind CSS, Rolling Rock or Gust,",
          "which begin longer spells."}},
        {"one",
         {spell_of("Long", {LEFT, LEFT}), spell_of("Short", {LEFT})},
         {"Enter or Keypad Enter: finish Short,", "which begins a longer spell."}},
        // The same combination twice, or none at all, begins no longer spell.
        {"none",
         {spell_of("Twin", {UP, UP}), spell_of("Twin too", {UP, UP}), spell_of("Blank", {})},
         {}},
        {"empty book", {}, {}}};
    const std::string typing = "Up, Down, Right, Left: type the spell's combination.";
    for (const Case& c : cases) {
        const Controls_screen screen = create_controls_screen(c.book, screen_size());
        const std::vector<std::string> lines = casting_lines(screen);
        // The typing line, the Enter lines, and at least the line read as `after` below.
        ASSERT_GT(lines.size(), 1u + c.enter_lines.size()) << c.name;
        EXPECT_EQ(lines[0], typing) << c.name;
        EXPECT_EQ(std::vector<std::string>(
                      lines.begin() + 1,
                      lines.begin() + 1 + static_cast<std::ptrdiff_t>(c.enter_lines.size())),
                  c.enter_lines)
            << c.name;
        const std::string& after = lines[1 + c.enter_lines.size()];
        EXPECT_EQ(after.find("Enter"), std::string::npos) << c.name << ": " << after;
    }
}

// A blue medium button under everything else, its label centred on the screen's middle.
TEST_F(ControlsScreen, BackIsABlueMediumButtonBelowTheTable) {
    const Controls_screen screen = create_controls_screen(catalogue(), screen_size());

    ASSERT_EQ(screen.buttons.size(), 1u);
    const Button& back = screen.buttons[BACK_BUTTON];
    EXPECT_EQ(back.text.text, "Back");
    EXPECT_TRUE(ColorIsEqual(back.color, BLUE));
    EXPECT_TRUE(ColorIsEqual(back.text.color, BLACK));
    EXPECT_FLOAT_EQ(back.rect.width, 75.0f);
    EXPECT_FLOAT_EQ(back.rect.height, 37.5f);
    EXPECT_FLOAT_EQ(back.rect.x, 600.0f - 37.5f);
    EXPECT_FLOAT_EQ(back.text.position.x, 600.0f - 20.0f);
    EXPECT_LE(back.rect.y + back.rect.height, 600.0f);
    for (const Text& text : screen.texts) {
        EXPECT_LT(text.position.y + text.size, back.rect.y) << "\"" << text.text << "\"";
    }
}

struct Layout_case {
    const char* name;
    std::size_t spells;
    std::vector<float> screen_size;
};

// gtest looks for a PrintTo beside the type to name it in test names and failures.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(const Layout_case& c, std::ostream* out) {
    *out << c.name;
}

class ControlsLayout : public ControlsScreen, public ::testing::WithParamInterface<Layout_case> {};

// Whatever the book holds: every text on screen, in the default font at spacing 2 and one of
// the game's sizes, no two texts on top of each other, and the table's texts inside its
// bands' width.
TEST_P(ControlsLayout, TextsStayOnScreenApartAndInTheGameStyle) {
    const Layout_case& c = GetParam();
    const Controls_screen screen = create_controls_screen(book_of(c.spells), c.screen_size);
    const Rectangle whole{0.0f, 0.0f, c.screen_size[0], c.screen_size[1]};
    const Rectangle back = screen.buttons[BACK_BUTTON].rect;

    ASSERT_FALSE(screen.bands.empty());
    for (std::size_t i = 0; i < screen.texts.size(); ++i) {
        const Text& text = screen.texts[i];
        const Rectangle box = box_of(text);
        EXPECT_TRUE(inside(box, whole)) << "\"" << text.text << "\" leaves the screen";
        EXPECT_FALSE(overlap(box, back)) << "\"" << text.text << "\" covers Back";
        EXPECT_EQ(text.font.texture.id, GetFontDefault().texture.id);
        EXPECT_FLOAT_EQ(text.spacing, 2.0f);
        EXPECT_TRUE(text.size == 15.0f || text.size == 20.0f || text.size == 25.0f) << text.size;
        for (std::size_t j = i + 1; j < screen.texts.size(); ++j) {
            EXPECT_FALSE(overlap(box, box_of(screen.texts[j])))
                << "\"" << text.text << "\" and \"" << screen.texts[j].text << "\"";
        }
    }
    const Band& header = screen.bands[0];
    for (const Text& text : screen.texts) {
        const Rectangle box = box_of(text);
        if (box.y >= header.rect.y && text.text.rfind("Spell number", 0) == 0) {
            EXPECT_GE(box.x, header.rect.x);
            EXPECT_LE(box.x + box.width, header.rect.x + header.rect.width);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Books, ControlsLayout,
                         ::testing::Values(Layout_case{"Empty", 0, screen_size()},
                                           Layout_case{"OneSpell", 1, screen_size()},
                                           Layout_case{"SixSpells", 6, screen_size()},
                                           Layout_case{"SevenSpells", 7, screen_size()},
                                           Layout_case{"FortySpells", 40, screen_size()},
                                           Layout_case{
                                               "SixSpellsFullscreen", 6, {1920.0f, 1080.0f}}),
                         ::testing::PrintToStringParamName());

// A book longer than the table: as many rows as fit, the last one counting the rest.
TEST_F(ControlsScreen, ALongBookEndsWithTheCountOfSpellsLeftOut) {
    const Controls_screen six = create_controls_screen(book_of(6), screen_size());
    EXPECT_NE(find_text(six, "Spell number 5"), nullptr);
    for (const Text& text : six.texts) {
        EXPECT_EQ(text.text.find("more"), std::string::npos) << text.text;
    }

    const Controls_screen nine = create_controls_screen(book_of(9), screen_size());
    EXPECT_NE(find_text(nine, "Spell number 4"), nullptr);
    EXPECT_EQ(find_text(nine, "Spell number 5"), nullptr);
    const Text* more = find_text(nine, "... and 4 more: B in a combat prints them all.");
    ASSERT_NE(more, nullptr);
    EXPECT_GT(more->position.y, find_text(nine, "Spell number 4")->position.y);

    const Controls_screen empty = create_controls_screen({}, screen_size());
    EXPECT_NE(find_text(empty, "The spell book is empty."), nullptr);
}

// Bands behind the texts, the Back button, then the switches as they stand, one draw call each.
TEST_F(ControlsScreen, DrawsBandsThenTextsThenBackThenTheSwitches) {
    const Controls_screen screen = create_controls_screen(catalogue(), screen_size());
    for (bool on : {true, false}) {
        set_window_tells_the_fight(on);
        set_ennemy_turns_paced(!on);
        const std::vector<test_double::Draw_call>& calls =
            test_double::calls_of_a_frame([&] { draw_controls_screen(screen); });
        ASSERT_EQ(calls.size(), screen.bands.size() + screen.texts.size() + 6);
        std::size_t at = 0;
        for (const Band& band : screen.bands) {
            EXPECT_EQ(calls[at].kind, test_double::Call::RECTANGLE);
            EXPECT_FLOAT_EQ(calls[at].rect.y, band.rect.y);
            EXPECT_TRUE(ColorIsEqual(calls[at].color, band.color));
            ++at;
        }
        for (const Text& text : screen.texts) {
            EXPECT_EQ(calls[at].kind, test_double::Call::TEXT);
            EXPECT_EQ(calls[at].text, text.text);
            EXPECT_FLOAT_EQ(calls[at].position.y, text.position.y);
            ++at;
        }
        EXPECT_EQ(calls[at].kind, test_double::Call::RECTANGLE);
        EXPECT_TRUE(ColorIsEqual(calls[at].color, BLUE));
        EXPECT_EQ(calls[at + 1].text, "Back");
        EXPECT_EQ(calls[at + 2].kind, test_double::Call::RECTANGLE);
        EXPECT_EQ(calls[at + 3].text,
                  on ? "Messages in the window: on" : "Messages in the window: off");
        EXPECT_EQ(calls[at + 4].kind, test_double::Call::RECTANGLE);
        EXPECT_EQ(calls[at + 5].text, on ? "Enemy turns: instant" : "Enemy turns: paced");
    }
    set_window_tells_the_fight(false);
    set_ennemy_turns_paced(true);
}

// Each switch, on Back's row and clear of it, the window's account's on its right, its enemy
// turns' on its left, the same size whatever it says; a click on it turns it and stays on the
// screen, a click beside it does nothing.
TEST_F(ControlsScreen, EachSwitchTurnsOnAClick) {
    Controls_screen screen = create_controls_screen(catalogue(), screen_size());
    struct Case {
        const char* what;
        const Account_switch& buttons;
        bool (*is_on)();
        bool (*other_is_on)();
        bool right_of_back;
    };
    const Case cases[] = {
        {"the account", screen.account_switch, window_tells_the_fight, ennemy_turns_paced, true},
        {"the enemy turns", screen.pacing_switch, ennemy_turns_paced, window_tells_the_fight,
         false}};
    const Rectangle back = screen.buttons[BACK_BUTTON].rect;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rectangle on = c.buttons.on.rect;
        const Rectangle off = c.buttons.off.rect;
        EXPECT_FLOAT_EQ(on.x, off.x);
        EXPECT_FLOAT_EQ(on.width, off.width);
        EXPECT_FLOAT_EQ(on.y, back.y);
        if (c.right_of_back) {
            EXPECT_GT(on.x, back.x + back.width);
            EXPECT_LE(on.x + on.width, screen_size()[0]);
        } else {
            EXPECT_LT(on.x + on.width, back.x);
            EXPECT_GE(on.x, 0.0f);
        }
        for (const Button* button : {&c.buttons.on, &c.buttons.off}) {
            EXPECT_TRUE(inside(box_of(button->text), button->rect)) << button->text.text;
        }

        const Vector2 centre{on.x + on.width / 2, on.y + on.height / 2};
        set_window_tells_the_fight(true);
        set_ennemy_turns_paced(true);
        test_double::set_script({test_double::click(centre.x, centre.y),
                                 test_double::click(on.x - 5.0f, centre.y),
                                 test_double::click(centre.x, centre.y)});
        const bool expected[] = {false, false, true};
        for (bool after : expected) {
            draw_controls_frame(screen);
            bool running = true;
            EXPECT_FALSE(handle_controls(screen, running)) << "the switch left the screen";
            EXPECT_TRUE(running);
            EXPECT_EQ(c.is_on(), after);
            EXPECT_TRUE(c.other_is_on()) << "a click on one switch turned the other";
        }
    }
    set_window_tells_the_fight(false);
    set_ennemy_turns_paced(true);
}

}  // namespace
