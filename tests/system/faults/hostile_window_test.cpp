// The real game under Xvfb where a launcher or a machine is not what a desktop session gives:
// standard output closed or on a full device, a deep-colour screen, no session bus. Each row
// of docs/reliability.md's table that needs a display is one test here.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "combat_window.h"
#include "output_reading.h"

namespace {

using namespace std::chrono_literals;
using namespace window_tests;

// The game, started by a shell that first sends its standard output elsewhere.
std::vector<std::string> with_standard_output(const std::string& redirection) {
    return {"sh", "-c", "exec \"$0\" " + redirection, game_executable()};
}

class HostileWindow : public CombatWindow {
protected:
    // A combat in which the spell book is printed, then left by escapes (or the mage's
    // death); the menu is then back.
    void print_then_leave_a_combat() {
        enter_combat();
        if (HasFatalFailure()) {
            return;
        }
        press_keys({"b"});
        ASSERT_TRUE(leave_by_escapes())
            << "the combat did not end; stderr: " << read_file(stderr_path);
    }

    void close_the_window() const {
        ASSERT_TRUE(accepts_close_requests(xvfb.name(), window.id));
        ASSERT_TRUE(send_close_request(xvfb.name(), window.id));
    }
};

// The X connection would take descriptor 1 and receive the combat's messages, which froze the
// game in its next exchange with the server.
class ClosedStandardOutput : public HostileWindow {
protected:
    ClosedStandardOutput() { game_command = with_standard_output(">&-"); }
};

TEST_F(ClosedStandardOutput, TheGamePrintsAndStillAnswersACloseRequest) {
    print_then_leave_a_combat();
    close_the_window();
    expect_ended_with_success();
}

class FullStandardOutput : public HostileWindow {
protected:
    FullStandardOutput() { game_command = with_standard_output(">/dev/full"); }
};

TEST_F(FullStandardOutput, IsToldOnceAndTheGamePlaysOnToQuit) {
    print_then_leave_a_combat();
    print_then_leave_a_combat();
    click(QUIT);
    ASSERT_TRUE(wait_for_end(game, 5s)) << "the game is still running after Quit";
    EXPECT_EQ(game.exit_status.value_or(-1), 0);
    // The failure once, then at the end the count of the lines it lost: two spell books of 44
    // lines, Emplialin's turns, the escapes.
    const int lost = lines_told_lost_to_a_full_disk(read_file(stderr_path));
    EXPECT_GT(lost, 2 * 44);
}

// A 30-bit screen, whose default visual SDL's software renderer cannot draw in; the X server's
// Composite extension offers a 32-bit TrueColor visual beside it.
class DeepColourScreen : public HostileWindow {
protected:
    DeepColourScreen() { xvfb_screen = "1280x800x30"; }
};

TEST_F(DeepColourScreen, ShowsTheMenuInItsColoursAndQuits) {
    const Image_rgba image = screenshot("menu_30_bits");
    for (const Menu_button& button : {PLAY, OPTIONS, QUIT}) {
        EXPECT_TRUE(near_color(screen_pixel(image, static_cast<int>(button.rect.x) + 4,
                                            static_cast<int>(button.rect.y) + 4),
                               button.fill, FILL_TOLERANCE))
            << button.label;
    }
    EXPECT_TRUE(near_color(screen_pixel(image, 100, 100), BLACK, FILL_TOLERANCE));
    click(QUIT);
    expect_ended_with_success();
}

// Without Composite the 30-bit screen has no visual the renderer can use: the game gives up,
// and says how deep the screen is.
TEST(DeepColourScreenAlone, TheGameGivesUpNamingTheScreensDepth) {
    if (!on_path("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup --test installs it)";
    }
    Xvfb xvfb;
    ASSERT_TRUE(start_xvfb(xvfb, "1280x800x30", {"-extension", "Composite"}));
    const std::string err = test_name() + ".stderr";
    Process game =
        start({game_executable()}, environment_on(xvfb.name()), test_name() + ".stdout", err);
    const bool ended = wait_for_end(game, 10s);
    stop(game);
    stop_xvfb(xvfb);
    ASSERT_TRUE(ended) << "the game runs on a screen it cannot draw on";
    EXPECT_EQ(game.exit_status.value_or(0), 1);
    const std::string message = read_file(err);
    EXPECT_TRUE(std::regex_match(message, std::regex("combat-orvendal: cannot draw in the window: "
                                                     ".*30 bits deep.*\n")))
        << message;
}

// A running X server whose one output was turned off: SDL finds no screen to open a window on.
// The game gives up saying so, and does not send the player to set DISPLAY.
TEST(EveryOutputOff, TheGameSaysTheDisplayHasNoActiveOutput) {
    if (!on_path("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup --test installs it)";
    }
    ASSERT_TRUE(on_path("xrandr")) << "xrandr is not installed (scripts/setup --test installs it)";
    Xvfb xvfb;
    ASSERT_TRUE(start_xvfb(xvfb));
    const std::string display = xvfb.name();
    // xrandr then fails to shrink the screen to nothing, which Xvfb refuses, but the output is
    // off: its listing shows no mode in use.
    run({"xrandr", "--output", "screen", "--off"}, environment_on(display));
    const std::string listing = run({"xrandr"}, environment_on(display)).output;
    const std::string err = test_name() + ".stderr";
    Process game =
        start({game_executable()}, environment_on(display), test_name() + ".stdout", err);
    const bool ended = wait_for_end(game, 10s);
    stop(game);
    stop_xvfb(xvfb);
    ASSERT_EQ(listing.find('*'), std::string::npos) << "the output is still on:\n" << listing;
    ASSERT_TRUE(ended) << "the game runs on a display with no output";
    EXPECT_EQ(game.exit_status.value_or(0), 1);
    EXPECT_EQ(read_file(err), "combat-orvendal: no window can be shown: the X display " + display +
                                  " has no active output, every screen is off (turn one on, with "
                                  "xrandr --auto for instance): No available displays\n");
}

// The command names of the processes whose parent is this test (started by it, or left by one
// of its children and handed to it as their subreaper), but for the X server; each one found is
// killed and reaped, so that none outlives the test.
std::vector<std::string> processes_left(pid_t xvfb) {
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // pid (comm) state ppid ...: the command may hold spaces, so read after its ')'.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos) {
            continue;
        }
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        const pid_t pid = std::stoi(name);
        if (parent != getpid() || pid == xvfb) {
            continue;
        }
        left.push_back(line.substr(line.find('(') + 1, close - line.find('(') - 1));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return left;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

// libdbus autolaunches dbus-launch and a dbus-daemon when no session bus is known; they used
// to outlive the game. This test is the subreaper of the game's descendants, so any process
// the game started and left behind becomes its child.
class WithoutSessionBus : public HostileWindow {
protected:
    WithoutSessionBus() {
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        environment_changes = {{"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
                               {"XDG_RUNTIME_DIR", std::nullopt}};
    }
    ~WithoutSessionBus() override { prctl(PR_SET_CHILD_SUBREAPER, 0); }

    void SetUp() override {
        ASSERT_TRUE(on_path("dbus-launch"))
            << "dbus-launch is not installed (scripts/setup --test installs dbus-x11)";
        HostileWindow::SetUp();
    }
};

TEST_F(WithoutSessionBus, TheGameLeavesNoProcessBehind) {
    click(QUIT);
    expect_ended_with_success();
    EXPECT_EQ(joined(processes_left(xvfb.server.pid)), "");
}

// The connections on a bus, by process: one dbus-send for the names, one for each name's pid.
std::vector<pid_t> processes_on_bus(const std::string& address) {
    const Environment_changes on_bus = {{"DBUS_SESSION_BUS_ADDRESS", address}};
    const std::vector<std::string> ask = {"dbus-send", "--session", "--print-reply",
                                          "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus"};
    std::vector<std::string> list = ask;
    list.push_back("org.freedesktop.DBus.ListNames");
    const std::string names = run(list, on_bus).output;
    std::vector<pid_t> pids;
    const std::regex unique_name("string \"(:[0-9.]+)\"");
    for (auto match = std::sregex_iterator(names.begin(), names.end(), unique_name);
         match != std::sregex_iterator(); ++match) {
        std::vector<std::string> pid_of = ask;
        pid_of.push_back("org.freedesktop.DBus.GetConnectionUnixProcessID");
        pid_of.push_back("string:" + (*match)[1].str());
        std::smatch number;
        const std::string reply = run(pid_of, on_bus).output;
        if (std::regex_search(reply, number, std::regex("uint32 ([0-9]+)"))) {
            pids.push_back(std::stoi(number[1].str()));
        }
    }
    return pids;
}

// A session bus that is running is used as ever: named by DBUS_SESSION_BUS_ADDRESS, or found
// at $XDG_RUNTIME_DIR/bus as a desktop session places it.
struct Bus_setting {
    const char* name;
    bool in_variable;
};

// gtest looks for a PrintTo beside the type to name it in test names and failures.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(const Bus_setting& setting, std::ostream* out) {
    *out << setting.name;
}

class WithSessionBus : public HostileWindow, public ::testing::WithParamInterface<Bus_setting> {
protected:
    void SetUp() override {
        ASSERT_TRUE(on_path("dbus-daemon")) << "dbus-daemon is not installed";
        char folder[] = "/tmp/orvendal-bus-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        runtime = folder;
        address = "unix:path=" + runtime + "/bus";
        const std::string printed = runtime + "/address";
        bus = start(
            {"dbus-daemon", "--session", "--nofork", "--address=" + address, "--print-address=1"},
            {}, printed, runtime + "/errors");
        for (int attempt = 0; attempt < 100 && read_file(printed).empty(); ++attempt) {
            std::this_thread::sleep_for(20ms);
        }
        ASSERT_FALSE(read_file(printed).empty()) << "the session bus did not start";
        const Bus_setting& setting = GetParam();
        if (setting.in_variable) {
            environment_changes = {{"DBUS_SESSION_BUS_ADDRESS", address},
                                   {"XDG_RUNTIME_DIR", std::nullopt}};
        } else {
            environment_changes = {{"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
                                   {"XDG_RUNTIME_DIR", runtime}};
        }
        HostileWindow::SetUp();
    }

    void TearDown() override {
        HostileWindow::TearDown();
        stop(bus);
        std::filesystem::remove_all(runtime);
    }

    bool game_on_the_bus() const {
        for (int attempt = 0; attempt < 50; ++attempt) {
            for (pid_t pid : processes_on_bus(address)) {
                if (pid == game.pid) {
                    return true;
                }
            }
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    Process bus;
    std::string runtime;
    std::string address;
};

TEST_P(WithSessionBus, TheGameConnectsToIt) {
    EXPECT_TRUE(game_on_the_bus()) << "the game is not among the bus's connections";
    click(QUIT);
    expect_ended_with_success();
}

INSTANTIATE_TEST_SUITE_P(Bus, WithSessionBus,
                         ::testing::Values(Bus_setting{"InTheVariable", true},
                                           Bus_setting{"AtTheRuntimeFolder", false}),
                         ::testing::PrintToStringParamName());

}  // namespace
