// The names of keys in replay files and in the double's messages, both ways.
#include "key_names.h"

#include <cctype>

#include "raylib.h"

namespace test_double {

namespace {

// Translates between key names and raylib key codes: letters and number-row digits are computed
// from their ranges, and other named keys come from one table searched in both directions. Reading
// a name ignores case, while writing one gives the table's spelling.
struct Named_key {
    const char* name;
    int key;
};

// The first match wins in either direction, so names must stay distinct even when case is ignored,
// and codes must not repeat.
const Named_key named_keys[] = {
    {"Up", KEY_UP},
    {"Down", KEY_DOWN},
    {"Left", KEY_LEFT},
    {"Right", KEY_RIGHT},
    {"Enter", KEY_ENTER},
    {"Escape", KEY_ESCAPE},
    {"Space", KEY_SPACE},
    {"Tab", KEY_TAB},
    {"Backspace", KEY_BACKSPACE},
    {"KP0", KEY_KP_0},
    {"KP1", KEY_KP_1},
    {"KP2", KEY_KP_2},
    {"KP3", KEY_KP_3},
    {"KP4", KEY_KP_4},
    {"KP5", KEY_KP_5},
    {"KP6", KEY_KP_6},
    {"KP7", KEY_KP_7},
    {"KP8", KEY_KP_8},
    {"KP9", KEY_KP_9},
    {"KPEnter", KEY_KP_ENTER},
    {"LeftShift", KEY_LEFT_SHIFT},
    {"RightShift", KEY_RIGHT_SHIFT},
    {"F1", KEY_F1},
    {"F2", KEY_F2},
};

std::string lower(std::string text) {
    for (char& c : text) {
        // std::tolower is undefined for negative values other than EOF, which a plain char may
        // hold, hence the unsigned char step.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

int key_code(const std::string& name) {
    if (name.size() == 1) {
        const unsigned char c = static_cast<unsigned char>(name[0]);
        if (std::isalpha(c)) {
            // Relies on the letter codes being consecutive: "c" gives KEY_A + 2, which is 67, the
            // same as "C".
            return KEY_A + (std::toupper(c) - 'A');
        }
        if (std::isdigit(c)) {
            return KEY_ZERO + (c - '0');
        }
    }
    for (const Named_key& named : named_keys) {
        if (lower(named.name) == lower(name)) {
            return named.key;
        }
    }
    // An empty or unknown name ends here, as does a single character that is neither letter nor
    // digit.
    return -1;
}

std::string key_name(int key) {
    if (key >= KEY_A && key <= KEY_Z) {
        return std::string(1, static_cast<char>('A' + (key - KEY_A)));
    }
    if (key >= KEY_ZERO && key <= KEY_NINE) {
        return std::string(1, static_cast<char>('0' + (key - KEY_ZERO)));
    }
    for (const Named_key& named : named_keys) {
        if (named.key == key) {
            return named.name;
        }
    }
    // A code without a name becomes its decimal number, which key_code does not turn back: "300"
    // gives -1, and "0" gives KEY_ZERO.
    return std::to_string(key);
}

}  // namespace test_double
