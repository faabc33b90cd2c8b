#include "main.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <vector>

#include "combat.h"
#include "command_line.h"
#include "controls_screen.h"
#include "fight_account.h"
#include "fight_record.h"
#include "frame.h"
#include "game_voice.h"
#include "game_window.h"
#include "help_words.h"
#include "library_log.h"
#include "menu_focus.h"
#include "raylib.h"
#include "speech.h"
#include "standard_streams.h"

namespace {

const int PLAY_BUTTON = 0;
const int OPTIONS_BUTTON = 1;
const int QUIT_BUTTON = 2;

// Where the keyboard's focus is on the menu. It stays there while Play or Options runs, so that
// the menu comes back with the focus on the button that left it.
std::size_t& menu_focus() {
    static std::size_t focus = 0;
    return focus;
}

std::vector<const Button*> menu_buttons(const std::vector<Button>& menu) {
    std::vector<const Button*> buttons;
    buttons.reserve(menu.size());
    for (const Button& button : menu) {
        buttons.push_back(&button);
    }
    return buttons;
}

void say_menu_opens(const std::vector<Button>& menu) {
    say(screen_opens_words(MAIN_MENU, focused_words(menu_buttons(menu), menu_focus())));
}

std::vector<float> measure_screen() {
    if (IsWindowFullscreen()) {
        int monitor = GetCurrentMonitor();
        return {static_cast<float>(GetMonitorWidth(monitor)),
                static_cast<float>(GetMonitorHeight(monitor))};
    }
    return {static_cast<float>(GetScreenWidth()), static_cast<float>(GetScreenHeight())};
}

// A mage left at 0 health by the last combat would lose every later one at its first check:
// a new game starts with a fresh mage instead. A fresh record, since init_default_mage adds
// the built-in spells to the book it is given. A living mage keeps what the last combat left.
void raise_fallen_mage(Player& player) {
    if (player.health != 0.0f) {
        return;
    }
    player = Player{};
    init_default_mage(player);
    std::cout << player.name << " returns to the fight" << std::endl;
}

void play(std::vector<Button>& menu, Player& player, const std::vector<Ennemy>& roster,
          const std::vector<float>& screen_size) {
    menu.clear();
    combat_starts();
    begin_combat_record();
    raise_fallen_mage(player);
    init_combat(player, roster, screen_size);
    combat_ends();
    create_menu(menu, screen_size);
}

void options(std::vector<Button>& menu, const Player& player, bool& running,
             const std::vector<float>& screen_size) {
    menu.clear();
    Controls_screen controls = create_controls_screen(player.spells, screen_size);
    say(screen_opens_words(OPTIONS_SCREEN, focused_words(focus_order(controls), controls.focus)));
    // A frame is drawn before the mouse is looked at: the press that opened the screen is
    // still down until the first frame ends.
    bool leaving = false;
    while (!leaving) {
        wait_in_next_frame({Frame_wait::CONTROLS_SCREEN, {}, 0});
        draw_controls_frame(controls);
        leaving = handle_controls(controls, running);
    }
    create_menu(menu, screen_size);
}

}  // namespace

void create_menu(std::vector<Button>& menu, const std::vector<float>& screen_size) {
    menu.push_back(create_button(PRIMARY, LARGE, {0.5f, 0.5f}, "Play", screen_size));
    menu.push_back(create_button(SECONDARY, MEDIUM, {0.5f, 0.6f}, "Options", screen_size));
    menu.push_back(create_button(DANGER, MEDIUM, {0.5f, 0.7f}, "Quit", screen_size));
}

void draw_menu_frame(const std::vector<Button>& menu) {
    draw_frame(
        [&menu] {
            draw_buttons(menu);
            draw_focus(menu_buttons(menu), menu_focus());
        },
        draw_menu_account);
}

// The game's signature takes the roster by reference, though it is only read here.
// cppcheck-suppress constParameter
void handle_menu(std::vector<Button>& menu, Player& player, std::vector<Ennemy>& roster,
                 bool& running, const std::vector<float>& screen_size) {
    const std::vector<const Button*> buttons = menu_buttons(menu);
    const Menu_choice choice = take_menu_input(buttons, menu_focus(), [&buttons] {
        return menu_help(button_labels(buttons), menu_focus());
    });
    if (!choice.pressed) {
        return;
    }
    switch (*choice.pressed) {
        case PLAY_BUTTON:
            play(menu, player, roster, screen_size);
            say_menu_opens(menu);
            break;
        case OPTIONS_BUTTON:
            options(menu, player, running, screen_size);
            if (running) {
                say_menu_opens(menu);
            }
            break;
        case QUIT_BUTTON:
            running = false;
            break;
        default:
            break;
    }
}

int main(int argc, char* argv[]) {
    prepare_standard_streams();
    if (const std::optional<int> status = answer_command_line(argc, argv)) {
        return *status;
    }
    hold_standard_streams();
    // Standard output carries only the game's own lines: the library's warnings and errors
    // go to standard error, its other messages nowhere.
    SetTraceLogLevel(LOG_WARNING);
    SetTraceLogCallback(write_library_log);
    InitWindow(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_TITLE);
    if (!IsWindowReady()) {
        report_on_standard_error("the window could not be opened: is a display running?");
        return EXIT_FAILURE;
    }
    const std::vector<float> screen_size = measure_screen();
    // Every line the game writes from here on is also the window's to tell, and to say.
    start_fight_account(screen_size);
    start_menu_focus();
    menu_focus() = 0;
    start_game_voice();

    Player player;
    init_default_mage(player);
    std::vector<Ennemy> roster;
    create_ennemies(roster);

    SetTargetFPS(60);
    // Held lines go out as the reader reads: the waits poll until they are out.
    poll_while(output_is_held);
    std::vector<Button> menu;
    create_menu(menu, screen_size);
    say(welcome_words());
    say_menu_opens(menu);
    bool running = true;

    while (running && !WindowShouldClose()) {
        handle_menu(menu, player, roster, running, screen_size);
        // After "Quit", or a close request on the controls screen, the last frame must not
        // sleep: nothing looks at the input after it.
        if (running) {
            wait_in_next_frame({Frame_wait::MENU, {}, 0});
        }
        draw_menu_frame(menu);
    }

    watch_standard_output();
    CloseWindow();
    stop_game_voice();
    stop_fight_account();
    return 0;
}
