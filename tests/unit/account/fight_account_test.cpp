// The account of the fight on the combat screen, read from the test double's draw log (whose
// MeasureText gives code points times max(size, 10) / 2): it only adds to the rules' frame,
// after the panels; it shows the lines printed, wrapped or cut inside the screen; it marks the
// acting panel, numbers the enemies for target choice, tells what to press, shows the book as
// a table after B, and backs the bar labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "capture.h"
#include "characters.h"
#include "combat.h"
#include "combat_interface.h"
#include "draw_log.h"
#include "fight_account.h"
#include "fight_log.h"
#include "fight_pacing.h"
#include "fight_record.h"
#include "frame.h"
#include "fresh_double.h"
#include "raylib.h"
#include "raylib_double.h"
#include "screen.h"
#include "script_makers.h"

namespace {

using test_double::Call;
using test_double::Draw_call;
using test_double::keys;
using test_support::Cout_capture;
using test_support::screen_size;

// Where the account's log and hints lie at 1200 by 600: under the enemies' panels, the log
// left of the middle and the hints right of it.
const float LOWER_PART_Y = 345.0f;
const float MIDDLE_X = 600.0f;

bool same_call(const Draw_call& a, const Draw_call& b) {
    return a.kind == b.kind && ColorIsEqual(a.color, b.color) && a.rect.x == b.rect.x &&
           a.rect.y == b.rect.y && a.rect.width == b.rect.width && a.rect.height == b.rect.height &&
           a.text == b.text && a.position.x == b.position.x && a.position.y == b.position.y &&
           a.size == b.size && a.spacing == b.spacing;
}

Rectangle box_of(const Draw_call& text) {
    return {text.position.x, text.position.y,
            static_cast<float>(MeasureText(text.text.c_str(), static_cast<int>(text.size))),
            text.size};
}

bool inside(Rectangle inner, Rectangle outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

std::vector<const Draw_call*> texts_in(const std::vector<Draw_call>& calls, Rectangle region) {
    std::vector<const Draw_call*> texts;
    for (const Draw_call& call : calls) {
        if (call.kind == Call::TEXT && inside(box_of(call), region)) {
            texts.push_back(&call);
        }
    }
    return texts;
}

bool has_text(const std::vector<Draw_call>& calls, const std::string& text) {
    return std::any_of(calls.begin(), calls.end(), [&text](const Draw_call& call) {
        return call.kind == Call::TEXT && call.text == text;
    });
}

// The log's rows: the texts in the lower part, left of the middle, top to bottom (the heading
// "Messages" first).
std::vector<std::string> log_rows(const std::vector<Draw_call>& calls) {
    std::vector<const Draw_call*> texts = texts_in(calls, {0, LOWER_PART_Y, MIDDLE_X, 600});
    std::stable_sort(texts.begin(), texts.end(), [](const Draw_call* a, const Draw_call* b) {
        return a->position.y < b->position.y;
    });
    std::vector<std::string> rows;
    rows.reserve(texts.size());
    for (const Draw_call* text : texts) {
        rows.push_back(text->text);
    }
    return rows;
}

// The gold frame around a panel: four rectangles that touch each of its sides from outside.
bool marked(const std::vector<Draw_call>& calls, Rectangle panel) {
    int sides = 0;
    for (const Draw_call& call : calls) {
        if (call.kind != Call::RECTANGLE || !ColorIsEqual(call.color, GOLD)) {
            continue;
        }
        const Rectangle& r = call.rect;
        const bool across = r.x <= panel.x && r.x + r.width >= panel.x + panel.width;
        const bool along = r.y <= panel.y && r.y + r.height >= panel.y + panel.height;
        sides += across && r.y + r.height == panel.y ? 1 : 0;
        sides += across && r.y == panel.y + panel.height ? 1 : 0;
        sides += along && r.x + r.width == panel.x ? 1 : 0;
        sides += along && r.x == panel.x + panel.width ? 1 : 0;
    }
    return sides == 4;
}

Ennemy ennemy_named(const std::string& name) {
    Ennemy ennemy = test_support::emplialin();
    ennemy.name = name;
    return ennemy;
}

// The contrast of a colour against the black background, as the web's guidelines measure it:
// 4.5 and more reads.
float contrast_on_black(Color color) {
    const auto linear = [](unsigned char channel) {
        const float c = static_cast<float>(channel) / 255.0f;
        return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    const float luminance =
        0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
    return (luminance + 0.05f) / 0.05f;
}

const Draw_call* text_call(const std::vector<Draw_call>& calls, const std::string& text,
                           const std::function<bool(const Draw_call&)>& where) {
    for (const Draw_call& call : calls) {
        if (call.kind == Call::TEXT && call.text == text && where(call)) {
            return &call;
        }
    }
    return nullptr;
}

float middle_of(const Rectangle& rect) {
    return rect.y + rect.height / 2;
}

// The hints, right of the middle, say it is this enemy's turn.
bool tells_the_turn_of(const std::vector<Draw_call>& calls, const std::string& name) {
    return text_call(calls, name + "'s turn",
                     [](const Draw_call& call) { return call.position.x >= MIDDLE_X; }) != nullptr;
}

// The window's account on, over a log that stands in front of a caught standard output, with
// no action recorded yet; enemy turns instant, so that each enemy's turn is the rules' one frame
// (the tests of the paced turns choose them).
class Account : public test_double::FreshDouble {
protected:
    void SetUp() override {
        FreshDouble::SetUp();
        choose_switch_at_start(true);
        start_fight_log();
        start_fight_record();
        set_ennemy_turns_paced(false);
        lay_out_fight_account(screen_size());
    }
    void TearDown() override {
        stop_fight_log();
        choose_switch_at_start(std::nullopt);
        set_window_tells_the_fight(false);
        set_ennemy_turns_paced(true);
        start_fight_record();
        FreshDouble::TearDown();
    }

    Cout_capture out;
};

// A combat screen drawn directly, with the enemies given.
class AccountScreen : public Account {
protected:
    void build(std::vector<Ennemy> with) {
        ennemies = std::move(with);
        ennemies_stats.clear();
        create_combat_interface(player, ennemies, screen_size(), ennemies_stats, player_stats);
    }

    const std::vector<Draw_call>& frame_with(Frame_prompt prompt) {
        set_frame_prompt(std::move(prompt));
        display_combat_interface(player, player_stats, ennemies, ennemies_stats);
        return test_double::last_frame().calls;
    }

    // The frame the rules draw: the panels on black, and nothing more.
    std::vector<Draw_call> rules_frame() {
        return test_double::calls_of_a_frame([this] {
            ClearBackground(BLACK);
            for (std::size_t i = 0; i < ennemies.size(); ++i) {
                draw_ennemy_stats(ennemies_stats[i], ennemies[i]);
            }
            draw_player_stats(player_stats, player);
        });
    }

    Player player = test_support::default_mage();
    Player_stats player_stats;
    std::vector<Ennemy> ennemies;
    std::vector<Ennemy_stats> ennemies_stats;
};

const std::vector<Frame_prompt> every_prompt = {{Frame_wait::NONE, {}, 0},
                                                {Frame_wait::PLAYER_TURN, {}, 0},
                                                {Frame_wait::SPELL_ENTRY, {UP}, 0},
                                                {Frame_wait::TARGET_CHOICE, {}, 0},
                                                {Frame_wait::ENNEMY_TURN, {}, 1}};

// Off, every frame is draw for draw the rules' own; on, the rules' frame comes first, whole,
// and the account only adds after the panels.
TEST_F(AccountScreen, OnlyAddsToTheRulesFrameAndNothingWhenOff) {
    build({ennemy_named("A"), ennemy_named("B"), ennemy_named("C")});
    std::cout << "Odric le dieu casts Fire Ball" << std::endl;
    spell_book_printing(true);
    spell_book_printing(false);
    const std::vector<Draw_call> rules = rules_frame();
    for (bool on : {false, true}) {
        set_window_tells_the_fight(on);
        for (const Frame_prompt& prompt : every_prompt) {
            const std::vector<Draw_call> calls = frame_with(prompt);
            SCOPED_TRACE(std::string(on ? "on" : "off") + ", wait " +
                         std::to_string(static_cast<int>(prompt.wait)));
            ASSERT_GE(calls.size(), rules.size());
            EXPECT_TRUE(std::equal(rules.begin(), rules.end(), calls.begin(), same_call));
            EXPECT_EQ(calls.size() > rules.size(), on);
        }
    }
}

// Whoever acts has a gold frame round its panel: the player in each of its waits, the enemy
// in the frame before its turn; nobody between turns.
TEST_F(AccountScreen, MarksThePanelOfWhoeverActs) {
    build({ennemy_named("A"), ennemy_named("B"), ennemy_named("C")});
    struct Case {
        Frame_prompt prompt;
        std::optional<std::size_t> ennemy;  // the enemy marked; none: the player
        bool anyone;
    };
    const Case cases[] = {{{Frame_wait::PLAYER_TURN, {}, 0}, std::nullopt, true},
                          {{Frame_wait::SPELL_ENTRY, {DOWN}, 0}, std::nullopt, true},
                          {{Frame_wait::TARGET_CHOICE, {}, 0}, std::nullopt, true},
                          {{Frame_wait::ENNEMY_TURN, {}, 0}, 0, true},
                          {{Frame_wait::ENNEMY_TURN, {}, 2}, 2, true},
                          // An enemy no longer on screen marks nothing.
                          {{Frame_wait::ENNEMY_TURN, {}, 7}, std::nullopt, false},
                          {{Frame_wait::NONE, {}, 0}, std::nullopt, false}};
    for (const Case& c : cases) {
        const std::vector<Draw_call> calls = frame_with(c.prompt);
        SCOPED_TRACE("wait " + std::to_string(static_cast<int>(c.prompt.wait)) + ", enemy " +
                     std::to_string(c.prompt.acting_ennemy));
        EXPECT_EQ(marked(calls, player_stats.rect), c.anyone && !c.ennemy);
        for (std::size_t i = 0; i < ennemies.size(); ++i) {
            EXPECT_EQ(marked(calls, ennemies_stats[i].rect), c.ennemy == i) << "enemy " << i;
        }
    }
}

// During target choice each enemy's panel carries its number, above its left corner, and the
// hints give the keys and the enemies by number.
TEST_F(AccountScreen, TargetChoiceNumbersEveryEnemyPanel) {
    build({ennemy_named("Ana"), ennemy_named("Bo"), ennemy_named("Cid"), ennemy_named("Dee")});
    const std::vector<Draw_call> calls = frame_with({Frame_wait::TARGET_CHOICE, {}, 0});
    for (std::size_t i = 0; i < ennemies.size(); ++i) {
        const Rectangle panel = ennemies_stats[i].rect;
        const Rectangle above{panel.x, panel.y - 40.0f, panel.width / 2, 40.0f};
        std::vector<std::string> numbers;
        for (const Draw_call* text : texts_in(calls, above)) {
            numbers.push_back(text->text);
        }
        EXPECT_EQ(numbers, std::vector<std::string>{std::to_string(i + 1)}) << "panel " << i;
        const bool named = std::any_of(calls.begin(), calls.end(), [&](const Draw_call& call) {
            return call.kind == Call::TEXT && call.position.x > MIDDLE_X &&
                   call.text.find(ennemies[i].name) != std::string::npos;
        });
        EXPECT_TRUE(named) << "the hints name enemy " << i + 1;
    }
    for (const Frame_prompt& prompt : every_prompt) {
        if (prompt.wait == Frame_wait::TARGET_CHOICE) {
            continue;
        }
        EXPECT_FALSE(has_text(frame_with(prompt), "4"))
            << "a number outside target choice, wait " << static_cast<int>(prompt.wait);
    }
}

// What the hints show for the directions typed so far: the spells they may still become, each
// with its combination in words, "then Enter" for those that begin longer ones.
TEST_F(AccountScreen, SpellEntryShowsTheTypedDirectionsAndTheSpellsTheyMayBecome) {
    build({ennemy_named("A")});
    struct Case {
        std::vector<int> entered;
        const char* typed;
        std::vector<std::string> may_become;  // name, combination, ...
    };
    const Case cases[] = {
        {{},
         "Typed: nothing yet",
         {"Fire Ball", "Up Right Up", "Tsunami", "Up Down Right", "Tailwind CSS",
          "Up Up Up then Enter", "Rolling Rock", "Down Up Left then Enter", "Lightning",
          "Down Up Left Up", "Bubble", "Up Up Up Up"}},
        {{UP},
         "Typed: Up",
         {"Fire Ball", "Up Right Up", "Tsunami", "Up Down Right", "Tailwind CSS",
          "Up Up Up then Enter", "Bubble", "Up Up Up Up"}},
        {{UP, UP, UP},
         "Typed: Up Up Up",
         {"Tailwind CSS", "Up Up Up then Enter", "Bubble", "Up Up Up Up"}},
        {{DOWN, UP, LEFT},
         "Typed: Down Up Left",
         {"Rolling Rock", "Down Up Left then Enter", "Lightning", "Down Up Left Up"}}};
    for (const Case& c : cases) {
        const std::vector<Draw_call> calls = frame_with({Frame_wait::SPELL_ENTRY, c.entered, 0});
        SCOPED_TRACE(c.typed);
        EXPECT_TRUE(has_text(calls, c.typed));
        std::vector<std::string> hints;
        for (const Draw_call* text : texts_in(calls, {MIDDLE_X, 460.0f, 600.0f, 140.0f})) {
            hints.push_back(text->text);
        }
        EXPECT_EQ(hints, c.may_become);
    }
}

// Every bar's label is drawn again after the panels, over a dark backing that covers it.
TEST_F(AccountScreen, BarLabelsAreDrawnAgainOverADarkBacking) {
    build({ennemy_named("A")});
    player.shield = 0;  // "0/20" over the white empty part
    const std::vector<Draw_call> calls = frame_with({Frame_wait::PLAYER_TURN, {}, 0});
    const std::size_t rules = rules_frame().size();
    std::vector<const Bar*> bars = {
        &player_stats.health_bar,      &player_stats.shield_bar,     &player_stats.speed_bar,
        &player_stats.mana_bar,        &player_stats.energy_bar,     &ennemies_stats[0].health_bar,
        &ennemies_stats[0].shield_bar, &ennemies_stats[0].speed_bar, &ennemies_stats[0].tame_bar};
    for (const Bar* bar : bars) {
        const Text& label = bar->text;
        SCOPED_TRACE(label.text);
        bool backed = false;
        for (std::size_t i = rules; i + 1 < calls.size(); ++i) {
            const Draw_call& backing = calls[i];
            const Draw_call& again = calls[i + 1];
            const Rectangle label_box{
                label.position.x, label.position.y,
                static_cast<float>(MeasureText(label.text.c_str(), static_cast<int>(label.size))),
                label.size};
            backed = backed ||
                     (backing.kind == Call::RECTANGLE && inside(label_box, backing.rect) &&
                      backing.color.r + backing.color.g + backing.color.b < 100 &&
                      backing.color.a > 128 && again.kind == Call::TEXT &&
                      again.text == label.text && again.position.x == label.position.x &&
                      again.position.y == label.position.y && ColorIsEqual(again.color, WHITE));
        }
        EXPECT_TRUE(backed);
    }
}

// Beside each bar, outside its panel and the panel's mark, the statistic's name, ending where
// the other names end, level with its bar; "XP" over each experience count, above the panel:
// all in colours that read on the black background.
TEST_F(AccountScreen, NamesEveryBarBesideItsPanelAndTheExperienceCounts) {
    build({ennemy_named("A")});
    const std::vector<Draw_call> calls = frame_with({Frame_wait::PLAYER_TURN, {}, 0});
    struct Panel {
        const char* whose;
        Rectangle rect;
        const Text& xp;
        std::vector<std::pair<const char*, const Bar*>> bars;
    };
    const Ennemy_stats& ennemy = ennemies_stats[0];
    const Panel panels[] = {{"the mage's",
                             player_stats.rect,
                             player_stats.xp_text,
                             {{"Health", &player_stats.health_bar},
                              {"Shield", &player_stats.shield_bar},
                              {"Speed", &player_stats.speed_bar},
                              {"Mana", &player_stats.mana_bar},
                              {"Energy", &player_stats.energy_bar}}},
                            {"the enemy's",
                             ennemy.rect,
                             ennemy.xp_text,
                             {{"Health", &ennemy.health_bar},
                              {"Shield", &ennemy.shield_bar},
                              {"Speed", &ennemy.speed_bar},
                              {"Tame", &ennemy.tame_bar}}}};
    for (const Panel& panel : panels) {
        SCOPED_TRACE(panel.whose);
        std::vector<float> right_edges;
        for (const auto& [name, bar] : panel.bars) {
            const float bar_middle = middle_of(bar->frame);
            const Draw_call* text = text_call(calls, name, [&](const Draw_call& call) {
                return call.position.x < panel.rect.x &&
                       std::abs(call.position.y + call.size / 2 - bar_middle) < 0.01f;
            });
            ASSERT_NE(text, nullptr) << name << " beside its bar";
            right_edges.push_back(box_of(*text).x + box_of(*text).width);
            EXPECT_LE(right_edges.back(), panel.rect.x - 3.0f) << name << " on the mark";
            EXPECT_GE(contrast_on_black(text->color), 4.5f) << name;
        }
        for (float edge : right_edges) {
            EXPECT_FLOAT_EQ(edge, right_edges.front());
        }
        const Draw_call* tag = text_call(calls, "XP", [&](const Draw_call& call) {
            return call.position.x == panel.xp.position.x;
        });
        ASSERT_NE(tag, nullptr) << "no XP over the count";
        EXPECT_LE(tag->position.y + tag->size, panel.rect.y - 3.0f) << "in the panel or its mark";
        EXPECT_GE(contrast_on_black(tag->color), 4.5f);
    }
}

// After an action, the amount it changed each bar by stands right of that bar, outside the
// panel and its mark, until the next action; unchanged bars have none.
TEST_F(AccountScreen, TheLastActionsAmountsStandBesideTheBarsItChanged) {
    build({ennemy_named("A"), ennemy_named("B")});
    const Fight_snapshot before = snapshot_of(player, ennemies);
    ennemies[1].shield -= 10;
    player.mana -= 5;
    player.health += 2;
    record_action(Actor::PLAYER, before, player, ennemies, ennemies_stats);
    const std::vector<Draw_call> calls = frame_with({Frame_wait::PLAYER_TURN, {}, 0});
    struct Amount {
        const char* text;
        Rectangle panel;
        const Bar& bar;
    };
    const Amount amounts[] = {{"-10", ennemies_stats[1].rect, ennemies_stats[1].shield_bar},
                              {"-5", player_stats.rect, player_stats.mana_bar},
                              {"+2", player_stats.rect, player_stats.health_bar}};
    for (const Amount& amount : amounts) {
        const Draw_call* text = text_call(calls, amount.text, [&](const Draw_call& call) {
            return call.position.x >= amount.panel.x + amount.panel.width + 3.0f &&
                   std::abs(call.position.y + call.size / 2 - middle_of(amount.bar.frame)) < 0.01f;
        });
        ASSERT_NE(text, nullptr) << amount.text << " beside its bar";
        EXPECT_GE(contrast_on_black(text->color), 4.5f) << amount.text;
    }
    const auto signed_texts = [](const std::vector<Draw_call>& frame) {
        return std::count_if(frame.begin(), frame.end(), [](const Draw_call& call) {
            return call.kind == Call::TEXT && !call.text.empty() &&
                   (call.text[0] == '-' || call.text[0] == '+');
        });
    };
    EXPECT_EQ(signed_texts(calls), 3);
    const Fight_snapshot after = snapshot_of(player, ennemies);
    record_action(Actor::PLAYER, after, player, ennemies, ennemies_stats);
    EXPECT_EQ(signed_texts(frame_with({Frame_wait::PLAYER_TURN, {}, 0})), 0)
        << "the amounts outlast the next action";
}

// The spells of the entry's list that the mage lacks the mana for are dimmed, with the mana
// each needs; the others are drawn as before.
TEST_F(AccountScreen, SpellEntryDimsTheSpellsTheMageCannotAfford) {
    build({ennemy_named("A")});
    player.mana = 6;  // Fire Ball (5), Tailwind CSS (4) and Bubble (2), not Tsunami's 8
    const std::vector<Draw_call> calls = frame_with({Frame_wait::SPELL_ENTRY, {UP}, 0});
    for (const char* name : {"Fire Ball", "Tailwind CSS", "Bubble"}) {
        const Draw_call* text = text_call(calls, name, [](const Draw_call&) { return true; });
        ASSERT_NE(text, nullptr) << name;
        EXPECT_TRUE(ColorIsEqual(text->color, WHITE)) << name;
    }
    const Draw_call* tsunami = text_call(calls, "Tsunami", [](const Draw_call&) { return true; });
    ASSERT_NE(tsunami, nullptr);
    EXPECT_FALSE(ColorIsEqual(tsunami->color, WHITE));
    EXPECT_GE(contrast_on_black(tsunami->color), 4.5f) << "dimmed, still to be read";
    const Draw_call* needs =
        text_call(calls, "Up Down Right  (needs 8 mana)", [](const Draw_call&) { return true; });
    ASSERT_NE(needs, nullptr) << "the combination does not say what Tsunami needs";
    EXPECT_TRUE(ColorIsEqual(needs->color, tsunami->color));
}

// The log's newest line at the bottom; lines too long for it wrapped between words, a word too
// long for a row cut with an ellipsis; nothing drawn past the screen's edge.
TEST_F(AccountScreen, TheLogWrapsOrCutsLongLinesInsideTheScreen) {
    build({ennemy_named("A")});
    const std::string long_name(150, 'x');
    const std::string wordy =
        "Odric le dieu casts a spell whose name runs on and on over many words, farther than "
        "any log row can hold";
    std::cout << "Emplialin's turn" << std::endl;
    std::cout << wordy << std::endl;
    std::cout << long_name << " is dead" << std::endl;
    std::cout << "Coindithaï casts Tsunami" << std::endl;
    const std::vector<Draw_call> calls = frame_with({Frame_wait::PLAYER_TURN, {}, 0});

    const std::vector<std::string> rows = log_rows(calls);
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows.front(), "Messages");
    EXPECT_EQ(rows.back(), "Coindithaï casts Tsunami");
    // The wordy line over several rows, whole; the long name cut and followed by its end.
    const std::vector<std::string>::const_iterator first =
        std::find_if(rows.begin(), rows.end(),
                     [](const std::string& row) { return row.rfind("Odric", 0) == 0; });
    ASSERT_NE(first, rows.end());
    std::string joined;
    auto row = first;
    for (; row != rows.end() && row->find("...") == std::string::npos; ++row) {
        joined += (joined.empty() ? "" : " ") + *row;
    }
    EXPECT_EQ(joined, wordy);
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(row->substr(0, 10), long_name.substr(0, 10));
    EXPECT_EQ(row->substr(row->size() - 3), "...");
    EXPECT_EQ(*(row + 1), "is dead");
    for (const Draw_call& call : calls) {
        if (call.kind == Call::TEXT) {
            EXPECT_TRUE(inside(box_of(call), test_support::whole_screen()))
                << "\"" << call.text << "\"";
        }
    }
    for (const Draw_call* text : texts_in(calls, {0, LOWER_PART_Y, 1200, 255})) {
        const Rectangle box = box_of(*text);
        EXPECT_TRUE(box.x + box.width <= MIDDLE_X || box.x >= MIDDLE_X)
            << "\"" << text->text << "\" runs from the log into the hints";
    }
}

TEST(FittedText, CutsBetweenCharactersAndEndsWithAnEllipsis) {
    test_double::reset();
    // The double measures 5 pixels a character at size 10.
    struct Case {
        const char* text;
        float width;
        const char* fitted;
    };
    const Case cases[] = {{"Fire Ball", 45, "Fire Ball"},
                          {"Fire Ball", 44, "Fire..."},
                          {"Coindithaï", 35, "Coin..."},
                          {"ïïïïïï", 25, "ïï..."},
                          {"Fire Ball", 15, "..."},
                          {"Fire Ball", 14, ""},
                          {"", 0, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(fitted_text(c.text, c.width, 10), c.fitted) << c.text << " in " << c.width;
    }
}

TEST(WrappedRows, BreakBetweenWordsAndCutAWordTooLongForARow) {
    test_double::reset();
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"Emplialin's turn", 100, {"Emplialin's turn"}},
        {"Emplialin's turn", 60, {"Emplialin's", "turn"}},
        {"Odric le dieu casts Lightning", 70, {"Odric le dieu", "casts", "Lightning"}},
        {"Supercalifragilistic is dead", 50, {"Superca...", "is dead"}},
        {"", 50, {""}}};
    for (const Case& c : cases) {
        EXPECT_EQ(wrapped_rows(c.text, c.width, 10), c.rows) << c.text << " in " << c.width;
    }
}

// ---- a whole combat ----

// The default mage against Emplialin, from init_combat: Fire Ball at pass 10, the book at pass
// 20, Emplialin's turn (instant), then I at pass 30 and the turn of pass 40.
class AccountOfACombat : public Account {
protected:
    void play() {
        test_double::set_script({keys({KEY_C}), keys({KEY_UP}), keys({KEY_RIGHT}), keys({KEY_UP}),
                                 keys({KEY_B}), test_double::Input_frame{}, keys({KEY_I})});
        test_double::set_draws({test_double::pick(0, 3), test_double::miss(0.8f)});
        test_support::open_game_window();
        Player player = test_support::default_mage();
        try {
            init_combat(player, test_support::roster(), screen_size());
            ADD_FAILURE() << "the combat ended";
        } catch (const test_double::Script_exhausted&) {
        }
    }

