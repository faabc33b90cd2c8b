// From the player's input to what it does, in the real window: starts the game with its
// standard output on a pipe, drives it with xdotool, and times
//   - in the menu: the left button going down on "Play" to the combat screen on the X screen
//     (the menu prints nothing: showing the combat is what a click on it does);
//   - in the player's turn: key B going down to the spell book's first line, "Fire Ball",
//     read from the game's standard output.
// The moment of a press is when the X server reports it as a raw XInput2 event to this
// probe, which is when it hands the same press to the game's window; xdotool's own start-up
// is thus not counted. Lines and events are stamped with CLOCK_MONOTONIC as they arrive.
//
// A combat ends when the mage dies (B spends the turn, the enemy keeps casting), then the
// menu is back and the next click is measured. A fallen mage comes back whole at the next
// Play, so once the turns are counted the probe ends each combat with E (an escape, or the
// mage's death) to count the clicks. Once both counts are reached it escapes the combat with
// E, leaves with Escape in the menu and prints the game's status. Before the first sample it
// makes enemy turns instant on the Options screen, as a player can.
//   latency_probe GAME [SAMPLES]       (DISPLAY names the X server; SAMPLES defaults to 20)
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "x_screen.h"

namespace {

const char* const TITLE = "Combat Orvendal";
const char* const FIRST_BOOK_LINE = "Fire Ball";
const char* const COMBAT_ENDS[] = {"You are dead", "You won", "Escape succesfully"};

constexpr long long MS = 1'000'000;
constexpr long long SCREEN_TIMEOUT = 5'000 * MS;
constexpr long long SETTLE = 150 * MS;  // lets the turn's other lines and the enemy's turn pass
constexpr int MAX_PRESSES = 400;        // more than any run of deaths and escapes needs
// SDL drops a click that it takes in together with the window's focus-in (within 10 ms of
// it), and the game takes in events once per frame: a click right after the first frame
// is lost. The first click waits this long after the menu shows.
constexpr long long FOCUS_SETTLE = 200 * MS;
// The menu's "Options", and on the Options screen a point of "Back", left of its label, and of
// the switch of enemy turns, on Back's row.
constexpr int OPTIONS_X = 600;
constexpr int OPTIONS_Y = 360;
constexpr int OPTIONS_BACK_X = 566;
constexpr int OPTIONS_BACK_Y = 543;
constexpr int OPTIONS_BOTTOM_ROW_Y = 558;
constexpr int PACING_SWITCH_X = 264;

long long now_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

struct Line {
    long long at = 0;
    std::string text;
};

// The presses of one kind that the X server has reported, and when the last one came.
struct Presses {
    int count = 0;
    long long last = 0;
};

struct Session {
    Display* display = nullptr;
    Window window = 0;
    int xi_opcode = 0;
    pid_t game = 0;
    int game_output = -1;  // read end of the game's standard output
    bool game_output_open = true;
    std::string partial;  // the game's line being written
    std::vector<Line> lines;
    Presses keys;
    Presses buttons;
};

struct Samples {
    std::vector<double> menu_ms;
    std::vector<double> turn_ms;
    std::vector<double> xdotool_ms;  // from starting xdotool to its press reaching the server
};

[[noreturn]] void give_up(Session& session, const std::string& why) {
    std::fprintf(stderr, "latency_probe: %s\n", why.c_str());
    if (session.game > 0) {
        kill(session.game, SIGTERM);
    }
    std::exit(1);
}

pid_t start_game(const char* game, int& output) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
    char* argv[] = {const_cast<char*>(game), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, game, &actions, nullptr, argv, environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    output = pipe_ends[0];
    fcntl(output, F_SETFL, fcntl(output, F_GETFL) | O_NONBLOCK);
    return pid;
}

// Starts xdotool with these arguments. The probe goes on reading events and lines while it
// runs, so that each is stamped when it comes.
pid_t start_xdotool(Session& session, const std::vector<std::string>& arguments) {
    std::vector<char*> argv = {const_cast<char*>("xdotool")};
    argv.reserve(arguments.size() + 2);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) {
        give_up(session, "cannot run xdotool");
    }
    return pid;
}

