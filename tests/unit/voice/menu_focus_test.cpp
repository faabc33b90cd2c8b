// A menu's keyboard focus on the test double, over the main menu's three buttons: the keys move
// it round, press it and go back, a click presses and moves it, the moves are said, and the
// outline is drawn only once a key has used the focus.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "draw_log.h"
#include "fresh_double.h"
#include "main.h"
#include "menu_focus.h"
#include "raylib.h"
#include "raylib_double.h"
#include "recorded_speech.h"
#include "screen.h"
#include "script_makers.h"
#include "speech.h"

namespace {

using test_double::Input_frame;

class MenuFocus : public test_double::FreshDouble {
protected:
    void SetUp() override {
        FreshDouble::SetUp();
        test_support::forget_speech();
        set_speech_on(true);
        start_menu_focus();
        create_menu(menu, test_support::screen_size());
        for (const Button& button : menu) {
            buttons.push_back(&button);
        }
    }
    void TearDown() override {
        test_support::forget_speech();
        start_menu_focus();
        FreshDouble::TearDown();
    }

    // One frame that takes in the input, then one pass of the menu's input.
    Menu_choice pass(const Input_frame& input) {
        test_double::set_script({input});
        test_double::calls_of_a_frame([] {});
        return take_menu_input(buttons, focus, [] { return Help{"Main menu", {"a line"}}; });
    }

    std::vector<Button> menu;
    std::vector<const Button*> buttons;
    std::size_t focus = 0;
};

Input_frame held_with(std::vector<int> pressed, std::vector<int> held) {
    Input_frame input = test_double::keys(std::move(pressed));
    input.keys_held = std::move(held);
    return input;
}

struct Move {
    const char* name;
    Input_frame input;
    std::size_t focus_after;  // from Play, the first button
    const char* said;
};

// gtest looks for a PrintTo beside the type to name it in test names and failures.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(const Move& move, std::ostream* out) {
    *out << move.name;
}

class FocusMoves : public MenuFocus, public ::testing::WithParamInterface<Move> {};

// From Play, each key moves the focus one button, wrapping round at the top, and says where.
TEST_P(FocusMoves, FromTheFirstButton) {
    const Move& move = GetParam();
    const Menu_choice choice = pass(move.input);
    EXPECT_FALSE(choice.pressed.has_value());
    EXPECT_FALSE(choice.back);
    EXPECT_EQ(focus, move.focus_after);
    EXPECT_EQ(test_support::said_since_last_cancel(), std::vector<std::string>{move.said});
    EXPECT_TRUE(focus_is_shown());
}

const Move moves[] = {
    {"Down", test_double::keys({KEY_DOWN}), 1, "Options, 2 of 3"},
    {"Tab", test_double::keys({KEY_TAB}), 1, "Options, 2 of 3"},
    {"UpWrapsToTheLast", test_double::keys({KEY_UP}), 2, "Quit, 3 of 3"},
    {"ShiftTabGoingDownTogether", test_double::keys({KEY_LEFT_SHIFT, KEY_TAB}), 2, "Quit, 3 of 3"},
    {"ShiftTabWithShiftHeld", held_with({KEY_TAB}, {KEY_RIGHT_SHIFT}), 2, "Quit, 3 of 3"},
    {"UpAndDownTogetherTakeUp", test_double::keys({KEY_DOWN, KEY_UP}), 2, "Quit, 3 of 3"},
};

INSTANTIATE_TEST_SUITE_P(Keys, FocusMoves, ::testing::ValuesIn(moves),
                         ::testing::PrintToStringParamName());

TEST_F(MenuFocus, DownWrapsFromTheLastToTheFirst) {
    for (int i = 0; i < 3; ++i) {
        pass(test_double::keys({KEY_DOWN}));
    }
    EXPECT_EQ(focus, 0u);
    EXPECT_EQ(test_support::said_since_last_cancel(), std::vector<std::string>{"Play, 1 of 3"});
}

