// The player panel and the enemy panels: geometry on the screen, texts, bars, what follows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters.h"
#include "ennemy.h"
#include "player.h"
#include "raylib_double.h"
#include "screen.h"
#include "screen_helpers.h"
#include "ui_elements.h"

namespace {

using test_double::calls_of_a_frame;
using test_support::default_mage;
using test_support::emplialin;

using test_support::screen_size;

// Bar centre, colour, maximum and value as the panel built it.
void expect_bar(const Bar& bar, float cx, float cy, float width, Color color, float max_value,
                float value) {
    // The centre is recomputed from the frame's left and top edges, so callers can state a bar by
    // the point it is centred on, which for all bars of a panel has the same x.
    EXPECT_FLOAT_EQ(bar.frame.x + bar.frame.width / 2, cx);
    EXPECT_FLOAT_EQ(bar.frame.y + bar.frame.height / 2, cy);
    EXPECT_FLOAT_EQ(bar.frame.width, width);
    EXPECT_COLOR(bar.color, color);
    EXPECT_FLOAT_EQ(bar.max_value, max_value);
    EXPECT_FLOAT_EQ(bar.value, value);
}

class PanelTest : public screen_test::MeasuredScreen {
protected:
    void SetUp() override {
        MeasuredScreen::SetUp();
        // Names and class labels are centred by these widths, so the expected x positions below
        // hold only with this table in place.
        measures.widths = screen_test::NAME_WIDTHS;
    }
};

// The panel covers a tenth of the screen's width and a fifth of its height, centred at (300, 150).
// Bars are 0.9 of the panel's width, 108, and their centres start at 0.36 of its height and go
// down by 0.14: 90 + 43.2 = 133.2, then 16.8 more for each.
TEST_F(PanelTest, PlayerPanelOfTheDefaultMage) {
    Player player = default_mage();

    Player_stats stats = create_player_stats(player, screen_size());

    EXPECT_RECT(stats.rect, 240, 90, 120, 120);
    EXPECT_EQ(stats.name_text.text, "Odric le dieu");
    // Half the width is an integer division: 91 / 2 is 45, so the name starts at 255 and not at
    // 254.5.
    EXPECT_FLOAT_EQ(stats.name_text.position.x, 255);  // 300 - 91 / 2
    // The name's centre lies a tenth of the way down the panel, at 102, and half its size of 15 is
    // taken off: 94.5. The class name is centred at 0.225 of the height, 117, which gives 109.5.
    EXPECT_FLOAT_EQ(stats.name_text.position.y, 94.5f);
    EXPECT_EQ(stats.xp_text.text, "0");
    EXPECT_FLOAT_EQ(stats.xp_text.position.x, 372);  // 255 + 91 + 2 x 13 bytes
    EXPECT_FLOAT_EQ(stats.xp_text.position.y, 94.5f);
    EXPECT_EQ(stats.class_text.text, "Mage");
    EXPECT_FLOAT_EQ(stats.class_text.position.x, 282);  // 300 - 37 / 2
    EXPECT_FLOAT_EQ(stats.class_text.position.y, 109.5f);
    for (const Text* text : {&stats.name_text, &stats.xp_text, &stats.class_text}) {
        SCOPED_TRACE(text->text);
        EXPECT_FLOAT_EQ(text->size, 15);
        EXPECT_FLOAT_EQ(text->spacing, 2);
        EXPECT_COLOR(text->color, YELLOW);
    }
    expect_bar(stats.health_bar, 300, 133.2f, 108, type_color(HEALTH), 50, 50);
    expect_bar(stats.shield_bar, 300, 150, 108, type_color(SHIELD), 20, 20);
    expect_bar(stats.speed_bar, 300, 166.8f, 108, type_color(SPEED), 10, 10);
    expect_bar(stats.mana_bar, 300, 183.6f, 108, type_color(MANA), 50, 50);
    expect_bar(stats.energy_bar, 300, 200.4f, 108, type_color(ENERGY), 0, 0);
    EXPECT_EQ(stats.energy_bar.text.text, "0/0");
    // The mage has no energy at all, so the fill is 0 of 0. It must come out as width 0; a plain
    // division would give NaN, which fails this comparison.
    EXPECT_FLOAT_EQ(stats.energy_bar.fill.width, 0);
}

// Four bars share a height of 90: the first centre is 0.3 of the way down, 255 + 27 = 282, and the
// others follow at steps of 0.2, which is 18.
TEST_F(PanelTest, EnemyPanelOfEmplialinAtTheCentre) {
    Ennemy ennemy = emplialin();

    Ennemy_stats stats = create_ennemy_stats(ennemy, {0.5f, 0.5f}, screen_size());

    EXPECT_RECT(stats.rect, 540, 255, 120, 90);
    EXPECT_EQ(stats.name_text.text, "Emplialin");
    EXPECT_FLOAT_EQ(stats.name_text.position.x, 569);  // 600 - 63 / 2
    EXPECT_FLOAT_EQ(stats.name_text.position.y, 256.5f);
    EXPECT_FLOAT_EQ(stats.name_text.size, 15);
    EXPECT_EQ(stats.xp_text.text, "60");
    EXPECT_FLOAT_EQ(stats.xp_text.position.x, 650);  // 569 + 63 + 2 x 9 bytes
    // The experience is set smaller than the name, 10 against 15, yet both start at the same y:
    // their tops are aligned, not their centres.
    EXPECT_FLOAT_EQ(stats.xp_text.position.y, 256.5f);
    EXPECT_FLOAT_EQ(stats.xp_text.size, 10);
    for (const Text* text : {&stats.name_text, &stats.xp_text}) {
        EXPECT_FLOAT_EQ(text->spacing, 2);
        EXPECT_COLOR(text->color, YELLOW);
    }
    expect_bar(stats.health_bar, 600, 282, 108, type_color(HEALTH), 40, 40);
    expect_bar(stats.shield_bar, 600, 300, 108, type_color(SHIELD), 50, 50);
    expect_bar(stats.speed_bar, 600, 318, 108, type_color(SPEED), 20, 20);
    expect_bar(stats.tame_bar, 600, 336, 108, type_color(TAME), 50, 50);
}

// The gap after the name is the spacing of 2 times the length of the string in bytes, and the
// accented letter takes two of them. Counting letters would give 565 + 71 + 20 = 656 instead of
// 658.
TEST_F(PanelTest, ExperienceFollowsTheNameByItsLengthInBytes) {
    Ennemy ennemy;
    ennemy.name = "Coindithaï";  // ten letters, eleven bytes
    ennemy.xp = 32;

    Ennemy_stats stats = create_ennemy_stats(ennemy, {0.5f, 0.25f}, screen_size());

    EXPECT_RECT(stats.rect, 540, 105, 120, 90);
    EXPECT_FLOAT_EQ(stats.name_text.position.x, 565);  // 600 - 71 / 2
    EXPECT_FLOAT_EQ(stats.name_text.position.y, 106.5f);
    EXPECT_FLOAT_EQ(stats.xp_text.position.x, 658);  // 565 + 71 + 2 x 11
}

TEST_F(PanelTest, NameWiderThanThePanelIsNeitherClippedNorShortened) {
    Player player = default_mage();
    player.name = "Odric le dieu des tempetes eternelles";
    player.xp = 1234;
    // The width has to be known to the double before the panel is built, because the name is
    // measured during creation.
    measures.widths[player.name] = 301;

    Player_stats stats = create_player_stats(player, screen_size());

    EXPECT_EQ(stats.name_text.text, player.name);
    EXPECT_FLOAT_EQ(stats.name_text.position.x, 150);  // 300 - 150, left of the panel
    EXPECT_EQ(stats.xp_text.text, "1234");
    EXPECT_FLOAT_EQ(stats.xp_text.position.x, 525);  // 150 + 301 + 2 x 37, right of it
}

// The rectangles follow each screen dimension: 240 is a tenth of 2400 and 200 a fifth of 1000. The
// name keeps its size of 15 but moves with the panel: 150 + 20 - 7.5 = 162.5.
TEST_F(PanelTest, PanelScalesWithTheScreenButItsTextsKeepTheirSize) {
    Player player = default_mage();
    Ennemy ennemy = emplialin();

    Player_stats player_stats = create_player_stats(player, {2400, 1000});
    Ennemy_stats ennemy_stats = create_ennemy_stats(ennemy, {0.5f, 0.5f}, {2400, 1000});

    EXPECT_RECT(player_stats.rect, 480, 150, 240, 200);
    EXPECT_FLOAT_EQ(player_stats.name_text.position.y, 162.5f);
    EXPECT_FLOAT_EQ(player_stats.class_text.position.y, 187.5f);
    EXPECT_FLOAT_EQ(player_stats.class_text.size, 15);
    // The same fractions as on the small screen: 150 + 0.36 x 200 = 222 for the centre and 0.9 x
    // 240 = 216 for the width.
    expect_bar(player_stats.health_bar, 600, 222, 216, RED, 50, 50);
    EXPECT_FLOAT_EQ(player_stats.health_bar.text.size, 24.8f);
    EXPECT_RECT(ennemy_stats.rect, 1080, 425, 240, 150);
    EXPECT_FLOAT_EQ(ennemy_stats.xp_text.size, 10);
}

TEST_F(PanelTest, BuildingAPanelChangesNothingInTheCharacter) {
    Player player = default_mage();
    Ennemy ennemy = emplialin();
    // Copies taken before the calls are the reference. The panels themselves are discarded, since
    // the test is about side effects on the characters.
    const Player player_before = player;
    const Ennemy ennemy_before = ennemy;

    create_player_stats(player, screen_size());
    create_ennemy_stats(ennemy, {0.5f, 0.5f}, screen_size());

    EXPECT_EQ(player.name, player_before.name);
    EXPECT_FLOAT_EQ(player.health, player_before.health);
    EXPECT_FLOAT_EQ(player.max_energy, player_before.max_energy);
    EXPECT_EQ(player.spells.size(), player_before.spells.size());
    EXPECT_EQ(ennemy.name, ennemy_before.name);
    EXPECT_FLOAT_EQ(ennemy.tame, ennemy_before.tame);
}

// The rectangle must come first, or it would cover the texts and bars drawn on it. It makes 4
// calls with its three texts, and each of the five bars adds 3.
TEST_F(PanelTest, PlayerPanelDrawsRectangleTextsThenBars) {
    Player player = default_mage();
    Player_stats stats = create_player_stats(player, screen_size());

    const auto& calls = calls_of_a_frame([&] { draw_player_stats(stats, player); });

    ASSERT_EQ(calls.size(), 4u + 5u * 3u);
    screen_test::expect_default_mage_panel(calls, 0);
}

TEST_F(PanelTest, EnemyPanelDrawsRectangleTextsThenBars) {
    Ennemy ennemy = emplialin();
    Ennemy_stats stats = create_ennemy_stats(ennemy, {0.5f, 0.5f}, screen_size());

    const auto& calls = calls_of_a_frame([&] { draw_ennemy_stats(stats, ennemy); });

    // The enemy has one text and one bar fewer than the player: a rectangle and two texts, then
    // four bars of three calls.
    ASSERT_EQ(calls.size(), 3u + 4u * 3u);
    screen_test::expect_emplialin_panel(calls, 0);
}

// Names, experience, class and maxima are fixed when the panel is built; drawing refreshes the
// current values alone. A change to a maximum needs a new panel to show.
TEST_F(PanelTest, OnlyTheBarValuesFollowThePlayer) {
    Player player = default_mage();
    Player_stats stats = create_player_stats(player, screen_size());
    player.name = "Someone else";
    player.xp = 99;
    player.player_class = WARRIOR;
    // The raised maximum must be ignored. The fill stays 25 / 50 of 106 = 53, where a maximum of
    // 80 would give about 33.
    player.max_health = 80;
    player.health = 25;
    player.mana = 37;

    const auto& calls = calls_of_a_frame([&] { draw_player_stats(stats, player); });

    ASSERT_EQ(calls.size(), 19u);
    EXPECT_EQ(calls[1].text, "Odric le dieu");
    EXPECT_EQ(calls[2].text, "0");
    EXPECT_EQ(calls[3].text, "Mage");
    EXPECT_FLOAT_EQ(calls[5].rect.width, 53);  // 25 / 50 of 106
    EXPECT_EQ(calls[6].text, "25/50");
    // Bar k starts at call 4 + 3k with its background, then fill and label. Mana is the fourth
    // bar, so k is 3 and its fill is call 14.
    EXPECT_FLOAT_EQ(calls[14].rect.width, 78.44f);  // 37 / 50 of 106
    EXPECT_EQ(calls[15].text, "37/50");
    EXPECT_FLOAT_EQ(stats.health_bar.max_value, 50);
}

// The panels are told apart by the character passed to the draw call, not by name: with equal
// names, each still shows the values of its own enemy.
TEST_F(PanelTest, TwoEnemiesOfOneNameFollowTheirOwnValues) {
    Ennemy first = emplialin();
    Ennemy second = emplialin();
    Ennemy_stats first_stats = create_ennemy_stats(first, {0.5f, 0.5f}, screen_size());
    Ennemy_stats second_stats = create_ennemy_stats(second, {0.75f, 0.25f}, screen_size());
    second.health = 10;
    // A maximum below the current value would overfill the bar if it were read at drawing time.
    // The panel keeps the 50 it was built with, so 25 fills half.
    first.max_tame = 5;
    first.tame = 25;

    const auto& calls = calls_of_a_frame([&] {
        draw_ennemy_stats(first_stats, first);
        draw_ennemy_stats(second_stats, second);
    });

    ASSERT_EQ(calls.size(), 30u);
    EXPECT_EQ(calls[5].text, "40/40");
    EXPECT_EQ(calls[14].text, "25/50");
    EXPECT_FLOAT_EQ(calls[13].rect.width, 53);
    // The second panel starts at call 15, so its health bar takes calls 18 to 20. The fill is 10 /
    // 40 of 106 = 26.5.
    EXPECT_EQ(calls[20].text, "10/40");
    EXPECT_FLOAT_EQ(calls[19].rect.width, 26.5f);
    EXPECT_EQ(calls[29].text, "50/50");
}

TEST_F(PanelTest, UnknownClassShowsNoClassName) {
    Player player = default_mage();
    player.player_class = 17;
    Player_stats stats = create_player_stats(player, screen_size());
    EXPECT_EQ(stats.class_text.text, "");
    // The empty text has no width to halve, so its position is the panel's centre itself.
    EXPECT_FLOAT_EQ(stats.class_text.position.x, 300);
}

}  // namespace
