// Lines that tell their own order, for the tests of the held output: line N is 100 bytes with
// its newline, so a count of bytes is a count of lines. Also what the held output tells of the
// lines it dropped.
#ifndef ORVENDAL_TESTS_NUMBERED_LINES_H
#define ORVENDAL_TESTS_NUMBERED_LINES_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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

// Whether the text is whole numbered lines, each numbered above the one before: what a reader
// gets of lines of which some were dropped, whole.
inline ::testing::AssertionResult whole_lines_in_order(const std::string& text) {
    if (text.size() % 100 != 0) {
        return ::testing::AssertionFailure() << "a line was cut";
    }
    int last = -1;
    for (std::size_t at = 0; at < text.size(); at += 100) {
        const int number = std::atoi(text.c_str() + at + 5);
        if (text.compare(at, 100, numbered_line(number)) != 0) {
            return ::testing::AssertionFailure() << "the line at byte " << at << " is not whole";
        }
        if (number <= last) {
            return ::testing::AssertionFailure() << "out of order at byte " << at;
        }
        last = number;
    }
    return ::testing::AssertionSuccess();
}

// What the held output tells, once, of the lines it dropped for a reader that did not read.
inline std::string dropped_notice(std::size_t lines) {
    return "combat-orvendal: standard output was not read in time: " + std::to_string(lines) +
           " lines of the combat's messages were dropped\n";
}

}  // namespace test_support

#endif  // ORVENDAL_TESTS_NUMBERED_LINES_H
