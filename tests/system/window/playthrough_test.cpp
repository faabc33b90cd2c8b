// Whole combats played in the real window, with real chance: the menu click, five Lightnings
// typed on the arrow keys and aimed with keypad 1, the bars that follow, and the way back.
//
// Five Lightnings (20 damage each, 10 mana) always beat Emplialin (40 health behind a
// 50 shield) before its two turns can take the mage's 70 health and shield, so the combat
// ends in victory whatever chance decides; only Emplialin's spells and misses vary.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "color_text.h"
#include "combat_window.h"

namespace {

using namespace std::chrono_literals;
using namespace window_tests;

// A point of Emplialin's shield bar that is filled while the shield is full and left
// white once Lightning has taken 20 of its 50 (the fill then ends near x 610).
const int SHIELD_BAR_X = 640;
const int SHIELD_BAR_Y = 300;

// Standard output of the whole combat, whatever chance decided: the mage's turns at passes
// 10 to 50, Emplialin's right after the mage's at passes 20 and 40, then the end.
void expect_victory_in_order(const std::string& output) {
    const std::string player_turn =
        "Selecting target ennemi\nNUMPAD1\nEmplialin is selected\nOdric le dieu casts Lightning\n";
    const std::string ennemy_turn =
        "Emplialin's turn\nEmplialin (casts|fails) (Fire Ball|Tailwind CSS|Lightning)\n";
    const std::regex whole(player_turn + player_turn + ennemy_turn + player_turn + player_turn +
                           ennemy_turn + player_turn + "Emplialin is dead\nYou won\n");
    EXPECT_TRUE(std::regex_match(output, whole)) << output;
}

// Played from a terminal, with the window's account of the fight switched off on the Options
// screen: the screens checked are the rules' own, and an enemy's turn is their one frame.
class Playthrough : public CombatWindow {
protected:
    Playthrough() { stdout_on_terminal = true; }

    void start_combat() {
        choose_on_the_options_screen(RULES_FRAMES);
        if (HasFatalFailure()) {
            return;
        }
        enter_combat();
        if (HasFatalFailure()) {
            return;
        }
        expect_first_turn_screen(screenshot("before_cast"));
    }

    // The screen of the mage's first turn: both panels, each bar's white frame and the fills
    // of its values (speeds 0 of 10 and 10 of 20, the energy 0 of 0), the yellow names.
    void expect_first_turn_screen(const Image_rgba& image) const {
        struct Point {
            const char* what;
            int x;
            int y;
            Color color;
        };
        const Point points[] = {
            {"player panel", PLAYER_PANEL_X, PLAYER_PANEL_Y, BLUE},
            {"player health bar's frame", 246, 133, WHITE},
            {"player health 50/50", 250, 128, RED},
            {"player shield 20/20", 250, 145, GRAY},
            {"player speed 0/10", 250, 162, WHITE},
            {"player mana 50/50", 250, 179, GREEN},
            {"player energy 0/0", 250, 196, WHITE},
            {"enemy panel", 542, 257, PURPLE},
            {"enemy health bar's frame", 546, 282, WHITE},
            {"enemy health 40/40", 550, 282, RED},
            {"enemy shield 50/50", SHIELD_BAR_X, SHIELD_BAR_Y, GRAY},
            {"enemy speed 10/20, filled", 550, 318, BLUE},
            {"enemy speed 10/20, empty", 640, 318, WHITE},
            {"enemy tame 50/50", 550, 336, MAROON},
            {"background", 700, 500, BLACK},
        };
        for (const Point& point : points) {
            const Color seen = screen_pixel(image, point.x, point.y);
            EXPECT_TRUE(near_color(seen, point.color, FILL_TOLERANCE))
                << point.what << " at " << point.x << "," << point.y << ": "
                << test_support::describe(seen);
        }
        for (Box name : {Box{240, 90, 360, 102}, Box{540, 255, 660, 264}}) {
            EXPECT_GT(find_ink(image, on_screen(name), YELLOW, INK_TOLERANCE).count, 20)
                << "no yellow name at " << name.x0 << "," << name.y0;
        }
    }

    void cast_lightnings(int casts) {
        for (int cast = 1; cast <= casts; ++cast) {
            type(LIGHTNING_AT_FIRST_ENEMY);
            ASSERT_TRUE(wait_for_line("Odric le dieu casts Lightning", cast))
                << "cast " << cast << " was not seen; output so far:\n"
                << output();
            if (cast == 1) {
                EXPECT_TRUE(wait_for_pixel(SHIELD_BAR_X, SHIELD_BAR_Y, WHITE, "after_cast"))
                    << "the shield bar did not go down after the first Lightning";
            }
            // After the 2nd and 4th casts Emplialin acts in the same pass, behind a frame
            // that reads no key: the next cast key must wait for the mage's turn.
            if (cast % 2 == 0 && cast < casts) {
                ASSERT_TRUE(wait_for_line("Emplialin's turn", cast / 2)) << output();
            }
        }
    }
};

TEST_F(Playthrough, AWholeCombatFromTheMenuToVictoryThenQuit) {
    start_combat();
    cast_lightnings(5);
    ASSERT_TRUE(wait_for_line("You won", 1));
    ASSERT_TRUE(wait_for_menu("menu_again")) << "the menu did not come back";
    click(QUIT);
    ASSERT_TRUE(wait_for_end(game, 5s)) << "the game is still running after Quit";
    EXPECT_EQ(game.exit_status.value_or(-1), 0);
    expect_victory_in_order(output());
    EXPECT_EQ(read_file(stderr_path), "");
}

// Half-way through the combat, the window's close button ends the game at once.
TEST_F(Playthrough, ACloseRequestDuringTheCombatEndsTheProgramAtOnce) {
    start_combat();
    cast_lightnings(2);
    ASSERT_TRUE(wait_for_line("Emplialin's turn", 1)) << output();
    std::this_thread::sleep_for(200ms);  // its cast line, then the mage's third turn waits
    const std::string before = output();
    ASSERT_TRUE(send_close_request(xvfb.name(), window.id));
    expect_ended_with_success(before);
}

}  // namespace