void finish_xdotool(Session& session, pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        give_up(session, "xdotool failed");
    }
}

// xdotool's steps for a player's tap: the key going down, a short wait, the key going up.
std::vector<std::string> tap_steps(const std::string& key) {
    return {"keydown", key, "sleep", "0.05", "keyup", key};
}

void tap(Session& session, const std::string& key) {
    finish_xdotool(session, start_xdotool(session, tap_steps(key)));
}

bool listen_to_raw_presses(Session& session) {
    int event = 0;
    int error = 0;
    if (!XQueryExtension(session.display, "XInputExtension", &session.xi_opcode, &event, &error)) {
        return false;
    }
    int major = 2;
    int minor = 0;
    if (XIQueryVersion(session.display, &major, &minor) != Success) {
        return false;
    }
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawButtonPress);
    XIEventMask mask{};
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof(bits);
    mask.mask = bits;
    XISelectEvents(session.display, DefaultRootWindow(session.display), &mask, 1);
    XFlush(session.display);
    return true;
}

void take_x_events(Session& session) {
    while (XPending(session.display) > 0) {
        XEvent event;
        XNextEvent(session.display, &event);
        const long long at = now_ns();
        const XGenericEventCookie& cookie = event.xcookie;
        if (cookie.type != GenericEvent || cookie.extension != session.xi_opcode) {
            continue;
        }
        Presses* presses = cookie.evtype == XI_RawKeyPress      ? &session.keys
                           : cookie.evtype == XI_RawButtonPress ? &session.buttons
                                                                : nullptr;
        if (presses != nullptr) {
            ++presses->count;
            presses->last = at;
        }
    }
}

void take_game_output(Session& session) {
    char buffer[4096];
    for (;;) {
        ssize_t count = read(session.game_output, buffer, sizeof(buffer));
        if (count == 0) {
            session.game_output_open = false;
            return;
        }
        if (count < 0) {
            return;  // nothing more for now
        }
        const long long at = now_ns();
        for (ssize_t i = 0; i < count; ++i) {
            if (buffer[i] == '\n') {
                session.lines.push_back({at, session.partial});
                session.partial.clear();
            } else {
                session.partial += buffer[i];
            }
        }
    }
}

// Waits up to `timeout` for the X connection or the game's output, taking in what came.
void wait_for_news(Session& session, long long timeout) {
    take_x_events(session);  // Xlib may hold events read during a reply
    pollfd fds[2] = {{ConnectionNumber(session.display), POLLIN, 0},
                     {session.game_output, POLLIN, 0}};
    const nfds_t count = session.game_output_open ? 2 : 1;
    poll(fds, count, static_cast<int>(std::max(0LL, timeout / MS)));
    take_x_events(session);
    if (session.game_output_open) {
        take_game_output(session);
    }
}

void settle(Session& session, long long duration) {
    const long long until = now_ns() + duration;
    for (long long left = duration; left > 0; left = until - now_ns()) {
        wait_for_news(session, left);
    }
}

// Polls the window's pixel every millisecond; the time it first showed the blue, or 0.
long long wait_for_blue(Session& session, int x, int y) {
    const long long until = now_ns() + SCREEN_TIMEOUT;
    while (now_ns() < until) {
        if (x_screen::shows_colour(session.display, session.window, x, y, x_screen::BLUE_RGB)) {
            return now_ns();
        }
        wait_for_news(session, MS);
    }
    return 0;
}

// The time the first line with this text after `from` arrived, waiting for it; 0 if none came.
long long wait_for_line(Session& session, std::size_t from, const std::string& text) {
    const long long until = now_ns() + SCREEN_TIMEOUT;
    for (;;) {
        for (std::size_t i = from; i < session.lines.size(); ++i) {
            if (session.lines[i].text == text) {
                return session.lines[i].at;
            }
        }
        if (now_ns() >= until || !session.game_output_open) {
            return 0;
        }
        wait_for_news(session, until - now_ns());
    }
}

bool combat_ended_since(const Session& session, std::size_t from) {
    for (std::size_t i = from; i < session.lines.size(); ++i) {
        for (const char* end : COMBAT_ENDS) {
            if (session.lines[i].text == end) {
                return true;
            }
        }
    }
    return false;
}

