// SDL_VIDEODRIVER left at a driver that shows no window (dummy, offscreen): the game says so on
// standard error, naming the variable and its value, instead of waiting silently in a window
// nobody sees. The project's own tests that use those drivers on purpose set
// ORVENDAL_INVISIBLE_ON_PURPOSE, which keeps the warning off.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "processes.h"
#include "real_window.h"

namespace {

using namespace std::chrono_literals;
using window_tests::Process;

struct Invisible_setting {
    const char* name;
    const char* driver;
    bool on_purpose;
};

// gtest looks for a PrintTo beside the type to name it in test names and failures.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(const Invisible_setting& setting, std::ostream* out) {
    *out << setting.name;
}

std::string expected_warning(const std::string& driver) {
    return "combat-orvendal: no window will be shown: SDL_VIDEODRIVER is set to \"" + driver +
           "\", and SDL's " + driver +
           " video driver draws nowhere and reads no input (unset SDL_VIDEODRIVER to play)\n";
}

class InvisibleDriverTest : public ::testing::TestWithParam<Invisible_setting> {};

// The game never ends on such a driver (it reads no input): the test ends it.
TEST_P(InvisibleDriverTest, IsToldUnlessOnPurpose) {
    const Invisible_setting& setting = GetParam();
    const std::string err = std::string("invisible_") + setting.name + ".stderr";
    window_tests::Environment_changes changes = {
        {"SDL_VIDEODRIVER", std::string(setting.driver)},
        {"DISPLAY", std::nullopt},
        {"WAYLAND_DISPLAY", std::nullopt},
        {"DBUS_SESSION_BUS_ADDRESS", std::string("disabled:")},
        {"ORVENDAL_INVISIBLE_ON_PURPOSE", std::nullopt}};
    if (setting.on_purpose) {
        changes["ORVENDAL_INVISIBLE_ON_PURPOSE"] = std::string("1");
    }
    std::remove(err.c_str());  // a file left by an earlier run is not this game's
    Process game =
        window_tests::start({window_tests::game_executable()}, changes, "/dev/null", err);
    ASSERT_GT(game.pid, 0);
    // Long enough for the window to be opened many times over; the warning comes with it.
    for (int attempt = 0; attempt < 100 && window_tests::read_file(err).empty(); ++attempt) {
        std::this_thread::sleep_for(50ms);
    }
    const bool still_running = window_tests::running(game);
    window_tests::stop(game);
    EXPECT_TRUE(still_running) << "the game ended; stderr: " << window_tests::read_file(err);
    EXPECT_EQ(window_tests::read_file(err),
              setting.on_purpose ? "" : expected_warning(setting.driver));
}

INSTANTIATE_TEST_SUITE_P(Drivers, InvisibleDriverTest,
                         ::testing::Values(Invisible_setting{"Dummy", "dummy", false},
                                           Invisible_setting{"Offscreen", "offscreen", false},
                                           Invisible_setting{"DummyOnPurpose", "dummy", true}),
                         ::testing::PrintToStringParamName());

}  // namespace
