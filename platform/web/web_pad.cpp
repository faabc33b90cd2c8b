// The page's touch pad, as the game's own key tables give it: the page asks once for the keys
// of the combat's three waits and makes a button of each, labelled as the controls screen
// labels it and sending the key's place on the keyboard (KeyboardEvent.code) to the canvas.
#include <emscripten.h>

#include <string>
#include <vector>

#include "combat.h"
#include "directions.h"
#include "raylib.h"
#include "web_keys.h"

namespace {

bool on_keypad(int key) {
    return key >= KEY_KP_0 && key <= KEY_KP_EQUAL;
}

// A touch screen has no numeric keypad: a keypad key is left out when another key of its
// table makes the same code (Enter for keypad Enter, the number row's 1 for keypad 1).
bool given_elsewhere(const Combat_key& key, const std::vector<Combat_key>& table) {
    if (!on_keypad(key.key)) {
        return false;
    }
    for (const Combat_key& other : table) {
        if (other.code == key.code && !on_keypad(other.key)) {
            return true;
        }
    }
    return false;
}

void append_string(std::string& json, const std::string& text) {
    json += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
        }
        json += c;
    }
    json += '"';
}

// Where the page puts a key of the spell entry: an arrow of the cross, or the key that ends
// the spell (Enter).
const char* direction_name(int code) {
    switch (code) {
        case UP:
            return "up";
        case RIGHT:
            return "right";
        case DOWN:
            return "down";
        case LEFT:
            return "left";
        default:
            return "end";
    }
}

void append_key(std::string& json, const Combat_key& key, const char* wait, bool directions) {
    json += json.size() > 1 ? ",{\"label\":" : "{\"label\":";
    append_string(json, key.label);
    json += ",\"code\":";
    append_string(json, orvendal_web::browser_code(key.key));
    json += ",\"what\":";
    append_string(json, key.what);
    json += ",\"wait\":";
    append_string(json, wait);
    if (directions) {
        json += ",\"direction\":";
        append_string(json, direction_name(key.code));
    }
    json += "}";
}

// directions: the table's keys type the directions of a spell's combination.
void append_table(std::string& json, const std::vector<Combat_key>& table, const char* wait,
                  bool directions) {
    for (const Combat_key& key : table) {
        if (!given_elsewhere(key, table)) {
            append_key(json, key, wait, directions);
        }
    }
}

// [{"label":"B","code":"KeyB","what":"print the spell book","wait":"turn"}, ...,
//  {"label":"Up","code":"ArrowUp","what":"type Up","wait":"casting","direction":"up"}, ...]:
// the turn's keys, then the spell entry's, then the target choice's, each in its table's order;
// a key of the spell entry says where it goes on the pad (up, right, down, left or end).
std::string pad_keys_json() {
    std::string json = "[";
    append_table(json, turn_keys(), "turn", false);
    append_table(json, casting_keys(), "casting", true);
    append_table(json, target_keys(), "target", false);
    return json + "]";
}

}  // namespace

extern "C" {

// The page's script reads the keys from here (web_canvas.js, padKeys).
EMSCRIPTEN_KEEPALIVE const char* orvendal_pad_keys(void) {
    static const std::string keys = pad_keys_json();
    return keys.c_str();
}

}  // extern "C"
