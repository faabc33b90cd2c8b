// Our SDL2 back end drawing off screen (SDL's dummy video driver, software renderer): the
// pixels of the menu, the skipping of unchanged frames, the glyph cache and text metrics.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "color_text.h"
#include "game_screens.h"
#include "offscreen_window.h"
#include "pixels.h"
#include "raylib.h"
#include "screen.h"
#include "sdl_backend_stats.h"
#include "ui_elements.h"

namespace {

using game_screens::menu_buttons;
using window_tests::Box;
using window_tests::FILL_TOLERANCE;
using window_tests::Image_rgba;
using window_tests::Ink;
using window_tests::INK_TOLERANCE;
using window_tests::presented_frame;

const Box WHOLE_FRAME{0, 0, WINDOW_WIDTH, WINDOW_HEIGHT};

class OffscreenWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window_tests::open_offscreen_window();
        // The window's own first events (shown, exposed) are not part of these tests.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        orvendal_sdl::capture_presented_frames(true);
    }
    void TearDown() override {
        orvendal_sdl::capture_presented_frames(false);
        CloseWindow();
    }
};

// What the main menu must show, in the order of its buttons.
struct Menu_look {
    const char* label;
    Color fill;
    Color ink;
};

const Menu_look menu_looks[] = {
    {"Play", BLUE, BLACK},
    {"Options", GRAY, BLACK},
    {"Quit", RED, WHITE},
};

bool inside(Box box, int x, int y) {
    return x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
}

TEST_F(OffscreenWindow, MenuFrameShowsTheThreeButtonsWithCentredLabelsOnBlack) {
    std::vector<Button> menu = menu_buttons();
    ASSERT_EQ(menu.size(), 3u);
    draw_menu_frame(menu);
    Image_rgba frame = presented_frame();
    ASSERT_EQ(frame.width, 1200);
    ASSERT_EQ(frame.height, 600);

    for (std::size_t i = 0; i < menu.size(); ++i) {
        SCOPED_TRACE(menu_looks[i].label);
        Box box = window_tests::pixel_box(menu[i].rect);
        Box fill = window_tests::inset(box, 1);
        for (auto [x, y] : {std::pair{fill.x0, fill.y0}, std::pair{fill.x1 - 1, fill.y0},
                            std::pair{fill.x0, fill.y1 - 1}, std::pair{fill.x1 - 1, fill.y1 - 1}}) {
            Color seen = window_tests::pixel_at(frame, x, y);
            EXPECT_TRUE(window_tests::near_color(seen, menu_looks[i].fill, FILL_TOLERANCE))
                << "at " << x << "," << y << ": " << test_support::describe(seen);
        }
        for (auto [x, y] : {std::pair{box.x0 - 1, box.y0}, std::pair{box.x1, box.y1 - 1},
                            std::pair{box.x0, box.y0 - 1}, std::pair{box.x1 - 1, box.y1}}) {
            EXPECT_TRUE(window_tests::near_color(window_tests::pixel_at(frame, x, y), BLACK, 0))
                << "outside the button at " << x << "," << y;
        }

        Ink ink = window_tests::find_ink(frame, box, menu_looks[i].ink, INK_TOLERANCE);
        EXPECT_GT(ink.count, 20);
        float ink_centre_x = static_cast<float>(ink.bounds.x0 + ink.bounds.x1) / 2.0f;
        float ink_centre_y = static_cast<float>(ink.bounds.y0 + ink.bounds.y1) / 2.0f;
        EXPECT_NEAR(ink_centre_x, menu[i].rect.x + menu[i].rect.width / 2, 3.0f);
        EXPECT_NEAR(ink_centre_y, menu[i].rect.y + menu[i].rect.height / 2, 4.0f);
    }

    int stray = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            bool on_button = false;
            for (const Button& button : menu) {
                on_button = on_button || inside(window_tests::pixel_box(button.rect), x, y);
            }
            if (!on_button &&
                !window_tests::near_color(window_tests::pixel_at(frame, x, y), BLACK, 0)) {
                ++stray;
            }
        }
    }
    EXPECT_EQ(stray, 0) << "pixels drawn outside the buttons";
}

TEST_F(OffscreenWindow, AnUnchangedFrameIsSkippedAndAChangedOneIsPresented) {
    std::vector<Button> menu = menu_buttons();
    draw_menu_frame(menu);
    draw_menu_frame(menu);
    draw_menu_frame(menu);
    EXPECT_EQ(orvendal_sdl::frame_counts().presented, 1);
    EXPECT_EQ(orvendal_sdl::frame_counts().skipped, 2);

    menu[2].color = GREEN;
    draw_menu_frame(menu);
    EXPECT_EQ(orvendal_sdl::frame_counts().presented, 2);
    Box quit = window_tests::inset(window_tests::pixel_box(menu[2].rect), 1);
    EXPECT_TRUE(window_tests::near_color(
        window_tests::pixel_at(presented_frame(), quit.x0, quit.y0), GREEN, FILL_TOLERANCE));
}

