// A command line as main receives it, for tests that read one or hand one to main.
#ifndef ORVENDAL_TESTS_ARGUMENTS_H
#define ORVENDAL_TESTS_ARGUMENTS_H

#include <string>
#include <utility>
#include <vector>

namespace test_support {

// The words given, after the program's name; argv ends with a null pointer.
struct Arguments {
    std::vector<std::string> words;
    std::vector<char*> argv;

    explicit Arguments(std::vector<std::string> given) : words(std::move(given)) {
        words.insert(words.begin(), "combat-orvendal");
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(words.size()); }
};

}  // namespace test_support

#endif  // ORVENDAL_TESTS_ARGUMENTS_H
