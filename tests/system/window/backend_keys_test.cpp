// Our SDL2 back end's key table: the letter keys by what they type on the player's layout, the
// other keys by place, on layouts written out here as SDL's keymap would give them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "offscreen_window.h"
#include "raylib.h"
#include "sdl_keys.h"

namespace {

using orvendal_sdl::Key_table;
using orvendal_sdl::Keymap;

// The three rows of letters of a main block, left to right, as a US keyboard has them.
const std::vector<SDL_Scancode> top_row = {
    SDL_SCANCODE_Q, SDL_SCANCODE_W, SDL_SCANCODE_E,           SDL_SCANCODE_R,
    SDL_SCANCODE_T, SDL_SCANCODE_Y, SDL_SCANCODE_U,           SDL_SCANCODE_I,
    SDL_SCANCODE_O, SDL_SCANCODE_P, SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_RIGHTBRACKET};
const std::vector<SDL_Scancode> home_row = {
    SDL_SCANCODE_A, SDL_SCANCODE_S,         SDL_SCANCODE_D,          SDL_SCANCODE_F,
    SDL_SCANCODE_G, SDL_SCANCODE_H,         SDL_SCANCODE_J,          SDL_SCANCODE_K,
    SDL_SCANCODE_L, SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_APOSTROPHE, SDL_SCANCODE_BACKSLASH};
// The key left of Z on a European keyboard comes first.
const std::vector<SDL_Scancode> bottom_row = {SDL_SCANCODE_NONUSBACKSLASH,
                                              SDL_SCANCODE_Z,
                                              SDL_SCANCODE_X,
                                              SDL_SCANCODE_C,
                                              SDL_SCANCODE_V,
                                              SDL_SCANCODE_B,
                                              SDL_SCANCODE_N,
                                              SDL_SCANCODE_M,
                                              SDL_SCANCODE_COMMA,
                                              SDL_SCANCODE_PERIOD,
                                              SDL_SCANCODE_SLASH};

struct Layout {
    const char* name;
    std::u32string top;  // what each key of the row types, without Shift
    std::u32string home;
    std::u32string bottom;
    std::map<int, int> expected;  // raylib key of some scancodes
};

// gtest looks for a PrintTo beside the type to name it in test names and failures.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layout.name;
}

void type_row(Keymap& keymap, const std::vector<SDL_Scancode>& row, const std::u32string& typed) {
    for (std::size_t i = 0; i < row.size() && i < typed.size(); ++i) {
        keymap[row[i]] = static_cast<SDL_Keycode>(typed[i]);
    }
}

// SDL's default keymap (US), its three rows of letters replaced by the layout's.
Keymap keymap_of(const Layout& layout) {
    Keymap keymap = orvendal_sdl::current_keymap();
    type_row(keymap, top_row, layout.top);
    type_row(keymap, home_row, layout.home);
    type_row(keymap, bottom_row, layout.bottom);
    return keymap;
}

class OffscreenKeys : public ::testing::Test {
protected:
    // SDL's default keymap is only there once its video has started.
    void SetUp() override { window_tests::open_offscreen_window(); }
    void TearDown() override { CloseWindow(); }
};

// On SDL's own keymap (US, as on the dummy driver) every key is the key at its place.
TEST_F(OffscreenKeys, SdlsOwnKeymapGivesEveryKeyByPlace) {
    const Key_table table = orvendal_sdl::key_table(orvendal_sdl::current_keymap());
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        EXPECT_EQ(table[static_cast<std::size_t>(scancode)],
                  orvendal_sdl::raylib_key_from_scancode(scancode))
            << SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    }
}

class KeyTable : public OffscreenKeys, public ::testing::WithParamInterface<Layout> {};

