// Reading the code points of a UTF-8 text, for measuring and drawing it in every back end.
#ifndef ORVENDAL_UTF8_H
#define ORVENDAL_UTF8_H

#include <cstddef>

namespace orvendal_draw {

// Reads one code point from text at index and moves index past it; an invalid or
// truncated sequence reads as '?' and moves one byte, as raylib does.
int next_codepoint(const char* text, std::size_t& index);

}  // namespace orvendal_draw

#endif  // ORVENDAL_UTF8_H