// A frame of one rectangle and one text.
struct Small_frame {
    Rectangle rect;
    Color fill;
    std::string text;
    Vector2 at;
    float size;
    float spacing;
    Color tint;
};

void draw_small_frame(const Small_frame& frame) {
    BeginDrawing();
    ClearBackground(BLACK);
    DrawRectangleRec(frame.rect, frame.fill);
    DrawTextEx(GetFontDefault(), frame.text.c_str(), frame.at, frame.size, frame.spacing,
               frame.tint);
    EndDrawing();
}

// A text at (100, 100) alone on black: its frame's rectangle is empty.
void draw_lone_text(const char* text, float size, float spacing, Color tint) {
    draw_small_frame({{0, 0, 0, 0}, BLACK, text, {100.0f, 100.0f}, size, spacing, tint});
}

TEST_F(OffscreenWindow, EveryFieldOfADrawCallTellsFramesApart) {
    struct Change {
        const char* what;
        void (*apply)(Small_frame&);
    };
    const Change changes[] = {
        {"rectangle x", [](Small_frame& f) { f.rect.x += 0.25f; }},
        {"rectangle height", [](Small_frame& f) { f.rect.height -= 1; }},
        {"fill alpha", [](Small_frame& f) { f.fill.a = 254; }},
        {"text", [](Small_frame& f) { f.text = "90/100"; }},
        {"text y", [](Small_frame& f) { f.at.y += 1; }},
        {"text size", [](Small_frame& f) { f.size += 0.5f; }},
        {"spacing", [](Small_frame& f) { f.spacing = 3; }},
        {"tint", [](Small_frame& f) { f.tint.b = 0; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        Small_frame frame{{10, 10, 100, 20}, RED, "95/100", {12, 12}, 16, 2, WHITE};
        draw_small_frame(frame);
        orvendal_sdl::Frame_counts before = orvendal_sdl::frame_counts();
        change.apply(frame);
        draw_small_frame(frame);
        draw_small_frame(frame);
        EXPECT_EQ(orvendal_sdl::frame_counts().presented, before.presented + 1);
        EXPECT_EQ(orvendal_sdl::frame_counts().skipped, before.skipped + 1);
    }
}

TEST_F(OffscreenWindow, AFrameWithAnExtraOrReorderedCallIsPresented) {
    std::vector<Button> menu = menu_buttons();
    draw_menu_frame(menu);
    std::swap(menu[1], menu[2]);  // same calls, another order
    draw_menu_frame(menu);
    menu.pop_back();  // one call fewer
    draw_menu_frame(menu);
    EXPECT_EQ(orvendal_sdl::frame_counts().presented, 3);
    EXPECT_EQ(orvendal_sdl::frame_counts().skipped, 0);
}

TEST_F(OffscreenWindow, AnExposedWindowIsDrawnAgain) {
    std::vector<Button> menu = menu_buttons();
    draw_menu_frame(menu);
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    ASSERT_EQ(SDL_PushEvent(&exposed), 1);
    draw_menu_frame(menu);  // takes in the event at its end
    draw_menu_frame(menu);
    draw_menu_frame(menu);
    EXPECT_EQ(orvendal_sdl::frame_counts().presented, 2);
    EXPECT_EQ(orvendal_sdl::frame_counts().skipped, 2);

    orvendal_sdl::invalidate_presented_frame();
    draw_menu_frame(menu);
    EXPECT_EQ(orvendal_sdl::frame_counts().presented, 3);
}

void draw_text_frame(const char* text, float size) {
    orvendal_sdl::invalidate_presented_frame();
    BeginDrawing();
    ClearBackground(BLACK);
    DrawTextEx(GetFontDefault(), text, {20, 20}, size, 2, WHITE);
    EndDrawing();
}

TEST_F(OffscreenWindow, EachGlyphIsRasterisedOncePerSize) {
    struct Step {
        const char* text;
        float size;
        long long rasterised_after;
    };
    const Step steps[] = {
        {"Play", 25, 4},  {"Play", 25, 4},      {"Pay", 25, 4},       {"Play", 20, 8},
        {"Pl ay", 20, 8}, {"10/10", 10.4f, 11}, {"10/10", 10.4f, 11}, {"0", 10, 12},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.text) + " at " + std::to_string(step.size));
        draw_text_frame(step.text, step.size);
        EXPECT_EQ(orvendal_sdl::frame_counts().glyphs_rasterised, step.rasterised_after);
    }
}

Ink white_ink(Box box) {
    return window_tests::find_ink(presented_frame(), box, WHITE, INK_TOLERANCE);
}

