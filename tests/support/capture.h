// Standard output of the game, caught for byte-exact comparison.
//
// The game ends every line with std::endl, so that a message is on the terminal at once even
// while the combat waits for a key. The capture therefore also notes where the stream was
// flushed: a line ended by a bare '\n' shows up as a newline without a flush after it.
#ifndef ORVENDAL_TESTS_CAPTURE_H
#define ORVENDAL_TESTS_CAPTURE_H

#include <cstddef>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace test_support {

// A string buffer that remembers the length of the text at every flush.
struct Flush_noting_buffer : std::stringbuf {
    std::vector<std::size_t> flushed_at;

protected:
    int sync() override {
        flushed_at.push_back(str().size());
        return std::stringbuf::sync();
    }
};

// Sends std::cout into the buffer while it lives, then gives std::cout its own back: the way
// tests, the soak run and the benchmarks take the game's standard output.
struct Cout_redirect {
    explicit Cout_redirect(std::streambuf* buffer) : previous(std::cout.rdbuf(buffer)) {}
    ~Cout_redirect() { std::cout.rdbuf(previous); }
    Cout_redirect(const Cout_redirect&) = delete;
    Cout_redirect& operator=(const Cout_redirect&) = delete;

private:
    std::streambuf* previous;
};

// Catches std::cout, with its flushes, while it lives.
struct Cout_capture {
    Flush_noting_buffer buffer;
    Cout_redirect redirect{&buffer};

    std::string text() const { return buffer.str(); }
};

// Positions just after each newline of the text that were not followed by a flush.
inline std::vector<std::size_t> unflushed_line_ends(const Cout_capture& capture) {
    const std::string text = capture.text();
    std::vector<std::size_t> missing;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') {
            continue;
        }
        bool flushed = false;
        for (std::size_t at : capture.buffer.flushed_at) {
            flushed = flushed || at == i + 1;
        }
        if (!flushed) {
            missing.push_back(i + 1);
        }
    }
    return missing;
}

// The text split into lines, each without its newline; a last piece without one is kept.
inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace test_support

#endif  // ORVENDAL_TESTS_CAPTURE_H
