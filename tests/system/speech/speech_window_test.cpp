// The real game in a real window, heard by a stand-in speech-dispatcher on a socket of the
// test's own (SPEECHD_ADDRESS, tests/support/fake_speech_service.h): F2 says "Speech on", a
// focus move says the button, a cast says its line; a service that never answers keeps
// neither the game nor its closing waiting. No session bus: speech starts off.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "combat_window.h"
#include "fake_speech_service.h"
#include "x11_window.h"

namespace {

using namespace std::chrono_literals;
using namespace window_tests;
using test_support::Fake_answers;

// How soon after a close request the window must be gone, whatever the speech service does.
const std::chrono::milliseconds CLOSING_LIMIT{1000};

// What the service heard: "SPEAK text" for a text said, "CANCEL" for a cancel.
bool heard_starting(const std::vector<std::string>& heard, const std::string& text) {
    return std::any_of(heard.begin(), heard.end(), [&text](const std::string& entry) {
        return entry.rfind("SPEAK " + text, 0) == 0;
    });
}

class SpeechWindow : public CombatWindow {
protected:
    explicit SpeechWindow(Fake_answers answers = Fake_answers::AT_ONCE)
        : service(test_support::start_fake_speech_service(answers)) {
        environment_changes["SPEECHD_ADDRESS"] = test_support::speech_address(*service);
    }

    // Waits until the service has heard a text that begins so.
    bool wait_to_hear(const std::string& text) const {
        const auto deadline = std::chrono::steady_clock::now() + LIVENESS_LIMIT;
        while (std::chrono::steady_clock::now() < deadline) {
            if (heard_starting(test_support::heard_by(*service, 0, 0ms), text)) {
                return true;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    std::string heard_so_far() const {
        std::string all;
        for (const std::string& entry : test_support::heard_by(*service, 0, 0ms)) {
            all += entry + "\n";
        }
        return all;
    }

    std::unique_ptr<test_support::Fake_speech_service> service;
};

// F2, a focus move, B at the first turn, a cast at the second, then passes until the mage falls:
// each is heard as it comes.
TEST_F(SpeechWindow, F2AFocusMoveTheBookACastAndADefeatAreHeard) {
    EXPECT_EQ(heard_so_far(), "") << "speech starts off without a screen reader";
    type({"F2"});
    ASSERT_TRUE(wait_to_hear("Speech on")) << heard_so_far();
    type({"Down"});
    ASSERT_TRUE(wait_to_hear("Options")) << heard_so_far();
    type({"Up", "Return"});
    ASSERT_TRUE(wait_for_pixel(PLAYER_PANEL_X, PLAYER_PANEL_Y, BLUE, "combat"));
    type({"b"});
    ASSERT_TRUE(wait_to_hear("Fire Ball: Up Right Up, 10 damage, 5 mana")) << heard_so_far();
    type({"c", "Up", "Right", "Up"});
    ASSERT_TRUE(wait_to_hear("Odric le dieu casts Fire Ball")) << heard_so_far();
    pass_until_defeat();
    ASSERT_TRUE(wait_to_hear("You are dead")) << heard_so_far();
    ASSERT_TRUE(wait_to_hear("Main menu. Play, 1 of 3")) << heard_so_far();
    ASSERT_TRUE(send_close_request(xvfb.name(), window.id));
    ASSERT_TRUE(wait_for_end(game, 5s));
    EXPECT_EQ(game.exit_status.value_or(-1), 0);
    EXPECT_EQ(read_file(stderr_path), "");
}

// A service that takes the connection and never answers, one that answers the game's first
// question and then hangs, holding the speech thread inside libspeechd, and none at all.
struct Silence {
    const char* name;
    // Read through GetParam() in the fixture's constructor, which cppcheck does not follow.
    // cppcheck-suppress unusedStructMember
    Fake_answers answers;
    // cppcheck-suppress unusedStructMember
    bool gone;  // no service at all on the socket
    bool told;  // on standard error: a service that answers once, then hangs, is not
};

// gtest looks for a PrintTo beside the type to name it in test names and failures.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(const Silence& silence, std::ostream* out) {
    *out << silence.name;
}

class SilentService : public SpeechWindow, public ::testing::WithParamInterface<Silence> {
protected:
    SilentService() : SpeechWindow(GetParam().answers) {
        if (GetParam().gone) {
            test_support::stop_fake_speech_service(*service);  // nothing listens on its socket
            environment_changes["SPEECHD_CMD"] = std::string("/nonexistent/speech-dispatcher");
        }
    }

    bool wait_for_error_line() const {
        const auto deadline = std::chrono::steady_clock::now() + LIVENESS_LIMIT;
        while (std::chrono::steady_clock::now() < deadline) {
            if (read_file(stderr_path).find('\n') != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
};

// Speech turned on towards a service that does not answer, or none: the menus still answer their
// keys, and a close request ends the game within a second, with status 0.
TEST_P(SilentService, TheWindowStillClosesWithinASecond) {
    const Silence& silence = GetParam();
    type({"F2"});
    if (silence.told) {
        ASSERT_TRUE(wait_for_error_line()) << "no line on standard error";
    }
    type({"Down", "Return", "Right", "Left"});
    ASSERT_TRUE(wait_for_pixel(OPTIONS_BACK_INSIDE_X, OPTIONS_BACK_INSIDE_Y, BLUE, "options"))
        << "the menu no longer answers";
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(send_close_request(xvfb.name(), window.id));
    ASSERT_TRUE(wait_for_end(game, CLOSING_LIMIT))
        << "still running a second after the close request";
    EXPECT_LT(std::chrono::steady_clock::now() - asked, CLOSING_LIMIT);
    EXPECT_EQ(game.exit_status.value_or(-1), 0);
    const std::string errors = read_file(stderr_path);
    if (silence.told) {
        EXPECT_EQ(errors.rfind("combat-orvendal: no speech: ", 0), 0u) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    } else {
        EXPECT_EQ(errors, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Services, SilentService,
    ::testing::Values(Silence{"NeverAnswers", Fake_answers::NEVER, false, true},
                      Silence{"HangsOnceConnected", Fake_answers::HELD, false, false},
                      Silence{"NoServiceAtAll", Fake_answers::AT_ONCE, true, true}),
    ::testing::PrintToStringParamName());

}  // namespace