double ms_between(long long from, long long to) {
    return static_cast<double>(to - from) / static_cast<double>(MS);
}

// Starts xdotool with these arguments and waits until the X server reports its press among
// `presses`; the time of that press. xdotool's own delay to it is noted apart; xdotool is left
// to finish while its press takes effect.
long long start_press(Session& session, Samples& samples, const Presses& presses,
                      const std::vector<std::string>& arguments, pid_t& xdotool) {
    const int before = presses.count;
    const long long started = now_ns();
    xdotool = start_xdotool(session, arguments);
    const long long until = started + SCREEN_TIMEOUT;
    while (presses.count == before) {
        if (now_ns() >= until) {
            give_up(session, "no press reported by the X server after xdotool's");
        }
        wait_for_news(session, 10 * MS);
    }
    samples.xdotool_ms.push_back(ms_between(started, presses.last));
    return presses.last;
}

// Click on "Play" in the menu; the time from the press to the combat screen.
double click_play(Session& session, Samples& samples) {
    pid_t clicking = 0;
    const long long pressed =
        start_press(session, samples, session.buttons,
                    {"mousemove", "--window", std::to_string(session.window), "600", "300",
                     "mousedown", "1", "sleep", "0.05", "mouseup", "1"},
                    clicking);
    const long long shown =
        wait_for_blue(session, x_screen::PLAYER_PANEL_X, x_screen::PLAYER_PANEL_Y);
    if (shown == 0) {
        give_up(session, "the combat screen did not show after a click on Play");
    }
    finish_xdotool(session, clicking);
    return ms_between(pressed, shown);
}

// Key B in the player's turn; the time from the key going down to the book's first line.
double press_book_key(Session& session, std::size_t from, Samples& samples) {
    pid_t tapping = 0;
    const long long pressed = start_press(session, samples, session.keys, tap_steps("b"), tapping);
    const long long printed = wait_for_line(session, from, FIRST_BOOK_LINE);
    if (printed == 0) {
        give_up(session, "no \"Fire Ball\" line after key B in the player's turn");
    }
    finish_xdotool(session, tapping);
    return ms_between(pressed, printed);
}

void wait_for_window(Session& session) {
    const long long until = now_ns() + SCREEN_TIMEOUT;
    while (session.window == 0 && now_ns() < until) {
        session.window = x_screen::find_window(session.display, TITLE);
        wait_for_news(session, MS);
    }
    if (session.window == 0) {
        give_up(session, "no window titled Combat Orvendal");
    }
}

void wait_for_menu(Session& session) {
    if (wait_for_blue(session, x_screen::PLAY_X, x_screen::PLAY_Y) == 0) {
        give_up(session, "the menu did not show");
    }
}

// A left click held 50 ms at a point of the window.
void click_at(Session& session, int x, int y) {
    finish_xdotool(session,
                   start_xdotool(session, {"mousemove", "--window", std::to_string(session.window),
                                           std::to_string(x), std::to_string(y), "mousedown", "1",
                                           "sleep", "0.05", "mouseup", "1"}));
}

// On the Options screen, as a player would: enemy turns instant, so that no press of the probe
// lands in an enemy's turn held by the window's account (a game without that switch has
// nothing there), then Back to the menu.
void choose_instant_enemy_turns(Session& session) {
    click_at(session, OPTIONS_X, OPTIONS_Y);
    if (wait_for_blue(session, OPTIONS_BACK_X, OPTIONS_BACK_Y) == 0) {
        give_up(session, "the Options screen did not show");
    }
    click_at(session, PACING_SWITCH_X, OPTIONS_BOTTOM_ROW_Y);
    settle(session, FOCUS_SETTLE);
    click_at(session, OPTIONS_BACK_X, OPTIONS_BOTTOM_ROW_Y);
    wait_for_menu(session);
    settle(session, FOCUS_SETTLE);
}

// The presses come at a fixed pace and the game's frames at another: a random delay of up
// to one frame before each press spreads the presses over the frame's length.
long long frame_jitter(std::mt19937& random) {
    return std::uniform_int_distribution<long long>(0, 17 * MS)(random);
}

