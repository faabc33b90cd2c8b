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
#include "game_window.h"
#include "library_log.h"
#include "raylib.h"
#include "standard_streams.h"

namespace {

const int PLAY_BUTTON = 0;
const int OPTIONS_BUTTON = 1;
const int QUIT_BUTTON = 2;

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
    const Controls_screen controls = create_controls_screen(player.spells, screen_size);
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
    draw_frame([&menu] { draw_buttons(menu); }, draw_menu_account);
}

// The game's signature takes the roster by reference, though it is only read here.
// cppcheck-suppress constParameter
void handle_menu(std::vector<Button>& menu, Player& player, std::vector<Ennemy>& roster,
                 bool& running, const std::vector<float>& screen_size) {
    if (!IsMouseButtonPressed(MOUSE_BUTTON_LEFT)) {
        return;
    }
    if (mouse_is_over(menu[PLAY_BUTTON])) {
        play(menu, player, roster, screen_size);
        return;
    }
    if (mouse_is_over(menu[OPTIONS_BUTTON])) {
        options(menu, player, running, screen_size);
        return;
    }
    if (mouse_is_over(menu[QUIT_BUTTON])) {
        running = false;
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
    // Every line the game writes from here on is also the window's to tell.
    start_fight_account(screen_size);

    Player player;
    init_default_mage(player);
    std::vector<Ennemy> roster;
    create_ennemies(roster);

    SetTargetFPS(60);
    // Held lines go out as the reader reads: the waits poll until they are out.
    poll_while(output_is_held);
    std::vector<Button> menu;
    create_menu(menu, screen_size);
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
    stop_fight_account();
    return 0;
}
