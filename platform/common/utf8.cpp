#include "utf8.h"

namespace orvendal_draw {

namespace {

// What a byte that does not begin a valid sequence reads as.
constexpr int REPLACEMENT = '?';

bool continuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

struct Sequence_start {
    int length;   // bytes in the sequence, 0 for a byte that cannot start one
    int payload;  // the lead byte's bits of the code point
    int minimum;  // the smallest code point this length may encode
};

Sequence_start read_lead(unsigned char lead) {
    if (lead < 0x80u) {
        return {1, lead, 0};
    }
    if ((lead & 0xE0u) == 0xC0u) {
        return {2, lead & 0x1F, 0x80};
    }
    if ((lead & 0xF0u) == 0xE0u) {
        return {3, lead & 0x0F, 0x800};
    }
    if ((lead & 0xF8u) == 0xF0u) {
        return {4, lead & 0x07, 0x10000};
    }
    return {0, 0, 0};
}

int skip_invalid_byte(std::size_t& index) {
    ++index;
    return REPLACEMENT;
}

}  // namespace

int next_codepoint(const char* text, std::size_t& index) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    Sequence_start start = read_lead(bytes[index]);
    if (start.length == 0) {
        return skip_invalid_byte(index);
    }
    int codepoint = start.payload;
    for (int i = 1; i < start.length; ++i) {
        unsigned char byte = bytes[index + static_cast<std::size_t>(i)];
        if (!continuation(byte)) {  // also stops at the terminating zero
            return skip_invalid_byte(index);
        }
        codepoint = (codepoint << 6) | (byte & 0x3F);
    }
    bool overlong = codepoint < start.minimum;
    bool surrogate = codepoint >= 0xD800 && codepoint <= 0xDFFF;
    if (overlong || surrogate || codepoint > 0x10FFFF) {
        return skip_invalid_byte(index);
    }
    index += static_cast<std::size_t>(start.length);
    return codepoint;
}

}  // namespace orvendal_draw
