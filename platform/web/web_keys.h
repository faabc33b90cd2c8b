// raylib key codes from a browser's keyboard event, as our web back end reads keys.
#ifndef ORVENDAL_WEB_KEYS_H
#define ORVENDAL_WEB_KEYS_H

#include <string>

namespace orvendal_web {

// The raylib key of a keyboard event, from its KeyboardEvent.key (what the key types) and
// KeyboardEvent.code (where the key is): a key that types a letter of A to Z is that letter,
// and a key at a letter's place that types a digit or a sign is none; every other key goes by
// where it is, so that a letter key of another alphabet is the letter of its place, the keypad
// reads the same with Num Lock on or off and the number row the same whatever the layout.
// KEY_NULL for a key raylib has no name for.
int raylib_key_from_event(const std::string& key, const std::string& code);

// The KeyboardEvent.code of the place of a raylib key, which raylib_key_from_event reads back as
// that key: "KeyC" for KEY_C, "ArrowUp" for KEY_UP, "Digit1" for KEY_ONE. Empty for a key the back
// end has no name for.
std::string browser_code(int key);

// Whether the page is kept from the key's default action (an arrow or space scrolling it):
// every key the back end names, unless it comes with Ctrl, Alt or Meta (the browser's
// shortcuts), and but Tab and F1 to F12, which move the focus or belong to the browser.
bool taken_from_page(int key, bool with_shortcut_modifier);

}  // namespace orvendal_web

#endif  // ORVENDAL_WEB_KEYS_H
