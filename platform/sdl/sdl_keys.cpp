// raylib key codes from SDL scancodes. Scancodes name the physical key, so the keypad's
// digits arrive as KEY_KP_0..KEY_KP_9 whether NumLock is on or off.
#include "sdl_keys.h"

#include <SDL_scancode.h>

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

}  // namespace orvendal_sdl