TEST_F(OffscreenWindow, TextLiesInALineAsHighAsItsSizeWithTheGivenSpacing) {
    draw_lone_text("H", 40, 2, WHITE);
    Ink letter = white_ink(WHOLE_FRAME);
    EXPECT_GE(letter.bounds.y0, 100);
    EXPECT_LE(letter.bounds.y1, 140);
    int cap_height = letter.bounds.y1 - letter.bounds.y0;
    EXPECT_GE(cap_height, 20);
    EXPECT_LE(cap_height, 32);

    draw_lone_text("ll", 20, 0, WHITE);
    int tight = white_ink(WHOLE_FRAME).bounds.x1;
    draw_lone_text("ll", 20, 10, WHITE);
    int spaced = white_ink(WHOLE_FRAME).bounds.x1;
    EXPECT_EQ(spaced - tight, 10);
}

TEST_F(OffscreenWindow, TextIsDrawnInItsTint) {
    draw_lone_text("Quit", 20, 2, YELLOW);
    Ink yellow = window_tests::find_ink(presented_frame(), WHOLE_FRAME, YELLOW, 10);
    EXPECT_GT(yellow.count, 20);
    EXPECT_EQ(white_ink(WHOLE_FRAME).count, 0);
}

int ink_width(const char* text) {
    draw_lone_text(text, 20, 2, WHITE);
    Ink ink = white_ink(WHOLE_FRAME);
    EXPECT_NEAR(ink.bounds.x0, 100, 3) << text;
    return ink.bounds.x1 - ink.bounds.x0;
}

// Drawn at MeasureText's own spacing, a text's ink spans its measured width less the side
// bearings of its first and last glyphs.
TEST_F(OffscreenWindow, DrawnTextIsAsWideAsMeasureTextSays) {
    for (const char* text : {"Options", "Play", "Quit", "100/100"}) {
        SCOPED_TRACE(text);
        EXPECT_NEAR(ink_width(text), MeasureText(text, 20), 5);
    }
    // Over a long text any disagreement between the two would add up.
    int bearings = MeasureText("l", 20) - ink_width("l");
    const char* long_text = "llllllllllllllllllllllll";
    EXPECT_NEAR(ink_width(long_text), MeasureText(long_text, 20) - bearings, 1);
}

// MeasureText follows raylib's rule for its default font: size below 10 counts as 10,
// the spacing is size / 10 in whole pixels, UTF-8 is read as code points. As with raylib,
// the window is open: it holds the font until CloseWindow.
class MeasureTextWithWindow : public OffscreenWindow {};

TEST_F(MeasureTextWithWindow, EmptyTextIsZeroWide) {
    for (int size : {-5, 0, 10, 25}) {
        EXPECT_EQ(MeasureText("", size), 0) << size;
    }
}

TEST_F(MeasureTextWithWindow, SizesBelowTenMeasureAsTen) {
    for (int size : {-3, 0, 1, 9}) {
        EXPECT_EQ(MeasureText("Options", size), MeasureText("Options", 10)) << size;
    }
    EXPECT_GT(MeasureText("Options", 14), MeasureText("Options", 10));
}

TEST_F(MeasureTextWithWindow, GlyphsAreSpacedBySizeOverTenInWholePixels) {
    struct Case {
        int size;
        int spacing;
    };
    for (Case c : {Case{10, 1}, Case{15, 1}, Case{19, 1}, Case{20, 2}, Case{25, 2}, Case{30, 3}}) {
        SCOPED_TRACE(c.size);
        int one = MeasureText("l", c.size);
        EXPECT_GT(one, 0);
        EXPECT_EQ(MeasureText("ll", c.size), 2 * one + c.spacing);
        EXPECT_EQ(MeasureText("lll", c.size), 3 * one + 2 * c.spacing);
    }
}

TEST_F(MeasureTextWithWindow, ReadsUtf8AsCodePoints) {
    int e_acute = MeasureText("\xc3\xa9", 20);  // é, two bytes
    EXPECT_GT(e_acute, 0);
    EXPECT_EQ(MeasureText("\xc3\xa9\xc3\xa9\xc3\xa9", 20), 3 * e_acute + 2 * 2);
    int arrow = MeasureText("\xe2\x86\x92", 20);  // →, three bytes
    EXPECT_GT(arrow, 0);
    EXPECT_NE(arrow, MeasureText("???", 20));
    // Bytes that are no UTF-8 count as '?', one each.
    EXPECT_EQ(MeasureText("\xff", 20), MeasureText("?", 20));
    EXPECT_EQ(MeasureText("a\xc3", 20), MeasureText("a?", 20));
    EXPECT_EQ(MeasureText("\xc0\xaf", 20), MeasureText("??", 20));  // overlong '/'
}

TEST_F(MeasureTextWithWindow, TheWidestLineCounts) {
    EXPECT_EQ(MeasureText("ab\nabc", 20), MeasureText("abc", 20));
    EXPECT_EQ(MeasureText("abc\nab", 20), MeasureText("abc", 20));
}

}  // namespace
