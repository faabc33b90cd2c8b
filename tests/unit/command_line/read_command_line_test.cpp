// Reading the command line: which of --help and --version, if any, the player asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arguments.h"
#include "command_line.h"

namespace {

using test_support::Arguments;

// An option counts only as a whole word in its exact case: "--Help", "--versions" and "-h" leave
// the request at PLAY, as no words at all do.
TEST(ReadCommandLine, TheFirstHelpOrVersionDecidesAndEverythingElseIsIgnored) {
    struct Case {
        std::vector<std::string> words;
        Command_line_request request;
    };
    // Both orders of the pair are needed, since a fixed priority would pass one of them; "extra"
    // before "--version" shows that an unknown word does not end the search.
    const std::vector<Case> cases = {
        {{}, Command_line_request::PLAY},
        {{"--help"}, Command_line_request::HELP},
        {{"--version"}, Command_line_request::VERSION},
        {{"--fullscreen", "-v", "help", "-h", "--Help", "--versions"}, Command_line_request::PLAY},
        {{"extra", "--version"}, Command_line_request::VERSION},
        {{"--version", "--help"}, Command_line_request::VERSION},
        {{"--help", "--version"}, Command_line_request::HELP},
    };
    for (const Case& c : cases) {
        // Built anew for each row, so the count and the pointers come from the same words.
        Arguments arguments(c.words);
        EXPECT_EQ(read_command_line(arguments.argc(), arguments.argv.data()), c.request)
            << ::testing::PrintToString(c.words);
    }
}

}  // namespace