// Enter, keypad Enter and Space press the focused button; Backspace asks to go back.
TEST_F(MenuFocus, TheKeysPressTheFocusedButtonOrGoBack) {
    pass(test_double::keys({KEY_DOWN}));
    for (int key : {KEY_ENTER, KEY_KP_ENTER, KEY_SPACE}) {
        const Menu_choice choice = pass(test_double::keys({key}));
        ASSERT_TRUE(choice.pressed.has_value()) << key;
        EXPECT_EQ(*choice.pressed, 1u) << key;
        EXPECT_FALSE(choice.back);
    }
    const Menu_choice back = pass(test_double::keys({KEY_BACKSPACE}));
    EXPECT_TRUE(back.back);
    EXPECT_FALSE(back.pressed.has_value());
}

// A click presses the button under it and moves the focus there, without showing the focus;
// a click beside every button presses nothing and leaves the focus.
TEST_F(MenuFocus, AClickPressesAndMovesTheFocusUnseen) {
    const Rectangle quit = menu[2].rect;
    Menu_choice choice =
        pass(test_double::click(quit.x + quit.width / 2, quit.y + quit.height / 2));
    ASSERT_TRUE(choice.pressed.has_value());
    EXPECT_EQ(*choice.pressed, 2u);
    EXPECT_EQ(focus, 2u);
    EXPECT_FALSE(focus_is_shown());

    choice = pass(test_double::click(10.0f, 10.0f));
    EXPECT_FALSE(choice.pressed.has_value());
    EXPECT_EQ(focus, 2u);
}

// A click and a key in the same frame: the click decides, the key goes no further.
TEST_F(MenuFocus, AClickWinsOverAKeyOfTheSameFrame) {
    const Rectangle play = menu[0].rect;
    Input_frame both = test_double::click(play.x + 1.0f, play.y + 1.0f);
    both.keys_pressed = {KEY_DOWN};
    const Menu_choice choice = pass(both);
    ASSERT_TRUE(choice.pressed.has_value());
    EXPECT_EQ(*choice.pressed, 0u);
    EXPECT_EQ(focus, 0u);
}

// Every key or click taken first cancels what speech still had to say; a key the menu does not
// take leaves it.
TEST_F(MenuFocus, EveryPressTakenCancelsSpeechFirst) {
    say("Main menu");
    pass(test_double::keys({KEY_X}));
    EXPECT_EQ(test_support::speech_record(), std::vector<std::string>{"Main menu"});
    pass(test_double::keys({KEY_DOWN}));
    pass(test_double::click(10.0f, 10.0f));
    const std::vector<std::string> expected = {"Main menu", test_support::CANCELLED,
                                               "Options, 2 of 3", test_support::CANCELLED};
    EXPECT_EQ(test_support::speech_record(), expected);
}

// The outline: nothing until a key moves or presses the focus, then a gold frame just outside
// the focused button, for the rest of the run.
TEST_F(MenuFocus, TheOutlineIsDrawnFromTheFirstKeyOn) {
    const auto outline = [this] {
        return test_double::calls_of_a_frame([this] { draw_focus(buttons, focus); });
    };
    EXPECT_TRUE(outline().empty());
    pass(test_double::keys({KEY_DOWN}));
    const std::vector<test_double::Draw_call> calls = outline();
    ASSERT_EQ(calls.size(), 4u);
    const Rectangle options = menu[1].rect;
    const Rectangle top = calls[0].rect;
    EXPECT_FLOAT_EQ(top.x, options.x - 3.0f);
    EXPECT_FLOAT_EQ(top.y, options.y - 3.0f);
    EXPECT_FLOAT_EQ(top.width, options.width + 6.0f);
    for (const test_double::Draw_call& call : calls) {
        EXPECT_TRUE(ColorIsEqual(call.color, GOLD));
    }
    pass(test_double::click(10.0f, 10.0f));
    EXPECT_EQ(outline().size(), 4u) << "a click does not hide the focus again";
}

// H tells the help given, on the card and in speech, and moves nothing.
TEST_F(MenuFocus, HTellsTheHelpWithoutMovingTheFocus) {
    const Menu_choice choice = pass(test_double::keys({KEY_H}));
    EXPECT_FALSE(choice.pressed.has_value());
    EXPECT_EQ(focus, 0u);
    EXPECT_EQ(test_support::said_since_last_cancel(),
              std::vector<std::string>{"Main menu. a line"});
}

}  // namespace
