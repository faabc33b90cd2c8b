// The combat screen as our SDL2 back end draws it off screen: the default mage against the
// roster's first enemy, at the start of a combat.
#include <gtest/gtest.h>

#include <SDL.h>

#include <tuple>

#include "color_text.h"
#include "game_screens.h"
#include "offscreen_window.h"
#include "pixels.h"
#include "raylib.h"
#include "sdl_backend_stats.h"
#include "ui_elements.h"

namespace {

using window_tests::Box;
using window_tests::FILL_TOLERANCE;
using window_tests::Image_rgba;

constexpr int NAME_INK_TOLERANCE = 40;  // the panels' names, in yellow

const Rectangle PLAYER_PANEL{240.0f, 90.0f, 120.0f, 120.0f};
const Rectangle ENNEMY_PANEL{540.0f, 255.0f, 120.0f, 90.0f};

class OffscreenCombat : public ::testing::Test {
protected:
    void SetUp() override {
        window_tests::open_offscreen_window();
        orvendal_sdl::capture_presented_frames(true);

        game_screens::build_combat_screen(combat);
        ASSERT_EQ(combat.ennemies.size(), 1u) << "the roster is empty";
        game_screens::draw_combat_frame(combat);
        image = window_tests::presented_frame();
    }
    void TearDown() override {
        orvendal_sdl::capture_presented_frames(false);
        CloseWindow();
    }

    Color at(int x, int y) const { return window_tests::pixel_at(image, x, y); }

    void expect_color(int x, int y, Color wanted, const char* what) const {
        EXPECT_TRUE(window_tests::near_color(at(x, y), wanted, FILL_TOLERANCE))
            << what << " at " << x << "," << y << ": " << test_support::describe(at(x, y))
            << " instead of " << test_support::describe(wanted);
    }

    // A bar: white frame, its fill's colour at the fill's left end (white where it is empty).
    void expect_bar(const Bar& bar, const char* what) const {
        SCOPED_TRACE(what);
        Box frame = window_tests::pixel_box(bar.frame);
        expect_color(frame.x0, frame.y0, WHITE, "frame's top-left corner");
        expect_color(frame.x1 - 1, frame.y1 - 1, WHITE, "frame's bottom-right corner");
        Box fill = window_tests::pixel_box(bar.fill);
        int x = frame.x0 + 2;
        int y = frame.y0 + 2;
        bool filled_there = fill.x1 > x && fill.y0 <= y && fill.y1 > y;
        expect_color(x, y, filled_there ? bar.color : WHITE, "fill's left end");
    }

    void expect_yellow_text(Rectangle panel, const char* what) const {
        Box top = window_tests::pixel_box({panel.x, panel.y, panel.width, panel.height * 0.3f});
        window_tests::Ink ink = window_tests::find_ink(image, top, YELLOW, NAME_INK_TOLERANCE);
        EXPECT_GT(ink.count, 15) << what;
    }

    game_screens::Combat_screen combat;
    Image_rgba image;
};

TEST_F(OffscreenCombat, ShowsTheBluePlayerPanelAndThePurpleEnemyPanelOnBlack) {
    ASSERT_EQ(image.width, 1200);
    for (auto [panel, color, what] : {std::tuple{PLAYER_PANEL, BLUE, "player panel"},
                                      std::tuple{ENNEMY_PANEL, PURPLE, "enemy panel"}}) {
        Box box = window_tests::inset(window_tests::pixel_box(panel), 1);
        expect_color(box.x0, box.y0, color, what);
        expect_color(box.x1 - 1, box.y0, color, what);
        expect_color(box.x0, box.y1 - 1, color, what);
        expect_color(box.x1 - 1, box.y1 - 1, color, what);
        Box outside = window_tests::pixel_box(panel);
        expect_color(outside.x0 - 1, outside.y0 + 5, BLACK, "left of the panel");
        expect_color(outside.x1, outside.y1 - 5, BLACK, "right of the panel");
    }
    for (auto [x, y] :
         {std::pair{5, 5}, std::pair{1194, 594}, std::pair{450, 300}, std::pair{900, 100}}) {
        expect_color(x, y, BLACK, "background");
    }
}

TEST_F(OffscreenCombat, BarsHaveWhiteFramesAndFillsInTheirColours) {
    expect_bar(combat.player_stats.health_bar, "player health");
    expect_bar(combat.player_stats.shield_bar, "player shield");
    expect_bar(combat.player_stats.speed_bar, "player speed");
    expect_bar(combat.player_stats.mana_bar, "player mana");
    expect_bar(combat.player_stats.energy_bar, "player energy");
    const Ennemy_stats& ennemy = combat.ennemies_stats.front();
    expect_bar(ennemy.health_bar, "enemy health");
    expect_bar(ennemy.shield_bar, "enemy shield");
    expect_bar(ennemy.speed_bar, "enemy speed");
    expect_bar(ennemy.tame_bar, "enemy tame");
}

TEST_F(OffscreenCombat, NamesAreWrittenInYellow) {
    expect_yellow_text(PLAYER_PANEL, "player's name");
    expect_yellow_text(ENNEMY_PANEL, "enemy's name");
}

TEST_F(OffscreenCombat, AnUnchangedCombatFrameIsSkippedAndALoweredBarIsPresented) {
    game_screens::draw_combat_frame(combat);
    orvendal_sdl::Frame_counts before = orvendal_sdl::frame_counts();
    game_screens::draw_combat_frame(combat);
    EXPECT_EQ(orvendal_sdl::frame_counts().skipped, before.skipped + 1);
    EXPECT_EQ(orvendal_sdl::frame_counts().presented, before.presented);

    combat.ennemies.front().health = 0.0f;
    game_screens::draw_combat_frame(combat);
    EXPECT_EQ(orvendal_sdl::frame_counts().presented, before.presented + 1);
    image = window_tests::presented_frame();
    expect_bar(combat.ennemies_stats.front().health_bar, "enemy health at 0");
}

}  // namespace
