// raylib key codes from KeyboardEvent.key and KeyboardEvent.code (the names of
// https://www.w3.org/TR/uievents-code/).
#include "web_keys.h"

#include <cstddef>
#include <string>

#include "raylib.h"

namespace orvendal_web {

namespace {

struct Code_key {
    const char* code;
    int key;
};

// Keys named by where they are; letters and digits follow from their names below.
constexpr Code_key code_keys[] = {
    {"Enter",          KEY_ENTER        },
    {"Escape",         KEY_ESCAPE       },
    {"Backspace",      KEY_BACKSPACE    },
    {"Tab",            KEY_TAB          },
    {"Space",          KEY_SPACE        },
    {"Minus",          KEY_MINUS        },
    {"Equal",          KEY_EQUAL        },
    {"BracketLeft",    KEY_LEFT_BRACKET },
    {"BracketRight",   KEY_RIGHT_BRACKET},
    {"Backslash",      KEY_BACKSLASH    },
    {"Semicolon",      KEY_SEMICOLON    },
    {"Quote",          KEY_APOSTROPHE   },
    {"Backquote",      KEY_GRAVE        },
    {"Comma",          KEY_COMMA        },
    {"Period",         KEY_PERIOD       },
    {"Slash",          KEY_SLASH        },
    {"CapsLock",       KEY_CAPS_LOCK    },
    {"PrintScreen",    KEY_PRINT_SCREEN },
    {"ScrollLock",     KEY_SCROLL_LOCK  },
    {"Pause",          KEY_PAUSE        },
    {"Insert",         KEY_INSERT       },
    {"Home",           KEY_HOME         },
    {"PageUp",         KEY_PAGE_UP      },
    {"Delete",         KEY_DELETE       },
    {"End",            KEY_END          },
    {"PageDown",       KEY_PAGE_DOWN    },
    {"ArrowRight",     KEY_RIGHT        },
    {"ArrowLeft",      KEY_LEFT         },
    {"ArrowDown",      KEY_DOWN         },
    {"ArrowUp",        KEY_UP           },
    {"NumLock",        KEY_NUM_LOCK     },
    {"NumpadDivide",   KEY_KP_DIVIDE    },
    {"NumpadMultiply", KEY_KP_MULTIPLY  },
    {"NumpadSubtract", KEY_KP_SUBTRACT  },
    {"NumpadAdd",      KEY_KP_ADD       },
    {"NumpadEnter",    KEY_KP_ENTER     },
    {"NumpadDecimal",  KEY_KP_DECIMAL   },
    {"NumpadEqual",    KEY_KP_EQUAL     },
    {"ContextMenu",    KEY_KB_MENU      },
    {"ControlLeft",    KEY_LEFT_CONTROL },
    {"ShiftLeft",      KEY_LEFT_SHIFT   },
    {"AltLeft",        KEY_LEFT_ALT     },
    {"MetaLeft",       KEY_LEFT_SUPER   },
    {"ControlRight",   KEY_RIGHT_CONTROL},
    {"ShiftRight",     KEY_RIGHT_SHIFT  },
    {"AltRight",       KEY_RIGHT_ALT    },
    {"MetaRight",      KEY_RIGHT_SUPER  },
};

// Codes made of a prefix and one character that runs from first to last.
struct Code_run {
    const char* prefix;
    char first;
    char last;
    int first_key;
};

constexpr Code_run code_runs[] = {
    {"Key",    'A', 'Z', KEY_A   },
    {"Digit",  '0', '9', KEY_ZERO},
    {"Numpad", '0', '9', KEY_KP_0},
};

// F1 to F12, whose numbers have one or two digits.
int function_key(const std::string& code) {
    if (code.size() < 2 || code.size() > 3 || code[0] != 'F') {
        return KEY_NULL;
    }
    int number = 0;
    for (std::size_t i = 1; i < code.size(); ++i) {
        if (code[i] < '0' || code[i] > '9') {
            return KEY_NULL;
        }
        number = number * 10 + (code[i] - '0');
    }
    return number >= 1 && number <= 12 ? KEY_F1 + number - 1 : KEY_NULL;
}

int key_from_run(const std::string& code) {
    for (const Code_run& run : code_runs) {
        const std::string prefix = run.prefix;
        if (code.size() == prefix.size() + 1 && code.compare(0, prefix.size(), prefix) == 0) {
            char last = code.back();
            if (last >= run.first && last <= run.last) {
                return run.first_key + (last - run.first);
            }
        }
    }
    return KEY_NULL;
}

// "F1" to "F12" for KEY_F1 to KEY_F12, else empty.
std::string function_code(int key) {
    return key >= KEY_F1 && key <= KEY_F12 ? "F" + std::to_string(key - KEY_F1 + 1) : std::string();
}

std::string code_from_run(int key) {
    for (const Code_run& run : code_runs) {
        const int offset = key - run.first_key;
        if (offset >= 0 && offset <= run.last - run.first) {
            return run.prefix + std::string(1, static_cast<char>(run.first + offset));
        }
    }
    return function_code(key);
}

int key_from_code(const std::string& code) {
    for (const Code_key& entry : code_keys) {
        if (code == entry.code) {
            return entry.key;
        }
    }
    int key = key_from_run(code);
    return key != KEY_NULL ? key : function_key(code);
}

// The letter a key types, A to Z in either case; KEY_NULL when it types anything else.
int typed_letter(const std::string& key) {
    if (key.size() != 1) {
        return KEY_NULL;
    }
    char c = key[0];
    if (c >= 'a' && c <= 'z') {
        return KEY_A + (c - 'a');
    }
    if (c >= 'A' && c <= 'Z') {
        return KEY_A + (c - 'A');
    }
    return KEY_NULL;
}

// One printable ASCII character that is not a letter: a digit or a sign.
bool types_punctuation(const std::string& key) {
    return key.size() == 1 && key[0] > ' ' && key[0] <= '~' && typed_letter(key) == KEY_NULL;
}

}  // namespace

int raylib_key_from_event(const std::string& key, const std::string& code) {
    // A key that types a letter is that letter, wherever the layout puts it.
    int letter = typed_letter(key);
    if (letter != KEY_NULL) {
        return letter;
    }
    // A letter's place that types punctuation gives its letter up to the key that types it
    // on this layout (Dvorak's '.' lies where US has E); one that types a letter of another
    // alphabet, or nothing yet (a dead key), is the letter of its place.
    int by_position = key_from_code(code);
    bool letter_place = by_position >= KEY_A && by_position <= KEY_Z;
    return letter_place && types_punctuation(key) ? KEY_NULL : by_position;
}

std::string browser_code(int key) {
    if (key == KEY_NULL) {
        return std::string();
    }
    for (const Code_key& entry : code_keys) {
        if (key == entry.key) {
            return entry.code;
        }
    }
    return code_from_run(key);
}

bool taken_from_page(int key, bool with_shortcut_modifier) {
    const bool browser_key = key == KEY_TAB || (key >= KEY_F1 && key <= KEY_F12);
    return key != KEY_NULL && !with_shortcut_modifier && !browser_key;
}

}  // namespace orvendal_web
