// Reading UTF-8 code points as our back ends measure and draw texts: every text read
// whole, code point by code point, against the code points it holds.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "utf8.h"

namespace {

// The code points of a text, read with next_codepoint until its terminating zero; each read
// must move on by at least one byte.
std::vector<int> codepoints_of(const std::string& text) {
    std::vector<int> codepoints;
    std::size_t index = 0;
    while (index < text.size()) {
        const std::size_t before = index;
        codepoints.push_back(orvendal_draw::next_codepoint(text.c_str(), index));
        if (index <= before || index > text.size()) {
            ADD_FAILURE() << "index went from " << before << " to " << index;
            break;
        }
    }
    return codepoints;
}

struct Utf8_case {
    const char* name;
    std::string text;
    std::vector<int> codepoints;
};

TEST(Utf8, TextsReadAsTheirCodePoints) {
    const Utf8_case cases[] = {
        {"ASCII", "Play 10/50", {'P', 'l', 'a', 'y', ' ', '1', '0', '/', '5', '0'}},
        {"two bytes", "\xC3\xA9", {0xE9}},
        {"smallest two-byte", "\xC2\x80", {0x80}},
        {"three bytes", "\xE2\x82\xAC", {0x20AC}},
        {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
        {"largest code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"an enemy's name", "Coindithaï", {'C', 'o', 'i', 'n', 'd', 'i', 't', 'h', 'a', 0xEF}},
        {"the arrows", "↑→↓←", {0x2191, 0x2192, 0x2193, 0x2190}},
        // An invalid or truncated sequence reads as '?' and moves on by one byte, so the
        // bytes after a bad lead byte are read again on their own.
        {"truncated at the end", "a\xE2\x86", {'a', '?', '?'}},
        {"truncated before ASCII",
         "\xE2\x86"
         "b",
         {'?', '?', 'b'}},
        {"four bytes cut short", "\xF0\x9F\x98", {'?', '?', '?'}},
        {"lone continuation byte", "\x80z", {'?', 'z'}},
        {"byte that starts nothing", "\xFF\xFE", {'?', '?'}},
        {"overlong slash", "\xC0\xAF", {'?', '?'}},
        {"overlong three bytes", "\xE0\x80\xAF", {'?', '?', '?'}},
        {"surrogate", "\xED\xA0\x80", {'?', '?', '?'}},
        {"above the largest", "\xF4\x90\x80\x80", {'?', '?', '?', '?'}},
    };
    for (const Utf8_case& c : cases) {
        EXPECT_EQ(codepoints_of(c.text), c.codepoints) << c.name;
    }
}

}  // namespace
