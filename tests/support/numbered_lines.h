// Lines that tell their own order, for the tests of the held output: line N is 100 bytes with
// its newline, so a count of bytes is a count of lines.
#ifndef ORVENDAL_TESTS_NUMBERED_LINES_H
#define ORVENDAL_TESTS_NUMBERED_LINES_H

#include <cstdio>
#include <ostream>
#include <string>

namespace test_support {

// Line number `number`, 100 bytes with its newline.
inline std::string numbered_line(int number) {
    char start[16] = {};
    std::snprintf(start, sizeof start, "line %05d ", number);
    return start + std::string(100 - 11 - 1, 'x') + "\n";
}

inline std::string numbered_lines(int first, int count) {
    std::string text;
    for (int number = first; number < first + count; ++number) {
        text += numbered_line(number);
    }
    return text;
}

// Writes the lines as the game does, each ended by std::endl.
inline void write_lines(std::ostream& stream, int first, int count) {
    for (int number = first; number < first + count; ++number) {
        std::string line = numbered_line(number);
        line.pop_back();
        stream << line << std::endl;
    }
}

}  // namespace test_support

#endif  // ORVENDAL_TESTS_NUMBERED_LINES_H
