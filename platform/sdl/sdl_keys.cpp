// raylib key codes from SDL scancodes. Scancodes name the physical key, so the keypad's
// digits arrive as KEY_KP_0..KEY_KP_9 whether NumLock is on or off. Letters go by what the
// key types on the player's layout: B, C, I and E are named by their letters, not by a place.
#include "sdl_keys.h"

#include <SDL_keyboard.h>

#include <cstddef>

#include "raylib.h"

namespace orvendal_sdl {

namespace {

struct Key_pair {
    SDL_Scancode scancode;
    int key;
};

// Keys whose codes do not follow from a range of scancodes.
constexpr Key_pair single_keys[] = {
    {SDL_SCANCODE_0,            KEY_ZERO         },
    {SDL_SCANCODE_RETURN,       KEY_ENTER        },
    {SDL_SCANCODE_ESCAPE,       KEY_ESCAPE       },
    {SDL_SCANCODE_BACKSPACE,    KEY_BACKSPACE    },
    {SDL_SCANCODE_TAB,          KEY_TAB          },
    {SDL_SCANCODE_SPACE,        KEY_SPACE        },
    {SDL_SCANCODE_MINUS,        KEY_MINUS        },
    {SDL_SCANCODE_EQUALS,       KEY_EQUAL        },
    {SDL_SCANCODE_LEFTBRACKET,  KEY_LEFT_BRACKET },
    {SDL_SCANCODE_RIGHTBRACKET, KEY_RIGHT_BRACKET},
    {SDL_SCANCODE_BACKSLASH,    KEY_BACKSLASH    },
    {SDL_SCANCODE_SEMICOLON,    KEY_SEMICOLON    },
    {SDL_SCANCODE_APOSTROPHE,   KEY_APOSTROPHE   },
    {SDL_SCANCODE_GRAVE,        KEY_GRAVE        },
    {SDL_SCANCODE_COMMA,        KEY_COMMA        },
    {SDL_SCANCODE_PERIOD,       KEY_PERIOD       },
    {SDL_SCANCODE_SLASH,        KEY_SLASH        },
    {SDL_SCANCODE_CAPSLOCK,     KEY_CAPS_LOCK    },
    {SDL_SCANCODE_PRINTSCREEN,  KEY_PRINT_SCREEN },
    {SDL_SCANCODE_SCROLLLOCK,   KEY_SCROLL_LOCK  },
    {SDL_SCANCODE_PAUSE,        KEY_PAUSE        },
    {SDL_SCANCODE_INSERT,       KEY_INSERT       },
    {SDL_SCANCODE_HOME,         KEY_HOME         },
    {SDL_SCANCODE_PAGEUP,       KEY_PAGE_UP      },
    {SDL_SCANCODE_DELETE,       KEY_DELETE       },
    {SDL_SCANCODE_END,          KEY_END          },
    {SDL_SCANCODE_PAGEDOWN,     KEY_PAGE_DOWN    },
    {SDL_SCANCODE_RIGHT,        KEY_RIGHT        },
    {SDL_SCANCODE_LEFT,         KEY_LEFT         },
    {SDL_SCANCODE_DOWN,         KEY_DOWN         },
    {SDL_SCANCODE_UP,           KEY_UP           },
    {SDL_SCANCODE_NUMLOCKCLEAR, KEY_NUM_LOCK     },
    {SDL_SCANCODE_KP_DIVIDE,    KEY_KP_DIVIDE    },
    {SDL_SCANCODE_KP_MULTIPLY,  KEY_KP_MULTIPLY  },
    {SDL_SCANCODE_KP_MINUS,     KEY_KP_SUBTRACT  },
    {SDL_SCANCODE_KP_PLUS,      KEY_KP_ADD       },
    {SDL_SCANCODE_KP_ENTER,     KEY_KP_ENTER     },
    {SDL_SCANCODE_KP_0,         KEY_KP_0         },
    {SDL_SCANCODE_KP_PERIOD,    KEY_KP_DECIMAL   },
    {SDL_SCANCODE_KP_EQUALS,    KEY_KP_EQUAL     },
    {SDL_SCANCODE_APPLICATION,  KEY_KB_MENU      },
    {SDL_SCANCODE_LCTRL,        KEY_LEFT_CONTROL },
    {SDL_SCANCODE_LSHIFT,       KEY_LEFT_SHIFT   },
    {SDL_SCANCODE_LALT,         KEY_LEFT_ALT     },
    {SDL_SCANCODE_LGUI,         KEY_LEFT_SUPER   },
    {SDL_SCANCODE_RCTRL,        KEY_RIGHT_CONTROL},
    {SDL_SCANCODE_RSHIFT,       KEY_RIGHT_SHIFT  },
    {SDL_SCANCODE_RALT,         KEY_RIGHT_ALT    },
    {SDL_SCANCODE_RGUI,         KEY_RIGHT_SUPER  },
};

// Runs of consecutive scancodes that map onto consecutive key codes.
struct Key_run {
    SDL_Scancode first;
    SDL_Scancode last;
    int first_key;
};

constexpr Key_run key_runs[] = {
    {SDL_SCANCODE_A,    SDL_SCANCODE_Z,    KEY_A   },
    {SDL_SCANCODE_1,    SDL_SCANCODE_9,    KEY_ONE },
    {SDL_SCANCODE_F1,   SDL_SCANCODE_F12,  KEY_F1  },
    {SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_9, KEY_KP_1},
};

}  // namespace

int raylib_key_from_scancode(int scancode) {
    for (const Key_run& run : key_runs) {
        if (scancode >= run.first && scancode <= run.last) {
            return run.first_key + (scancode - run.first);
        }
    }
    for (const Key_pair& pair : single_keys) {
        if (pair.scancode == scancode) {
            return pair.key;
        }
    }
    return KEY_NULL;
}

namespace {

constexpr int LETTERS = 26;

// 0 for a, 25 for z; -1 for anything else. SDL's keycodes for letters are the lower-case ones.
int letter_typed(SDL_Keycode keycode) {
    return keycode >= SDLK_a && keycode <= SDLK_z ? static_cast<int>(keycode - SDLK_a) : -1;
}

// The keys of the main block that type characters, but the number row: only these are letters
// when they type one. The number row stays digits even on a layout that puts letters there
// (Dvorak for one hand), since its keys choose targets.
bool typing_key(int scancode) {
    switch (scancode) {
        case SDL_SCANCODE_MINUS:
        case SDL_SCANCODE_EQUALS:
        case SDL_SCANCODE_LEFTBRACKET:
        case SDL_SCANCODE_RIGHTBRACKET:
        case SDL_SCANCODE_BACKSLASH:
        case SDL_SCANCODE_NONUSHASH:
        case SDL_SCANCODE_SEMICOLON:
        case SDL_SCANCODE_APOSTROPHE:
        case SDL_SCANCODE_GRAVE:
        case SDL_SCANCODE_COMMA:
        case SDL_SCANCODE_PERIOD:
        case SDL_SCANCODE_SLASH:
        case SDL_SCANCODE_NONUSBACKSLASH:
            return true;
        default:
            return scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z;
    }
}

int letter_of_key(const Keymap& keymap, int scancode) {
    return typing_key(scancode) ? letter_typed(keymap[static_cast<std::size_t>(scancode)]) : -1;
}

// A key at a letter's place that types no letter: that letter when no key types it.
int letter_by_place(int scancode, const std::array<bool, LETTERS>& typed) {
    const int letter = scancode - SDL_SCANCODE_A;
    return typed[static_cast<std::size_t>(letter)] ? KEY_NULL : KEY_A + letter;
}

}  // namespace

Keymap current_keymap() {
    Keymap keymap{};
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        keymap[static_cast<std::size_t>(scancode)] =
            SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
    }
    return keymap;
}

Key_table key_table(const Keymap& keymap) {
    std::array<bool, LETTERS> typed{};
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const int letter = letter_of_key(keymap, scancode);
        if (letter >= 0) {
            typed[static_cast<std::size_t>(letter)] = true;
        }
    }
    Key_table table{};
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const int letter = letter_of_key(keymap, scancode);
        int& key = table[static_cast<std::size_t>(scancode)];
        if (letter >= 0) {
            key = KEY_A + letter;
        } else if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
            key = letter_by_place(scancode, typed);
        } else {
            key = raylib_key_from_scancode(scancode);
        }
    }
    return table;
}

}  // namespace orvendal_sdl