    static const std::vector<Draw_call>& frame(std::size_t number) {
        return test_double::frames().at(number - 1).calls;
    }
};

TEST_F(AccountOfACombat, TellsTheFightFrameByFrame) {
    play();
    ASSERT_EQ(test_double::frames_drawn(), 8u);
    const Rectangle player_panel{240, 90, 120, 120};
    const Rectangle emplialin_panel{540, 255, 120, 90};

    // 1: the first turn; 2 to 4: the spell typed.
    EXPECT_TRUE(has_text(frame(1), "Your turn: press one key"));
    EXPECT_TRUE(marked(frame(1), player_panel));
    EXPECT_EQ(log_rows(frame(1)), std::vector<std::string>{"Messages"});
    EXPECT_TRUE(has_text(frame(3), "Typed: Up"));
    EXPECT_TRUE(has_text(frame(4), "Typed: Up Right"));
    EXPECT_TRUE(has_text(frame(4), "Fire Ball"));
    EXPECT_FALSE(has_text(frame(4), "Tsunami"));

    // 5: the cast's line, then what it did, newest at the bottom of the log.
    EXPECT_EQ(log_rows(frame(5)), (std::vector<std::string>{
                                      "Messages", "Odric le dieu casts Fire Ball",
                                      "Emplialin loses 10 shield", "Odric le dieu spends 5 mana"}));
    EXPECT_TRUE(marked(frame(5), player_panel));

    // 6: B was pressed; the frame before Emplialin's turn marks its panel, not the mage's.
    EXPECT_TRUE(marked(frame(6), emplialin_panel));
    EXPECT_FALSE(marked(frame(6), player_panel));

    // 7: the mage's next turn shows the book as a table, the log without its cards; 8: the
    // next key, I, took it away.
    for (const char* cell :
         {"Spell", "Combination", "Tailwind CSS", "Up Up Up then Enter", "Single target", "Zone"}) {
        EXPECT_TRUE(has_text(frame(7), cell)) << cell;
        EXPECT_FALSE(has_text(frame(8), cell)) << cell;
    }
    EXPECT_EQ(log_rows(frame(7)),
              (std::vector<std::string>{"Messages", "Odric le dieu casts Fire Ball",
                                        "Emplialin loses 10 shield", "Odric le dieu spends 5 mana",
                                        "Odric le dieu reads the spell book", "Emplialin's turn",
                                        "Emplialin fails Fire Ball"}));
    std::vector<std::string> passed = log_rows(frame(7));
    passed.push_back("Odric le dieu passes");
    EXPECT_EQ(log_rows(frame(8)), passed) << "I printed nothing; the window says it";
    // Standard output had the cards, unchanged.
    const std::string printed = out.text();
    EXPECT_NE(printed.find("Odric le dieu casts Fire Ball\nFire Ball\nDamage : 10\n"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("Combinaison : ↑ ↑ ↑ ↑ \n\nEmplialin's turn\n"), std::string::npos);
}

// ---- held turns and results ----

// A combat from init_combat with the frames it draws and how many lines of standard output
// were printed by the end of each.
class HeldAccountOfACombat : public Account {
protected:
    // Runs the combat on the script and chance; true when it ended, false when it still waited
    // for the player when the script ran out.
    bool run(std::vector<test_double::Input_frame> script, std::vector<test_double::Draw> draws,
             Player player = test_support::default_mage(),
             std::vector<Ennemy> roster = test_support::roster()) {
        test_double::set_script(std::move(script));
        test_double::set_draws(std::move(draws));
        test_double::set_frame_observer([this](const test_double::Frame&) {
            lines_by_frame.push_back(test_support::lines_of(out.text()).size());
        });
        test_support::open_game_window();
        begin_combat_record();  // as Play does
        try {
            init_combat(player, std::move(roster), screen_size());
        } catch (const test_double::Script_exhausted&) {
            return false;
        }
        return true;
    }

    static const std::vector<Draw_call>& frame(std::size_t index) {
        return test_double::frames().at(index).calls;
    }

    // The frames that tell Emplialin's turn, in runs with no line printed between them: the
    // holds, before its spell and after it.
    std::vector<std::size_t> holds() const {
        std::vector<std::size_t> lengths;
        for (std::size_t i = 0; i < test_double::frames_drawn(); ++i) {
            if (!tells_the_turn_of(frame(i), "Emplialin")) {
                continue;
            }
            const bool continues = i > 0 && tells_the_turn_of(frame(i - 1), "Emplialin") &&
                                   lines_by_frame[i - 1] == lines_by_frame[i];
            if (!continues) {
                lengths.push_back(0);
            }
            ++lengths.back();
        }
        return lengths;
    }

    std::vector<std::size_t> lines_by_frame;
};

std::vector<test_double::Input_frame> quiet(std::size_t frames) {
    return std::vector<test_double::Input_frame>(frames);
}

std::vector<test_double::Input_frame> then(std::vector<test_double::Input_frame> first,
                                           const std::vector<test_double::Input_frame>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// Fire Ball at pass 10, then I at pass 20: Emplialin's turn comes, its Lightning hits.
const std::vector<test_double::Input_frame> FIRE_BALL_THEN_PASS = {
    keys({KEY_C}), keys({KEY_UP}), keys({KEY_RIGHT}), keys({KEY_UP}), keys({KEY_I})};
const std::vector<test_double::Draw> LIGHTNING_HITS = {test_double::pick(2, 3),
                                                       test_double::hit(0.8f)};

// Paced, an enemy's turn is 36 frames of the frame before it, its panel marked, then, once its
// spell is applied, 36 frames of what it did: the amount beside the bar it hit and the lines in
// the log. The player's next turn comes after them.
TEST_F(HeldAccountOfACombat, AnEnemysTurnIsHeldBeforeAndAfterItsSpell) {
    set_ennemy_turns_paced(true);
    EXPECT_FALSE(run(then(FIRE_BALL_THEN_PASS, quiet(72)), LIGHTNING_HITS));
    EXPECT_EQ(holds(), (std::vector<std::size_t>{36, 36}));
    ASSERT_EQ(test_double::frames_drawn(), 5u + 72u + 1u);
    const Rectangle emplialin_panel{540, 255, 120, 90};
    for (std::size_t i = 5; i < 77; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_TRUE(marked(frame(i), emplialin_panel));
        EXPECT_EQ(has_text(frame(i), "20/20"), i < 41) << "the mage's shield before Lightning";
        EXPECT_EQ(has_text(frame(i), "-20"), i >= 41) << "the amount beside the shield";
    }
    EXPECT_EQ(lines_by_frame[40], lines_by_frame[5]) << "the turn began before its hold ended";
    EXPECT_EQ(log_rows(frame(41)).back(), "Odric le dieu loses 20 shield");
    EXPECT_TRUE(has_text(frame(77), "Your turn: press one key"));
    EXPECT_TRUE(has_text(frame(77), "-20")) << "the amount until the mage's next action";
}

// A key or a click ends a hold at its frame, and goes no further: the C that ends the first
// hold does not start a spell in the player's next turn. Instant, the turn is the rules' one
// frame, and its spell's effect shows in the player's next turn.
TEST_F(HeldAccountOfACombat, AKeyOrAClickEndsAHoldAndInstantTurnsAreOneFrame) {
    struct Case {
        const char* what;
        bool paced;
        std::vector<test_double::Input_frame> during;
        std::vector<std::size_t> holds;
    };
    const Case cases[] = {
        {"a key, then a click", true, {keys({KEY_C}), test_double::click(10, 10)}, {1, 1}},
        {"instant", false, {}, {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_double::reset();
        lines_by_frame.clear();
        set_ennemy_turns_paced(c.paced);
        EXPECT_FALSE(run(then(then(FIRE_BALL_THEN_PASS, c.during), quiet(1)), LIGHTNING_HITS));
        EXPECT_EQ(holds(), c.holds);
        const std::vector<Draw_call>& last = test_double::last_frame().calls;
        EXPECT_TRUE(has_text(last, "Your turn: press one key"));
        EXPECT_FALSE(has_text(last, "Casting a spell")) << "the key of a hold reached the turn";
        EXPECT_TRUE(has_text(last, "0/20"));
    }
}

// At a combat's end the combat screen, as the combat left it (a dead enemy's panel gone with
// it), stays under the result, in large letters and its colour, with the combat's tally, for
// 90 frames or until a key or a click; then init_combat returns to the menu.
TEST_F(HeldAccountOfACombat, TheResultStaysOverTheLastFrame) {
    Player frail = test_support::default_mage();
    frail.health = 5;
    frail.shield = 0;
    std::vector<Ennemy> weak = test_support::roster();
    weak[0].health = 5;
    weak[0].shield = 0;
    struct Case {
        const char* what;
        std::vector<test_double::Input_frame> script;
        std::vector<test_double::Draw> draws;
        Player player;
        std::vector<Ennemy> roster;
        const char* title;
        Color color;
        std::vector<std::string> tally;
        std::size_t result_frames;
    };
    const Case cases[] = {
        {"a victory held in full",
         then({keys({KEY_C}), keys({KEY_UP}), keys({KEY_RIGHT}), keys({KEY_UP})}, quiet(90)),
         {},
         test_support::default_mage(),
         weak,
         "Victory",
         GREEN,
         {"Turns: 1      Spells cast: 1", "Damage dealt: 5      Damage taken: 0"},
         90},
        {"a defeat ended by a key",
         // The frame before Emplialin's turn looks at no key.
         {keys({KEY_I}), keys({KEY_I}), {}, keys({KEY_ENTER})},
         LIGHTNING_HITS,
         frail,
         test_support::roster(),
         "Defeat",
         RED,
         {"Turns: 2      Spells cast: 0", "Damage dealt: 0      Damage taken: 5"},
         1},
        {"an escape ended by a click",
         {keys({KEY_E}), test_double::click(600, 300)},
         {test_double::hit(0.6f)},
         test_support::default_mage(),
         test_support::roster(),
         "Escaped",
         GOLD,
         {"Turns: 1      Spells cast: 0", "Damage dealt: 0      Damage taken: 0"},
         1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_double::reset();
        lines_by_frame.clear();
        set_ennemy_turns_paced(false);
        ASSERT_TRUE(run(c.script, c.draws, c.player, c.roster));
        EXPECT_EQ(test_double::input_frames_left(), 0u);
        std::size_t held = 0;
        for (std::size_t i = 0; i < test_double::frames_drawn(); ++i) {
            const Draw_call* title = text_call(
                frame(i), c.title, [](const Draw_call& call) { return call.size >= 40.0f; });
            if (title == nullptr) {
                EXPECT_EQ(held, 0u) << "frame " << i + 1 << " after the result";
                continue;
            }
            ++held;
            EXPECT_TRUE(ColorIsEqual(title->color, c.color));
            for (const std::string& row : c.tally) {
                EXPECT_TRUE(has_text(frame(i), row)) << row;
            }
            EXPECT_TRUE(has_text(frame(i), "Odric le dieu")) << "the panels are still drawn";
            EXPECT_EQ(frame(i).back().kind, Call::TEXT) << "the card is drawn last";
        }
        EXPECT_EQ(held, c.result_frames);
    }
}

}  // namespace
