// The combat screen: where the enemy panels stand, building the panels, one whole frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters.h"
#include "combat_interface.h"
#include "raylib_double.h"
#include "screen.h"
#include "screen_helpers.h"
#include "ui_elements.h"

namespace {

using screen_test::expect_rectangle;
using test_double::Call;
using test_support::default_mage;
using test_support::emplialin;

using test_support::screen_size;
using Positions = std::vector<std::vector<float>>;

// Enemy i of n stands at x = 0.5 + i x 0.5 / n, and y alternates between 0.5 and 0.25. For n = 4
// the step is 0.125, giving 0.5, 0.625, 0.75 and 0.875. The last centre is half a screen divided
// by n short of the right edge.
TEST(EnemyPositions, FollowTheTableOfRowsAndSteps) {
    struct Case {
        int n;
        Positions expected;
    };
    const std::vector<Case> cases = {
        {1, {{0.5f, 0.5f}}},
        {2, {{0.5f, 0.5f}, {0.75f, 0.25f}}},
        {3, {{0.5f, 0.5f}, {0.666667f, 0.25f}, {0.833333f, 0.5f}}},
        {4, {{0.5f, 0.5f}, {0.625f, 0.25f}, {0.75f, 0.5f}, {0.875f, 0.25f}}},
        {5, {{0.5f, 0.5f}, {0.6f, 0.25f}, {0.7f, 0.5f}, {0.8f, 0.25f}, {0.9f, 0.5f}}},
        {10,
         {{0.5f, 0.5f},
          {0.55f, 0.25f},
          {0.6f, 0.5f},
          {0.65f, 0.25f},
          {0.7f, 0.5f},
          {0.75f, 0.25f},
          {0.8f, 0.5f},
          {0.85f, 0.25f},
          {0.9f, 0.5f},
          {0.95f, 0.25f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("n = " + std::to_string(c.n));
        Positions positions = generate_enemies_positions(c.n);
        ASSERT_EQ(positions.size(), c.expected.size());
        for (std::size_t i = 0; i < positions.size(); ++i) {
            ASSERT_EQ(positions[i].size(), 2u);
            // The table rounds thirds to six decimals, so 0.666667 is about 3e-7 away from the
            // true value. That is too far for the float comparison used on y, whose values are
            // exact.
            EXPECT_NEAR(positions[i][0], c.expected[i][0], 1e-6);
            EXPECT_FLOAT_EQ(positions[i][1], c.expected[i][1]);
        }
    }
}

// The count is signed, and a negative one has to give an empty list rather than be turned into a
// huge size.
TEST(EnemyPositions, NoneForNoEnemies) {
    EXPECT_TRUE(generate_enemies_positions(0).empty());
    EXPECT_TRUE(generate_enemies_positions(-1).empty());
    EXPECT_TRUE(generate_enemies_positions(-1000).empty());
}

bool overlap(const Rectangle& a, const Rectangle& b) {
    // Panels that only touch do not overlap; a rounding error of the layout counts as touching.
    const float slack = 1e-3f;
    // Two rectangles overlap when their extents cross on both axes. Each comparison must win by
    // more than the slack, so panels sharing an edge give false.
    return a.x + a.width > b.x + slack && b.x + b.width > a.x + slack &&
           a.y + a.height > b.y + slack && b.y + b.height > a.y + slack;
}

// Ten is the tightest case. The step is 0.05 x 1200 = 60, so neighbours in a row, two steps apart,
// stand exactly one panel width of 120 from each other and touch. The last panel, centred at 1140,
// ends right at 1200, which is why the right edge gets a slack too.
TEST(EnemyPositions, UpToTenPanelsStayOnScreenApartAndClearOfThePlayer) {
    const float slack = 1e-3f;
    Player player = default_mage();
    Rectangle player_rect = create_player_stats(player, screen_size()).rect;
    Ennemy ennemy = emplialin();
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("n = " + std::to_string(n));
        std::vector<Rectangle> rects;
        for (const std::vector<float>& position : generate_enemies_positions(n)) {
            rects.push_back(create_ennemy_stats(ennemy, position, screen_size()).rect);
        }
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const Rectangle& r = rects[i];
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.x + r.width, 1200 + slack) << "panel " << i;
            EXPECT_LE(r.y + r.height, 600);
            EXPECT_FALSE(overlap(r, player_rect)) << "panel " << i;
            // Starting after i compares each pair once and keeps a panel from being tested against
            // itself.
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                EXPECT_FALSE(overlap(r, rects[j])) << "panels " << i << " and " << j;
            }
        }
    }
}

// With eleven enemies, two steps are 2 x 1200 x 0.5 / 11, about 109 pixels, less than the panel
// width of 120. Panels 0 and 2 share a row and so overlap by about 11 pixels.
TEST(EnemyPositions, BeyondTenRowNeighboursOverlap) {
    Ennemy ennemy = emplialin();
    Positions positions = generate_enemies_positions(11);
    Rectangle first = create_ennemy_stats(ennemy, positions[0], screen_size()).rect;
    Rectangle third = create_ennemy_stats(ennemy, positions[2], screen_size()).rect;
    EXPECT_TRUE(overlap(first, third));
}

// Tests change the members before build() to affect the layout, or between build() and
// draw_frame() to see what a finished panel picks up from its character.
class CombatScreenTest : public screen_test::MeasuredScreen {
protected:
    void SetUp() override {
        // The base set-up runs first, so nothing it does to the measures can undo the widths
        // assigned next.
        MeasuredScreen::SetUp();
        measures.widths = screen_test::NAME_WIDTHS;
    }

