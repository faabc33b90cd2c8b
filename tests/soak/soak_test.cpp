// Random-input soak: the real program, on the test double, played by a random player for
// at least 200 000 frames. After every frame the screen and the console are checked against
// what must always hold, whatever keys and clicks came before.
//
// ORVENDAL_SOAK_SEED and ORVENDAL_SOAK_FRAMES override the seed and the frame budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "random_player.h"
#include "raylib.h"
#include "raylib_double.h"
#include "screen_reading.h"

// Plays the real program over and over, one call of orvendal_main per run, with the raylib double
// calling back into a single Soak object. next_input hands over random keys and clicks and
// predicts which screen, or which end, must follow; observe then compares the next frame with that
// prediction. Before it judges a frame, observe reads the console lines printed since the last
// one, because they say which enemies died and whether the combat is over. A broken rule throws
// Soak_failure out through the game to the test body, which turns it into a report with the seed
// and the last inputs.
int orvendal_main();

namespace {

const std::uint32_t DEFAULT_SEED = 20261222;
// Also the threshold for the coverage checks at the end of the test: a smaller budget skips them.
const std::size_t DEFAULT_FRAMES = 1000000;

// A combat that draws this many frames has hung in a wait that never ends. With this random
// player a combat ends within a few hundred frames: the longest of 50 200 combats (10 million
// frames, seed 7) took 727. Every wait ends at each frame with a chance of a few percent and
// a combat holds a bounded number of turns but for enemy misses, so the length of a combat
// has an exponential tail, and one over twenty-five times the longest seen does not happen
// by chance.
const std::size_t COMBAT_FRAME_LIMIT = 20000;

const std::size_t INPUT_HISTORY = 20;
const std::size_t LINE_HISTORY = 12;

const char* const WON = "You won";
const char* const DEAD = "You are dead";
const char* const ESCAPED = "Escape succesfully";
const char* const PLAYER_NAME = "Odric le dieu";

// Thrown from inside the game to stop the run at the first broken rule.
struct Soak_failure {
    std::string what;
};

// An exception rather than a gtest assertion: a fatal assertion only returns from the function it
// stands in, and the game would go on running with the rule already broken.
[[noreturn]] void fail(const std::string& what) {
    throw Soak_failure{what};
}

std::size_t from_environment(const char* name, std::size_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    char* end = nullptr;
    // Base 0 accepts prefixes: "0x10" gives 16 and "010" gives 8.
    const unsigned long long value = std::strtoull(text, &end, 0);
    // The whole text must be a number. "5000" is taken, while "200k" stops at the k and gives the
    // fallback, as does a word with no digits.
    return *end == '\0' ? static_cast<std::size_t>(value) : fallback;
}

bool ends_with(const std::string& text, const std::string& end) {
    // The length test comes first: for a text shorter than the ending, the unsigned subtraction
    // below would wrap round to a huge position.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Standard output, cut into lines as the game writes them.
class Line_capture : public std::streambuf {
public:
    // Hands over the finished lines and leaves the list empty, so each line is read once. A line
    // still being written stays in partial_ for the next call.
    std::vector<std::string> take() { return std::exchange(lines_, {}); }
    bool has_partial_line() const { return !partial_.empty(); }

protected:
    // The buffer never sets up a put area, so each character written to it arrives here one at a
    // time.
    int_type overflow(int_type c) override {
        if (c == traits_type::eof()) {
            // A call with no character to store. The result must differ from eof, which the stream
            // would take for a failed write.
            return traits_type::not_eof(c);
        }
        if (c == '\n') {
            // The line end itself is not stored, so lines can be compared with plain texts such as
            // WON.
            lines_.push_back(std::exchange(partial_, {}));
        } else {
            partial_.push_back(static_cast<char>(c));
        }
        return c;
    }

private:
    std::string partial_;
    std::vector<std::string> lines_;
};

// Sends std::cout to another buffer for as long as the object lives. The buffer must outlive it,
// and copies are forbidden because each one would put the old buffer back at its own end.
struct Cout_redirect {
    explicit Cout_redirect(std::streambuf* buffer) : previous(std::cout.rdbuf(buffer)) {}
    ~Cout_redirect() { std::cout.rdbuf(previous); }
    Cout_redirect(const Cout_redirect&) = delete;
    Cout_redirect& operator=(const Cout_redirect&) = delete;
    std::streambuf* previous;
};

// Nothing has two uses: in Soak::shown no frame has been drawn yet in this run, and in
// Soak::next_screen no particular screen is demanded.
enum class Shown { Nothing, Menu, Controls, Combat };

const char* screen_name(Shown shown) {
    switch (shown) {
        case Shown::Menu:
            return "the menu";
        case Shown::Controls:
            return "the controls screen";
        case Shown::Combat:
            return "a combat";
        default:
            return "nothing";
    }
}

// What the program must do after the input just handed to it.
enum class Expected_end {
    None,
    Now,            // the menu's close check saw Escape or a close request: no further frame
    AfterOneFrame,  // "Quit", or a close on the controls screen: one more menu frame, then the end
};

// Sums over the whole test; start_run does not touch them. controls_shown counts visits to the
// controls screen, not its frames.
struct Totals {
    std::size_t frames = 0;
    std::size_t runs = 0;
    std::size_t combats = 0;
    std::size_t wins = 0;
    std::size_t deaths = 0;
    std::size_t escapes = 0;
    std::size_t longest_combat = 0;
    std::size_t player_casts = 0;
    std::size_t target_choices = 0;
    std::size_t no_such_spell = 0;
    std::size_t not_enough_mana = 0;
    std::size_t spell_books = 0;
    std::size_t close_requests = 0;
    std::size_t controls_shown = 0;
};

// The last value shown on one bar; nothing in the game ever raises it.
struct Falling_value {
    bool seen = false;
    long value = 0;
};

// The state shared by all the callbacks. The first group lasts for the whole test, start_run
// resets most of the second, and start_combat resets the combat fields at the first frame of each
// combat.
struct Soak {
    std::uint32_t seed = DEFAULT_SEED;
    std::size_t frame_budget = DEFAULT_FRAMES;
    soak::Random_player player;
    Line_capture capture;
    Totals totals;
    std::deque<std::pair<std::size_t, test_double::InputFrame>> recent_inputs;
    std::deque<std::string> recent_lines;
    std::vector<soak::Button_reading> first_menu;

    // One run of the program.
    Shown shown = Shown::Nothing;
    Expected_end expected_end = Expected_end::None;
    // Set by a close request made during a combat and kept until the menu is back. Escape pressed
    // in a combat is not remembered here.
    bool close_pending = false;
    // What the next frame must show after the input just handed over; Nothing when a combat
    // decides for itself.
    Shown next_screen = Shown::Nothing;
    std::vector<Rectangle> buttons;  // of the screen shown, for the random player to aim at
    // Kept from one run to the next, unlike its neighbours, so that later controls screens are
    // compared with the first one of the whole test.
    test_double::Frame first_controls;
    // Reset per run and not per combat: a second combat in the same run may not show the player
    // with more than the first one left.
    Falling_value player_health, player_shield, player_mana;

    // The combat on screen.
    std::size_t combat_frames = 0;
    // Taken from the panels on the first combat frame, then lowered by each line that ends in " is
    // dead".
    int ennemies = 0;
    bool ended = false;
    std::size_t frames_after_end = 0;
    // Indexed by the position of the panel on screen, not by the identity of the enemy.
    std::vector<Falling_value> ennemy_health, ennemy_shield;
};

std::string report(const Soak& soak, const std::string& what) {
    std::ostringstream text;
    // A run is counted once it has passed all its checks, hence the + 1 for the one that failed.
    // The combat number has no such correction: it is the count of combats already finished.
    text << "soak failure at frame " << soak.totals.frames << " (seed " << soak.seed << ", run "
         << soak.totals.runs + 1 << " of the program, combat " << soak.totals.combats << "):\n  "
         << what << "\nlast inputs:\n";
    for (const auto& [frame, input] : soak.recent_inputs) {
        text << "  after frame " << frame << ": " << soak::describe(input) << "\n";
    }
    text << "last lines of standard output:\n";
    for (const std::string& line : soak.recent_lines) {
        text << "  " << line << "\n";
    }
    text << "rerun with ORVENDAL_SOAK_SEED=" << soak.seed;
    return text.str();
}

// Leaves the combat fields alone: with shown back at Nothing, the first combat frame is sure to go
// through start_combat.
void start_run(Soak& soak) {
    soak.shown = Shown::Nothing;
    soak.expected_end = Expected_end::None;
    soak.close_pending = false;
    soak.next_screen = Shown::Nothing;
    soak.buttons.clear();
    soak.player_health = soak.player_shield = soak.player_mana = Falling_value{};
}

// ---- standard output ----

void count_line(Totals& totals, const std::string& line) {
    // Searching backwards from position 0 can only match at the start of the line, which makes
    // this a prefix test.
    totals.player_casts += line.rfind(std::string(PLAYER_NAME) + " casts ", 0) == 0 ? 1 : 0;
    totals.target_choices += line == "Selecting target ennemi" ? 1 : 0;
    totals.no_such_spell += line == "Spell doesn't exist" ? 1 : 0;
    totals.not_enough_mana += line == "Not enough mana" ? 1 : 0;
    totals.spell_books += line == "Fire Ball" ? 1 : 0;
}

void take_line(Soak& soak, const std::string& line) {
    // Stored before any check, so that the line which breaks a rule is itself in the report.
    soak.recent_lines.push_back(line);
    if (soak.recent_lines.size() > LINE_HISTORY) {
        soak.recent_lines.pop_front();
    }
    count_line(soak.totals, line);
    // shown is still the screen of the last frame drawn. Lines printed between the final combat
    // frame and the menu therefore pass, while a line printed before the first combat frame fails.
    if (soak.shown != Shown::Combat) {
        fail("a line was printed outside a combat: \"" + line + "\"");
    }
    // The death of the last enemy must be printed before the victory: with one enemy, its " is
    // dead" line brings the count from 1 to 0 and only then may "You won" follow.
    if (line == WON && soak.ennemies != 0) {
        fail("\"You won\" with " + std::to_string(soak.ennemies) + " enemies left");
    }
    if (line == WON || line == DEAD || line == ESCAPED) {
        soak.ended = true;
        soak.totals.wins += line == WON ? 1 : 0;
        soak.totals.deaths += line == DEAD ? 1 : 0;
        soak.totals.escapes += line == ESCAPED ? 1 : 0;
    } else if (ends_with(line, " is dead")) {
        if (soak.ennemies == 0) {
            fail("\"" + line + "\" with no enemy left in the combat");
        }
        --soak.ennemies;
        // A death shifts the panels behind it, so the old values would be compared with another
        // enemy's. The lists start again, and the next frame's values are accepted whatever they
        // are.
        soak.ennemy_health.clear();
        soak.ennemy_shield.clear();
    }
}

void take_lines(Soak& soak) {
    for (const std::string& line : soak.capture.take()) {
        take_line(soak, line);
    }
}

// ---- the menu ----

void check_menu(Soak& soak, const soak::Frame_reading& reading) {
    if (!reading.cleared_black_first || reading.unexplained_calls != 0 || !reading.panels.empty()) {
        fail("a menu frame holds something other than a black background and buttons");
    }
    const char* const labels[] = {"Play", "Options", "Quit"};
    const Color colors[] = {BLUE, GRAY, RED};
    // Must come before the loops below, which index three buttons without looking at the size.
    if (reading.buttons.size() != 3) {
        fail("the menu shows " + std::to_string(reading.buttons.size()) + " buttons");
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const soak::Button_reading& button = reading.buttons[i];
        if (button.label != labels[i] || !soak::same_color(button.color, colors[i])) {
            fail("menu button " + std::to_string(i) + " is \"" + button.label + "\"");
        }
    }
    if (soak.first_menu.empty()) {
        soak.first_menu = reading.buttons;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const Rectangle& now = reading.buttons[i].rect;
        const Rectangle& first = soak.first_menu[i].rect;
        if (now.x != first.x || now.y != first.y || now.width != first.width ||
            now.height != first.height) {
            fail("menu button \"" + reading.buttons[i].label + "\" moved since the first menu");
        }
    }
    // Kept in drawing order, Play, Options, Quit: expect_from_menu relies on the indices 0, 1 and
    // 2.
    soak.buttons.clear();
    for (const soak::Button_reading& button : reading.buttons) {
        soak.buttons.push_back(button.rect);
    }
}

// Runs when a menu frame replaces a combat. The lines before that frame have already been read, so
// an end printed after the last combat frame still counts.
void end_combat(Soak& soak) {
    if (!soak.ended) {
        fail("the combat left the screen without \"You won\", \"You are dead\" or \"" +
             std::string(ESCAPED) + "\"");
    }
    Totals& totals = soak.totals;
    ++totals.combats;
    totals.longest_combat = std::max(totals.longest_combat, soak.combat_frames);
}

void on_menu_frame(Soak& soak, const soak::Frame_reading& reading) {
    if (soak.shown == Shown::Combat) {
        end_combat(soak);
    }
    check_menu(soak, reading);
    soak.shown = Shown::Menu;
    if (soak.close_pending) {
        // A close request made during the combat is seen by this frame's check.
        soak.expected_end = Expected_end::Now;
    }
}

// ---- the combat screen ----

void start_combat(Soak& soak, const soak::Frame_reading& reading) {
    soak.combat_frames = 0;
    soak.ended = false;
    soak.frames_after_end = 0;
    // One panel belongs to the player: two panels on screen mean one enemy.
    soak.ennemies = static_cast<int>(reading.panels.size()) - 1;
    if (soak.ennemies != 1) {
        fail("a combat starts with " + std::to_string(soak.ennemies) + " enemy panels, not one");
    }
    soak.ennemy_health.clear();
    soak.ennemy_shield.clear();
}

void check_falling(Falling_value& last, const soak::Bar_reading& bar, const std::string& whose) {
    // Equal values pass: 40, 40, 35 is accepted, and a 36 after that fails. The first value seen
    // has nothing to be compared with.
    if (last.seen && bar.value > last.value) {
        fail(whose + " " + soak::stat_name(bar.fill_color) + " rose from " +
             std::to_string(last.value) + " to " + std::to_string(bar.value));
    }
    last = {true, bar.value};
}

void check_bar(const soak::Bar_reading& bar, const Color& expected, const std::string& whose) {
    const std::string what = whose + " " + soak::stat_name(expected) + " bar";
    if (!soak::same_color(bar.fill_color, expected)) {
        fail(what + " has the colour of " + soak::stat_name(bar.fill_color));
    }
    if (!bar.label_read) {
        fail(what + " has the label \"" + bar.label + "\"");
    }
    // Only these four colours are held to the range from 0 to the maximum, both included. The
    // MAROON and YELLOW bars are checked for their colour and label alone.
    const bool bounded = soak::same_color(expected, RED) || soak::same_color(expected, GRAY) ||
                         soak::same_color(expected, BLUE) || soak::same_color(expected, GREEN);
    if (!bounded) {
        return;
    }
    // The width is tested as well as the number, since a bar could be drawn backwards under a
    // correct label.
    if (bar.value < 0 || bar.fill_width < 0.0f) {
        fail(what + " shows " + bar.label + " below 0 (fill width " +
             std::to_string(bar.fill_width) + ")");
    }
    if (bar.value > bar.max_value) {
        fail(what + " shows " + bar.label + " above its maximum");
    }
}

void check_panel_bars(const soak::Panel_reading& panel, const std::vector<Color>& colors,
                      const std::string& whose) {
    // Callers index panel.bars directly once this function has returned, so a missing bar has to
    // fail here.
    if (panel.bars.size() != colors.size()) {
        fail(whose + " panel has " + std::to_string(panel.bars.size()) + " bars");
    }
    for (std::size_t i = 0; i < colors.size(); ++i) {
        check_bar(panel.bars[i], colors[i], whose);
    }
}

void check_combat_screen(Soak& soak, const soak::Frame_reading& reading) {
    if (!reading.cleared_black_first || reading.unexplained_calls != 0 ||
        !reading.buttons.empty()) {
        fail("a combat frame holds something other than a black background and panels");
    }
    const std::size_t ennemy_panels = reading.panels.size() - 1;
    // The count already includes deaths printed since the last frame: the panel of a dead enemy
    // must be gone from the very next frame.
    if (ennemy_panels != static_cast<std::size_t>(soak.ennemies)) {
        fail("the combat screen shows " + std::to_string(ennemy_panels) + " enemy panels for " +
             std::to_string(soak.ennemies) + " enemies");
    }
    // Keeps the values of earlier frames when the count is unchanged. After a death or at the
    // start of a combat the lists are empty, and this fills them with unseen entries.
    soak.ennemy_health.resize(ennemy_panels);
    soak.ennemy_shield.resize(ennemy_panels);
    for (std::size_t i = 0; i < ennemy_panels; ++i) {
        const soak::Panel_reading& panel = reading.panels[i];
        const std::string whose = "enemy " + std::to_string(i + 1);
        if (panel.player) {
            fail("the player panel is drawn before an enemy panel");
        }
        check_panel_bars(panel, {RED, GRAY, BLUE, MAROON}, whose);
        check_falling(soak.ennemy_health[i], panel.bars[0], whose);
        check_falling(soak.ennemy_shield[i], panel.bars[1], whose);
    }
    const soak::Panel_reading& player = reading.panels.back();
    if (!player.player || player.texts.empty() || player.texts[0] != PLAYER_NAME) {
        fail("the player panel is not the last panel drawn");
    }
    check_panel_bars(player, {RED, GRAY, BLUE, GREEN, YELLOW}, "player");
    check_falling(soak.player_health, player.bars[0], "player");
    check_falling(soak.player_shield, player.bars[1], "player");
    // Index 3 is the GREEN bar of the list above. The BLUE bar at index 2 is not held to this rule
    // and is free to rise.
    check_falling(soak.player_mana, player.bars[3], "player");
}

void on_combat_frame(Soak& soak, const soak::Frame_reading& reading) {
    // Tested before shown is updated, as the change of screen is the only sign that a new combat
    // has begun.
    if (soak.shown != Shown::Combat) {
        start_combat(soak, reading);
    }
    soak.shown = Shown::Combat;
    ++soak.combat_frames;
    if (soak.combat_frames > COMBAT_FRAME_LIMIT) {
        fail("the combat has drawn " + std::to_string(COMBAT_FRAME_LIMIT) +
             " frames without ending: a wait that never ends");
    }
    // Frames are counted only once the end has been printed. The frame that follows the end line
    // makes the count 1 and passes; a second one makes it 2 and fails.
    if (soak.ended && ++soak.frames_after_end > 1) {
        // Only an enemy whose turn comes in the same pass may still act after the end.
        fail("the combat goes on for more than one frame after its end");
    }
    check_combat_screen(soak, reading);
}

// ---- the controls screen ----

// The same screen every time: it shows the player's spell book, which never changes.
void on_controls_frame(Soak& soak, const test_double::Frame& frame, const Rectangle& back) {
    if (frame.calls.empty() || frame.calls[0].kind != test_double::Call::Clear ||
        !soak::same_color(frame.calls[0].color, BLACK)) {
        fail("the controls screen is not drawn on black");
    }
    if (soak.first_controls.calls.empty()) {
        soak.first_controls = frame;
    } else if (!soak::same_frame(frame, soak.first_controls)) {
        fail("the controls screen differs from the first time it was shown");
    }
    // Counts the arrival on the screen; the frames drawn while the player stays there add nothing.
    if (soak.shown != Shown::Controls) {
        ++soak.totals.controls_shown;
    }
    soak.shown = Shown::Controls;
    soak.buttons = {back};
}

Shown screen_of(const test_double::Frame& frame, const soak::Frame_reading& reading,
                Rectangle& back) {
    if (soak::is_combat_screen(reading)) {
        return Shown::Combat;
    }
    // A frame that is neither a combat nor the controls screen is taken for a menu, and check_menu
    // then refuses it if it is something else.
    return soak::is_controls_screen(frame, back) ? Shown::Controls : Shown::Menu;
}

void observe(Soak& soak, const test_double::Frame& frame) {
    ++soak.totals.frames;
    // Comes before the frame is looked at: once the end is due, no frame is acceptable, whatever
    // it shows.
    if (soak.expected_end == Expected_end::Now) {
        fail(
            "a frame was drawn after the program was asked to end (Escape, a close request, "
            "\"Quit\")");
    }
    // This is the one frame still allowed after "Quit" or a close on the controls screen. From
    // here on the rule is the strict one.
    if (soak.expected_end == Expected_end::AfterOneFrame) {
        soak.expected_end = Expected_end::Now;
    }
    // Must precede the screen checks, which depend on the enemy count and the end flag these lines
    // update.
    take_lines(soak);
    const soak::Frame_reading reading = soak::read_frame(frame);
    Rectangle back{};
    const Shown screen = screen_of(frame, reading, back);
    if (soak.next_screen != Shown::Nothing && screen != soak.next_screen) {
        fail(std::string("after the last input the frame shows ") + screen_name(screen) +
             " instead of " + screen_name(soak.next_screen));
    }
    switch (screen) {
        case Shown::Combat:
            on_combat_frame(soak, reading);
            break;
        case Shown::Controls:
            on_controls_frame(soak, frame, back);
            break;
        default:
            on_menu_frame(soak, reading);
            break;
    }
}

// ---- input ----

bool contains(const std::vector<int>& keys, int key) {
    for (int k : keys) {
        if (k == key) {
            return true;
        }
    }
    return false;
}

// Used for the menu and the controls screen. In a combat, next_input looks at close_requested
// alone.
bool asks_to_close(const test_double::InputFrame& input) {
    return contains(input.keys_pressed, KEY_ESCAPE) || input.close_requested;
}

bool clicks(const test_double::InputFrame& input, const Rectangle& button) {
    return input.left_pressed && CheckCollisionPointRec(input.mouse, button);
}

void expect_end(Soak& soak, Expected_end end) {
    // The first end expected stands. Otherwise a click on "Quit" handed over when the end is
    // already due would turn Now back into AfterOneFrame and let an extra frame pass.
    if (soak.expected_end == Expected_end::None) {
        soak.expected_end = end;
    }
}

// What the menu will do with this input: Escape and close requests come first, then the
// button under a click.
void expect_from_menu(Soak& soak, const test_double::InputFrame& input) {
    // The menu stays on screen unless a click on Play or Options says otherwise; this also covers
    // the last frame after "Quit".
    soak.next_screen = Shown::Menu;
    if (asks_to_close(input)) {
        expect_end(soak, Expected_end::Now);
    } else if (clicks(input, soak.buttons[0])) {
        soak.next_screen = Shown::Combat;
    } else if (clicks(input, soak.buttons[1])) {
        soak.next_screen = Shown::Controls;
    } else if (clicks(input, soak.buttons[2])) {
        expect_end(soak, Expected_end::AfterOneFrame);
    }
}

// The controls screen: Escape or a close request ends the program once the menu it returns
// to has drawn its frame; "Back" returns to the menu.
void expect_from_controls(Soak& soak, const test_double::InputFrame& input) {
    soak.next_screen = Shown::Controls;
    if (asks_to_close(input)) {
        soak.next_screen = Shown::Menu;
        expect_end(soak, Expected_end::AfterOneFrame);
    } else if (clicks(input, soak.buttons[0])) {
        soak.next_screen = Shown::Menu;
    }
}

test_double::InputFrame next_input(Soak& soak) {
    const bool budget_spent = soak.totals.frames >= soak.frame_budget;
    const bool outside_combat = soak.shown == Shown::Menu || soak.shown == Shown::Controls;
    // Once the budget is spent the player leaves with the exit key, but only from the menu or the
    // controls screen. A combat under way is played on at random until it ends, so the test can
    // draw more frames than its budget.
    test_double::InputFrame input = budget_spent && outside_combat
                                        ? soak::exit_key_input(soak.player)
                                        : soak::next_input(soak.player, soak.buttons);
    if (soak.shown == Shown::Menu) {
        expect_from_menu(soak, input);
    } else if (soak.shown == Shown::Controls) {
        expect_from_controls(soak, input);
    } else {
        soak.next_screen = Shown::Nothing;
        // Once set it stays set through the later inputs of the combat, until on_menu_frame uses
        // it or a new run begins.
        soak.close_pending = soak.close_pending || input.close_requested;
    }
    soak.totals.close_requests += input.close_requested ? 1 : 0;
    // The input is filed under the number of frames drawn so far, so the report shows which frame
    // it answered.
    soak.recent_inputs.emplace_back(soak.totals.frames, input);
    if (soak.recent_inputs.size() > INPUT_HISTORY) {
        soak.recent_inputs.pop_front();
    }
    return input;
}

// ---- chance ----

bool roll(Soak& soak, float probability) {
    // Written as a negation so that a NaN is refused too: it fails both comparisons, where a test
    // for below 0 or above 1 would let it through.
    if (!(probability >= 0.0f && probability <= 1.0f)) {
        fail("random_success asked with the probability " + std::to_string(probability));
    }
    // Chance is drawn from the same player as the keys and clicks, so the order in which the game
    // asks for both is part of what a seed replays.
    return soak::random_success(soak.player, probability);
}

int choose(Soak& soak, int size) {
    if (size < 1) {
        fail("random_choice asked among " + std::to_string(size) + " items");
    }
    return soak::random_choice(soak.player, size);
}

// ---- one run of the program ----

void run_program_once(Soak& soak) {
    test_double::reset();
    // Each frame is checked in the observer as it arrives, so a run of any length needs no long
    // log.
    test_double::set_frame_log_limit(1);
    // The callbacks hold a reference to soak, which must therefore outlive them.
    test_double::set_frame_observer(
        [&soak](const test_double::Frame& frame) { observe(soak, frame); });
    test_double::set_input_source([&soak](test_double::InputFrame& input) {
        input = next_input(soak);
        return true;
    });
    test_double::set_random_source([&soak](float probability) { return roll(soak, probability); },
                                   [&soak](int size) { return choose(soak, size); });
    start_run(soak);

    // The whole run takes place inside this call: the callbacks above are called from within it,
    // and a broken rule leaves it as an exception.
    const int status = orvendal_main();

    // Lines printed after the last frame have not been read by any observe. With the menu as the
    // last screen, a single one of them is a failure.
    take_lines(soak);
    if (status != 0) {
        fail("the program returned " + std::to_string(status));
    }
    if (soak.capture.has_partial_line()) {
        fail("the program left a line without its line end");
    }
    // A close on the controls screen also goes through one menu frame, so each accepted end has
    // the menu as its last screen.
    if (soak.shown != Shown::Menu) {
        fail("the program returned from a combat");
    }
    // AfterOneFrame is not enough here: it would mean that the last menu frame was never drawn.
    if (soak.expected_end != Expected_end::Now) {
        fail("the program returned with neither Escape, a close request nor \"Quit\"");
    }
    if (!test_double::window_was_closed()) {
        fail("the program returned without closing its window");
    }
    ++soak.totals.runs;
}

void print_totals(const Soak& soak) {
    const Totals& t = soak.totals;
    std::printf(
        "soak: seed %u, %zu frames, %zu runs of the program, %zu combats (%zu won, %zu lost, "
        "%zu escaped), longest combat %zu frames\n"
        "soak: %zu casts by the player, %zu target choices, %zu \"Spell doesn't exist\", "
        "%zu \"Not enough mana\", %zu spell books, %zu close requests, %zu controls screens\n",
        soak.seed, t.frames, t.runs, t.combats, t.wins, t.deaths, t.escapes, t.longest_combat,
        t.player_casts, t.target_choices, t.no_such_spell, t.not_enough_mana, t.spell_books,
        t.close_requests, t.controls_shown);
}

TEST(Soak, RandomInputKeepsEveryRuleOfTheScreenAndTheConsole) {
    Soak soak;
    soak.seed = static_cast<std::uint32_t>(from_environment("ORVENDAL_SOAK_SEED", DEFAULT_SEED));
    soak.frame_budget = from_environment("ORVENDAL_SOAK_FRAMES", DEFAULT_FRAMES);
    soak.player = soak::make_random_player(soak.seed);
    std::printf("soak: seed %u, at least %zu frames (ORVENDAL_SOAK_SEED, ORVENDAL_SOAK_FRAMES)\n",
                soak.seed, soak.frame_budget);
    // Puts the seed on the terminal before the game starts, so it is known even if the process
    // crashes or hangs.
    std::fflush(stdout);

    std::string failure;
    {
        // Stays in place over all the runs and ends with this block, before the totals and the
        // verdict. soak is declared outside the block, so the buffer outlives the redirection.
        Cout_redirect redirect(&soak.capture);
        try {
            // The budget is tested between runs only; within a run, next_input brings the program
            // to its end. A budget of 0 plays nothing.
            while (soak.totals.frames < soak.frame_budget) {
                run_program_once(soak);
            }
        } catch (const Soak_failure& error) {
            failure = report(soak, error.what);
        } catch (const test_double::ScriptExhausted& error) {
            // Exceptions of the double itself get the same report, with the seed and the last
            // inputs needed to replay them.
            failure = report(soak, "the double: " + error.what);
        } catch (const test_double::BadCall& error) {
            failure = report(soak, "the double: " + error.what);
        }
    }
    // Done while soak is still alive, since the callbacks of the last run refer to it.
    test_double::reset();
    print_totals(soak);
    // Comes after the totals so that they are printed for a failed soak too, and stops the test
    // before the counts below, which mean little for a run cut short.
    ASSERT_TRUE(failure.empty()) << failure;

    if (soak.frame_budget >= DEFAULT_FRAMES) {
        // A budget this long reaches every way a combat ends and every wait of the game.
        const Totals& t = soak.totals;
        EXPECT_GT(t.wins, 0u);
        EXPECT_GT(t.deaths, 0u);
        EXPECT_GT(t.escapes, 0u);
        EXPECT_GT(t.target_choices, 0u);
        EXPECT_GT(t.not_enough_mana, 0u);
        EXPECT_GT(t.close_requests, 0u);
        EXPECT_GT(t.controls_shown, 0u);
    }
}

}  // namespace