// Each letter and every other key the game or raylib names comes from one key at most, each
// letter from exactly one; the scancodes given are as the layout wants them.
TEST_P(KeyTable, EachLetterIsTheKeyThatTypesIt) {
    const Layout& layout = GetParam();
    const Key_table table = orvendal_sdl::key_table(keymap_of(layout));
    std::map<int, int> keys_giving;
    for (int code : table) {
        keys_giving[code] += code != KEY_NULL ? 1 : 0;
    }
    for (int letter = KEY_A; letter <= KEY_Z; ++letter) {
        EXPECT_EQ(keys_giving[letter], 1) << "keys giving " << static_cast<char>(letter);
    }
    for (const auto& [code, keys] : keys_giving) {
        EXPECT_LE(keys, 1) << "keys giving raylib's " << code;
    }
    for (const auto& [scancode, key] : layout.expected) {
        EXPECT_EQ(table[static_cast<std::size_t>(scancode)], key)
            << SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    }
}

// The keys that stay by place whatever the layout: the number row, the arrows, Enter and the
// keypad.
const std::map<int, int> by_place = {{SDL_SCANCODE_1, KEY_ONE},
                                     {SDL_SCANCODE_4, KEY_FOUR},
                                     {SDL_SCANCODE_UP, KEY_UP},
                                     {SDL_SCANCODE_LEFT, KEY_LEFT},
                                     {SDL_SCANCODE_RETURN, KEY_ENTER},
                                     {SDL_SCANCODE_KP_1, KEY_KP_1},
                                     {SDL_SCANCODE_KP_ENTER, KEY_KP_ENTER},
                                     {SDL_SCANCODE_ESCAPE, KEY_ESCAPE}};

std::map<int, int> with_by_place(std::map<int, int> letters) {
    letters.insert(by_place.begin(), by_place.end());
    return letters;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, KeyTable,
    ::testing::Values(
        Layout{"Us", U"qwertyuiop[]", U"asdfghjkl;'\\", U"<zxcvbnm,./",
               with_by_place({{SDL_SCANCODE_B, KEY_B},
                              {SDL_SCANCODE_C, KEY_C},
                              {SDL_SCANCODE_SLASH, KEY_SLASH}})},
        // The key labelled C is where a US keyboard has I; the key there, J; the one that
        // types ' (at Q) has a letter typed elsewhere, so no code; Z lies on the slash's key.
        Layout{"Dvorak", U"',.pyfgcrl/=", U"aoeuidhtns-\\", U"<;qjkxbmwvz",
               with_by_place({{SDL_SCANCODE_I, KEY_C},
                              {SDL_SCANCODE_N, KEY_B},
                              {SDL_SCANCODE_G, KEY_I},
                              {SDL_SCANCODE_D, KEY_E},
                              {SDL_SCANCODE_C, KEY_J},
                              {SDL_SCANCODE_Q, KEY_NULL},
                              {SDL_SCANCODE_SLASH, KEY_Z},
                              {SDL_SCANCODE_LEFTBRACKET, KEY_LEFT_BRACKET}})},
        Layout{"Bepo", U"bépoè^vdljzw", U"auie,ctsrnmç", U"êàyx.k'qghf",
               with_by_place({{SDL_SCANCODE_Q, KEY_B},
                              {SDL_SCANCODE_H, KEY_C},
                              {SDL_SCANCODE_D, KEY_I},
                              {SDL_SCANCODE_F, KEY_E},
                              {SDL_SCANCODE_RIGHTBRACKET, KEY_W},
                              {SDL_SCANCODE_W, KEY_NULL}})},
        Layout{"Azerty", U"azertyuiop^$", U"qsdfghjklmù*", U"<wxcvbn,;:!",
               with_by_place({{SDL_SCANCODE_Q, KEY_A},
                              {SDL_SCANCODE_SEMICOLON, KEY_M},
                              {SDL_SCANCODE_M, KEY_NULL}})},
        // No key types a Latin letter: every letter is the key at its US place.
        Layout{"Russian", U"йцукенгшщзхъ", U"фывапролджэ\\", U"<ячсмитьбю.",
               with_by_place({{SDL_SCANCODE_B, KEY_B},
                              {SDL_SCANCODE_C, KEY_C},
                              {SDL_SCANCODE_I, KEY_I},
                              {SDL_SCANCODE_E, KEY_E}})}),
    [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

}  // namespace