    // Enemy panels are appended, so a second call in one test would leave two sets of them.
    void build() {
        create_combat_interface(player, ennemies, screen_size(), ennemies_stats, player_stats);
    }
    // The result refers to the frame just drawn. A test that draws twice reads the calls returned
    // by the second draw.
    const std::vector<test_double::Draw_call>& draw_frame() {
        display_combat_interface(player, player_stats, ennemies, ennemies_stats);
        return test_double::last_frame().calls;
    }

    Player player = default_mage();
    std::vector<Ennemy> ennemies = {emplialin()};
    std::vector<Ennemy_stats> ennemies_stats;
    Player_stats player_stats;
};

TEST_F(CombatScreenTest, OneFrameWithTheDefaultMageAndEmplialin) {
    build();
    std::size_t frames_before = test_double::frames_drawn();

    const auto& calls = draw_frame();

    EXPECT_EQ(test_double::frames_drawn(), frames_before + 1);
    // One clear, then 15 calls for the enemy (a rectangle, two texts and four bars of three
    // calls), then 19 for the player (a rectangle, three texts and five bars of three). This is
    // where the start indices 1 and 16 come from.
    ASSERT_EQ(calls.size(), 1u + 15u + 19u);
    EXPECT_EQ(calls[0].kind, Call::CLEAR);
    EXPECT_COLOR(calls[0].color, BLACK);

    screen_test::expect_emplialin_panel(calls, 1);
    screen_test::expect_default_mage_panel(calls, 16);
}

TEST_F(CombatScreenTest, NextFrameShowsTheEnemysLoweredShield) {
    build();
    draw_frame();
    ennemies[0].shield = 35;  // a Rolling Rock took 15

    const auto& calls = draw_frame();

    ASSERT_EQ(calls.size(), 35u);
    // The enemy panel starts at call 1, so its shield bar takes calls 7 to 9: background, fill,
    // label. The fill is 35 / 50 of the full 106, which is 74.2.
    expect_rectangle(calls[8], {547, 293.8f, 74.2f, 12.4f}, GRAY);
    EXPECT_EQ(calls[9].text, "35/50");
    EXPECT_FLOAT_EQ(calls[9].position.x, 585) << "the label keeps its first place";
    EXPECT_EQ(calls[6].text, "40/40");
    // Drawing writes the current value back into the stored bar, so the panel itself changes and
    // not just the picture.
    EXPECT_EQ(ennemies_stats[0].shield_bar.value, 35);
}

TEST_F(CombatScreenTest, BuildingAppendsEnemyPanelsAndReplacesThePlayerPanel) {
    ennemies.push_back(emplialin());
    ennemies[1].name = "Arzkalin";
    // This panel stands for one left by an earlier build. It stays at index 0, so the new ones
    // start at index 1 and no longer line up with the enemies' own indices.
    ennemies_stats.push_back(Ennemy_stats{});
    player_stats.rect = {1, 2, 3, 4};
    player_stats.name_text.text = "old";

    build();

    ASSERT_EQ(ennemies_stats.size(), 3u);
    EXPECT_EQ(ennemies_stats[0].name_text.text, "");
    EXPECT_EQ(ennemies_stats[1].name_text.text, "Emplialin");
    EXPECT_RECT(ennemies_stats[1].rect, 540, 255, 120, 90);
    EXPECT_EQ(ennemies_stats[2].name_text.text, "Arzkalin");
    // The second of two enemies is centred at (0.75, 0.25), that is (900, 150), so its 120 x 90
    // panel starts at (840, 105).
    EXPECT_RECT(ennemies_stats[2].rect, 840, 105, 120, 90);
    EXPECT_RECT(player_stats.rect, 240, 90, 120, 120);
    EXPECT_EQ(player_stats.name_text.text, "Odric le dieu");
}

TEST_F(CombatScreenTest, PanelsBeyondTheEnemiesAreNotDrawn) {
    ennemies.push_back(emplialin());
    ennemies[1].name = "Arzkalin";
    build();
    // Removed after the build, this leaves two panels for one enemy. Drawing must stop at the
    // enemies' count, or it would read past the end of the vector.
    ennemies.pop_back();

    const auto& calls = draw_frame();

    ASSERT_EQ(calls.size(), 35u);
    EXPECT_EQ(calls[2].text, "Emplialin");
    // The player's panel follows directly at call 16, so the spare panel left no calls in between.
    expect_rectangle(calls[16], {240, 90, 120, 120}, BLUE);
}

TEST_F(CombatScreenTest, NoEnemiesShowsTheBackgroundAndThePlayerPanel) {
    ennemies.clear();
    build();
    EXPECT_TRUE(ennemies_stats.empty());

    const auto& calls = draw_frame();

    // The clear and the player's 19 calls remain; the last of them, at index 19, is the label of
    // the energy bar.
    ASSERT_EQ(calls.size(), 20u);
    EXPECT_EQ(calls[0].kind, Call::CLEAR);
    EXPECT_COLOR(calls[0].color, BLACK);
    expect_rectangle(calls[1], {240, 90, 120, 120}, BLUE);
    EXPECT_EQ(calls[19].text, "0/0");
}

// The opposite mismatch: two enemies with one panel. Drawing stops at the panels' count, so an
// enemy added after the build stays invisible until a panel is made for it.
TEST_F(CombatScreenTest, EnemiesWithoutAPanelAreNotDrawn) {
    build();
    ennemies.push_back(emplialin());

    const auto& calls = draw_frame();

    ASSERT_EQ(calls.size(), 35u);
    expect_rectangle(calls[16], {240, 90, 120, 120}, BLUE);
}

}  // namespace
