// The game's voice wired to the log and to the keys of every screen, on the recorded speech form:
// speech starts on where a screen reader runs, every line the log keeps is said (on the web only
// the window's own), F2 turns speech and says so or shows it, H's card lasts until the next
// press, and is drawn only while the window tells the fight.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "capture.h"
#include "combat.h"
#include "draw_log.h"
#include "fight_account.h"
#include "fight_log.h"
#include "fresh_double.h"
#include "game_voice.h"
#include "key_words.h"
#include "raylib.h"
#include "raylib_double.h"
#include "recorded_speech.h"
#include "speech.h"

namespace {

using test_support::CANCELLED;
using test_support::speech_record;

const Combat_key& screen_key(int code) {
    const Combat_key* key = key_with_code(screen_keys(), code);
    EXPECT_NE(key, nullptr);
    return *key;
}

class GameVoice : public test_double::FreshDouble {
protected:
    void SetUp() override {
        FreshDouble::SetUp();
        test_support::forget_speech();
        start_fight_log();
    }
    void TearDown() override {
        stop_game_voice();
        stop_fight_log();
        set_window_tells_the_fight(false);
        test_support::forget_speech();
        FreshDouble::TearDown();
    }

    test_support::Cout_capture out;  // made before SetUp: the log stands in front of it
};

TEST_F(GameVoice, SpeechStartsOnOnlyWhereAScreenReaderRuns) {
    start_game_voice();
    EXPECT_FALSE(speech_is_on());
    test_support::pretend_screen_reader_runs(true);
    start_game_voice();
    EXPECT_TRUE(speech_is_on());
}

// Every line the log keeps, in order, as it is written; the spell book's cards are not lines
// of the log and are not said (the game says the book in words of its own).
TEST_F(GameVoice, EveryLineOfTheLogIsSaidAsItIsWritten) {
    test_support::pretend_screen_reader_runs(true);
    start_game_voice();
    std::cout << "Emplialin's turn" << std::endl;
    spell_book_printing(true);
    std::cout << "Combinaison : ↑ → ↑ " << std::endl;
    spell_book_printing(false);
    std::cout << "Emplialin casts Fire Ball" << std::endl;
    EXPECT_EQ(speech_record(),
              (std::vector<std::string>{"Emplialin's turn", "Emplialin casts Fire Ball"}));
}

// Where standard output is heard already (the page's message area), its lines are left to it.
TEST_F(GameVoice, LinesHeardElsewhereAreNotSaidTwice) {
    test_support::pretend_screen_reader_runs(true);
    test_support::pretend_standard_output_is_heard(true);
    start_game_voice();
    std::cout << "You won" << std::endl;
    EXPECT_TRUE(speech_record().empty());
}

// F2 turns speech on ("Speech on", said and shown) and off (shown only), for the run.
TEST_F(GameVoice, TheSpeechKeyTurnsSpeechAndSaysIt) {
    start_game_voice();
    use_screen_key(screen_key(TURN_SPEECH), Help{"Main menu", {}});
    EXPECT_TRUE(speech_is_on());
    EXPECT_EQ(speech_record(), std::vector<std::string>{"Speech on"});
    EXPECT_EQ(card().place, "Speech on");
    use_screen_key(screen_key(TURN_SPEECH), Help{"Main menu", {}});
    EXPECT_FALSE(speech_is_on());
    EXPECT_EQ(card().place, "Speech off");
    EXPECT_EQ(speech_record(), std::vector<std::string>{"Speech on"});
}

// H says the help and shows it; the player's next press cancels speech and puts the card away.
TEST_F(GameVoice, TheHelpLastsUntilThePlayersNextPress) {
    test_support::pretend_screen_reader_runs(true);
    start_game_voice();
    use_screen_key(screen_key(TELL_HELP), Help{"Your turn", {"B: print the spell book"}});
    EXPECT_EQ(speech_record(), std::vector<std::string>{"Your turn. B: print the spell book"});
    EXPECT_EQ(card().lines, std::vector<std::string>{"B: print the spell book"});
    player_acts();
    EXPECT_TRUE(card().place.empty());
    EXPECT_EQ(speech_record().back(), CANCELLED);
}

// The card is drawn over the screen while the window tells the fight, and never otherwise, so
// that the rules' own frames stay theirs.
TEST_F(GameVoice, TheCardIsDrawnOnlyWhileTheWindowTellsTheFight) {
    start_game_voice();
    use_screen_key(screen_key(TELL_HELP), Help{"Main menu", {"Buttons: Play; Options; Quit"}});
    set_window_tells_the_fight(false);
    EXPECT_TRUE(test_double::calls_of_a_frame(draw_card).empty());

    set_window_tells_the_fight(true);
    const test_double::Frame frame{test_double::calls_of_a_frame(draw_card), false};
    EXPECT_TRUE(test_double::has_text(frame, "Main menu"));
    EXPECT_TRUE(test_double::has_text(frame, "Buttons: Play; Options; Quit"));
    ASSERT_FALSE(frame.calls.empty());
    EXPECT_EQ(frame.calls[0].kind, test_double::Call::RECTANGLE) << "the box comes first";
}

}  // namespace
