// The web back end's key names: what a browser's keyboard event (its key and its code) is to
// the game, across layouts, and which keys are kept from the page.
#include <gtest/gtest.h>

#include <string>

#include "raylib.h"
#include "web_keys.h"

namespace {

using orvendal_web::browser_code;
using orvendal_web::raylib_key_from_event;
using orvendal_web::taken_from_page;

struct Key_case {
    const char* what;
    const char* key;
    const char* code;
    int expected;
};

const Key_case key_cases[] = {
    {"a letter on QWERTY", "b", "KeyB", KEY_B},
    {"a capital letter (Shift or Caps Lock)", "C", "KeyC", KEY_C},
    {"AZERTY's A, where QWERTY has Q", "a", "KeyQ", KEY_A},
    {"AZERTY's M, on QWERTY's semicolon", "m", "Semicolon", KEY_M},
    {"a letter of another alphabet: the letter of its place", "и", "KeyB", KEY_B},
    {"a dead key on a letter's place", "Dead", "KeyE", KEY_E},
    {"Dvorak's '.', where US has E: E is the key that types e", ".", "KeyE", KEY_NULL},
    {"AZERTY's ',', where US has M", ",", "KeyM", KEY_NULL},
    {"a sign on its own place", ";", "Semicolon", KEY_SEMICOLON},
    {"the number row's 1", "1", "Digit1", KEY_ONE},
    {"AZERTY's number row: & on the 1", "&", "Digit1", KEY_ONE},
    {"the number row's 0", "0", "Digit0", KEY_ZERO},
    {"keypad 1, Num Lock on", "1", "Numpad1", KEY_KP_1},
    {"keypad 1, Num Lock off", "End", "Numpad1", KEY_KP_1},
    {"keypad 4, Num Lock off", "ArrowLeft", "Numpad4", KEY_KP_4},
    {"keypad Enter", "Enter", "NumpadEnter", KEY_KP_ENTER},
    {"Enter", "Enter", "Enter", KEY_ENTER},
    {"up", "ArrowUp", "ArrowUp", KEY_UP},
    {"down", "ArrowDown", "ArrowDown", KEY_DOWN},
    {"left", "ArrowLeft", "ArrowLeft", KEY_LEFT},
    {"right", "ArrowRight", "ArrowRight", KEY_RIGHT},
    {"Escape", "Escape", "Escape", KEY_ESCAPE},
    {"space", " ", "Space", KEY_SPACE},
    {"F1", "F1", "F1", KEY_F1},
    {"F12", "F12", "F12", KEY_F12},
    {"no F13 in raylib", "F13", "F13", KEY_NULL},
    {"a code raylib has no name for", "AudioVolumeUp", "AudioVolumeUp", KEY_NULL},
    {"a code that only begins like a letter's", "", "KeyAB", KEY_NULL},
    {"a code that only begins like a digit's", "", "Digit10", KEY_NULL},
    {"an empty event", "", "", KEY_NULL},
};

TEST(WebKeys, EachEventIsTheKeyAPlayerMeans) {
    for (const Key_case& c : key_cases) {
        EXPECT_EQ(raylib_key_from_event(c.key, c.code), c.expected) << c.what;
    }
}

// The page's touch pad sends a key as an event with the code of its place and no typed key.
TEST(WebKeys, EachNamedKeyHasThePlaceThatReadsBackAsIt) {
    const struct {
        int key;
        const char* code;
    } places[] = {
        {KEY_C, "KeyC"},         {KEY_Z, "KeyZ"},       {KEY_UP, "ArrowUp"},
        {KEY_LEFT, "ArrowLeft"}, {KEY_ENTER, "Enter"},  {KEY_KP_ENTER, "NumpadEnter"},
        {KEY_ONE, "Digit1"},     {KEY_KP_4, "Numpad4"}, {KEY_F12, "F12"},
        {KEY_NULL, ""},          {KEY_F12 + 1, ""},
    };
    for (const auto& place : places) {
        EXPECT_EQ(browser_code(place.key), place.code) << place.key;
    }
    for (int key = 0; key <= 400; ++key) {
        const std::string code = browser_code(key);
        if (!code.empty()) {
            EXPECT_EQ(raylib_key_from_event("Unidentified", code), key) << code;
        }
    }
}

TEST(WebKeys, TheGamesKeysAreKeptFromThePageButNotTheBrowsers) {
    for (int key : {KEY_UP, KEY_DOWN, KEY_SPACE, KEY_ENTER, KEY_KP_1, KEY_ONE, KEY_B, KEY_ESCAPE}) {
        EXPECT_TRUE(taken_from_page(key, false)) << key;
        EXPECT_FALSE(taken_from_page(key, true)) << key << " with Ctrl, Alt or Meta";
    }
    for (int key : {KEY_NULL, KEY_TAB, KEY_F1, KEY_F5, KEY_F12}) {
        EXPECT_FALSE(taken_from_page(key, false)) << key;
    }
}

}  // namespace