// One click on "Play", at a random moment of the frame.
void sample_click(Session& session, Samples& samples, std::mt19937& random) {
    settle(session, frame_jitter(random));
    samples.menu_ms.push_back(click_play(session, samples));
    std::printf("menu %2zu  click on Play -> combat screen   %6.2f ms\n", samples.menu_ms.size(),
                samples.menu_ms.back());
}

// One key B in the player's turn, at a random moment of the frame; whether the combat ended
// before the next turn (the enemy's turn that followed killed the mage).
bool sample_book_key(Session& session, Samples& samples, std::mt19937& random) {
    settle(session, SETTLE + frame_jitter(random));
    const std::size_t from = session.lines.size();
    samples.turn_ms.push_back(press_book_key(session, from, samples));
    std::printf("turn %2zu  key B -> \"Fire Ball\"         %6.2f ms\n", samples.turn_ms.size(),
                samples.turn_ms.back());
    settle(session, SETTLE);
    return combat_ended_since(session, from);
}

// One E in the player's turn; whether the combat ended (an escape, or the mage's death).
bool try_escape(Session& session) {
    const std::size_t from = session.lines.size();
    settle(session, SETTLE);
    tap(session, "e");
    settle(session, SETTLE);
    return combat_ended_since(session, from);
}

void collect(Session& session, Samples& samples, std::size_t wanted) {
    std::mt19937 random(std::random_device{}());
    bool in_menu = true;
    for (int presses = 1; (samples.menu_ms.size() < wanted || samples.turn_ms.size() < wanted) &&
                          presses < MAX_PRESSES;
         ++presses) {
        if (in_menu) {
            sample_click(session, samples, random);
            in_menu = false;
        } else if (samples.turn_ms.size() >= wanted ? try_escape(session)
                                                    : sample_book_key(session, samples, random)) {
            wait_for_menu(session);
            in_menu = true;
        }
    }
    std::fflush(stdout);
}

// Back to the menu with E (an escape or the mage's death ends the combat), then Escape.
int end_game(Session& session, bool in_combat) {
    while (in_combat) {
        in_combat = !try_escape(session);
    }
    wait_for_menu(session);
    tap(session, "Escape");
    while (session.game_output_open) {
        wait_for_news(session, 100 * MS);
    }
    int status = 0;
    waitpid(session.game, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

void summarise(const char* what, const std::vector<double>& values) {
    if (values.empty()) {
        return;
    }
    std::printf("%s: %zu samples, median %.2f ms, min %.2f ms, max %.2f ms\n", what, values.size(),
                median(values), *std::min_element(values.begin(), values.end()),
                *std::max_element(values.begin(), values.end()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: latency_probe GAME [SAMPLES]\n");
        return 2;
    }
    const std::size_t wanted = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 20;
    Session session;
    session.display = XOpenDisplay(nullptr);
    if (session.display == nullptr) {
        give_up(session, "cannot open the X display");
    }
    x_screen::ignore_x_errors();
    if (!listen_to_raw_presses(session)) {
        give_up(session, "the X server has no XInput 2");
    }
    session.game = start_game(argv[1], session.game_output);
    if (session.game <= 0) {
        give_up(session, std::string("cannot start ") + argv[1]);
    }
    wait_for_window(session);
    wait_for_menu(session);
    settle(session, FOCUS_SETTLE);
    choose_instant_enemy_turns(session);

    Samples samples;
    collect(session, samples, wanted);
    const bool in_combat = !x_screen::shows_colour(
        session.display, session.window, x_screen::PLAY_X, x_screen::PLAY_Y, x_screen::BLUE_RGB);
    const int status = end_game(session, in_combat);

    summarise("menu, left button down on Play to the combat screen on the X screen",
              samples.menu_ms);
    summarise("player's turn, key B down to the line \"Fire Ball\" on standard output",
              samples.turn_ms);
    summarise("not counted above: xdotool's start to its press reaching the X server",
              samples.xdotool_ms);
    std::printf("game exit status: %d\n", status);
    XCloseDisplay(session.display);
    return status == 0 && samples.menu_ms.size() >= wanted && samples.turn_ms.size() >= wanted ? 0
                                                                                               : 1;
}
