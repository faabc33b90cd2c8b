// --help and --version through the real main on the test double: each is answered on standard
// output with status 0 and no window; any other argument leaves the game to start as usual.
#include <gtest/gtest.h>

#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "arguments.h"
#include "capture.h"
#include "fresh_double.h"
#include "main_session.h"
#include "raylib_double.h"

#ifndef ORVENDAL_EXPECTED_VERSION
#error "ORVENDAL_EXPECTED_VERSION must be the project's version"
#endif

// A program can have only one function named main, so the tests reach the game's own under this
// name, here in the form that takes an argument list.
int orvendal_main(int argc, char* argv[]);

namespace {

using test_support::Arguments;

class CommandLine : public test_double::FreshDouble {};

// The status starts at -1, a value none of these tests expects, so one left unset cannot pass for
// 0 or 1.
struct Answered {
    int status = -1;
    std::string output;
};

// The arguments are a local that outlives the call, because main reads the argv array held inside
// them. The capture starts before main and is read while still in place, so the text is what main
// wrote to std::cout.
Answered run_main_with(const std::vector<std::string>& words) {
    Arguments arguments(words);
    const test_support::Cout_capture out;
    Answered answered;
    answered.status = orvendal_main(arguments.argc(), arguments.argv.data());
    answered.output = out.text();
    return answered;
}

TEST_F(CommandLine, HelpTellsTheGameItsKeysAndWhereMessagesGoWithoutAWindow) {
    const Answered help = run_main_with({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_FALSE(test_double::window_open());
    // Both checks are needed: a window opened and closed again would also leave window_open false.
    EXPECT_FALSE(test_double::window_was_closed());
    EXPECT_EQ(test_double::frames_drawn(), 0U);

    const std::vector<std::string> lines = test_support::lines_of(help.output);
    // Stops the test here when nothing was printed, since front() and back() below need a
    // non-empty text.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Usage: combat-orvendal [--help | --version]");
    for (const char* part : {"turn-based fantasy combat game",
                             "Odric le dieu",
                             "a window of 1200 by 600 pixels",
                             "Play",
                             "Options",
                             "Quit",
                             "Escape",
                             "each one spends the turn",
                             "type its combination",
                             "Finish Tailwind CSS or Rolling Rock with Enter",
                             "Keypad 1",
                             "number row",
                             "close button",
                             "printed on standard output",
                             "window tells the fight too",
                             "from a terminal",
                             "Messages in the window",
                             "Enemy turns",
                             "  --help",
                             "  --version",
                             "Any other argument is ignored."}) {
        EXPECT_NE(help.output.find(part), std::string::npos) << part;
    }
    // Every key, with what it does, is the subject of tests/unit/options/key_labels_test.cpp.
    // A terminal of 80 columns shows it without wrapping.
    for (const std::string& line : lines) {
        // size() counts bytes, so a character outside ASCII weighs more than one column. A line of
        // exactly 80 passes, 81 fails.
        EXPECT_LE(line.size(), 80U) << line;
    }
    EXPECT_EQ(help.output.back(), '\n');
}

TEST_F(CommandLine, VersionIsTheProjectsWithItsLicenceWithoutAWindow) {
    const Answered version = run_main_with({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_FALSE(test_double::window_open());
    EXPECT_EQ(test_double::frames_drawn(), 0U);
    const std::vector<std::string> lines = test_support::lines_of(version.output);
    ASSERT_GE(lines.size(), 2U);
    // The two literals are joined at compile time, so the macro has to expand to a quoted string.
    EXPECT_EQ(lines[0], "combat-orvendal " ORVENDAL_EXPECTED_VERSION);
    EXPECT_EQ(lines[1], "Copyright the Combat Orvendal developers.");
    EXPECT_NE(version.output.find("MIT"), std::string::npos);
    // The font it names is the one the build's back end draws with.
    EXPECT_EQ(version.output.find("DejaVu Sans") != std::string::npos, ORVENDAL_EXPECTED_DEJAVU)
        << version.output;
    // The opposite of the check above: a build expected to use DejaVu Sans must not name the
    // default font, and any other build must name it.
    EXPECT_EQ(version.output.find("raylib's default font") != std::string::npos,
              !ORVENDAL_EXPECTED_DEJAVU)
        << version.output;
}

TEST_F(CommandLine, OtherArgumentsLeaveTheGameToStart) {
    // The click is set before main starts, so that the menu finds an input that ends the game.
    test_double::play("click Quit");
    const Answered game = run_main_with({"--fullscreen", "-h"});
    EXPECT_EQ(game.status, 0);
    EXPECT_TRUE(test_double::window_was_closed());
    EXPECT_GE(test_double::frames_drawn(), 1U);
    // An empty output also shows that -h is no short form of --help.
    EXPECT_EQ(game.output, "");
}

// Standard output that takes nothing, like a full disk.
struct Refusing_buffer : std::streambuf {
protected:
    int_type overflow(int_type /*character*/) override { return traits_type::eof(); }
    // Zero characters taken is fewer than asked for, which makes the stream writing them record a
    // failure.
    std::streamsize xsputn(const char* /*text*/, std::streamsize /*count*/) override { return 0; }
};

TEST_F(CommandLine, AnAnswerThatCannotBeWrittenEndsWithStatusOne) {
    for (const char* option : {"--help", "--version"}) {
        Refusing_buffer refusing;
        // Keeps the real buffer to put it back before the refusing one goes out of scope at the
        // end of the pass; otherwise std::cout would point to a destroyed object.
        std::streambuf* const previous = std::cout.rdbuf(&refusing);
        Arguments arguments({option});
        ::testing::internal::CaptureStderr();
        const int status = orvendal_main(arguments.argc(), arguments.argv.data());
        const std::string errors = ::testing::internal::GetCapturedStderr();
        std::cout.rdbuf(previous);
        std::cout.clear();
        EXPECT_EQ(status, 1) << option;
        // The whole text is compared, so the message must come once and alone.
        EXPECT_EQ(errors, "combat-orvendal: cannot write to standard output\n") << option;
        EXPECT_FALSE(test_double::window_open());
    }
}

}  // namespace
