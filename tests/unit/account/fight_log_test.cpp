// The log between std::cout and its buffer: every byte goes on unchanged, every whole line is
// kept for the window but the spell book's cards, beside the window's own lines, a failed write
// is still std::cout's failure, and the switch starts on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <iostream>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

#include "capture.h"
#include "characters.h"
#include "fight_log.h"
#include "spells.h"

namespace {

using test_support::Cout_capture;

std::vector<std::string> kept_lines() {
    std::vector<std::string> texts;
    for (const Fight_line& line : fight_lines()) {
        texts.push_back(line.text);
    }
    return texts;
}

class FightLog : public ::testing::Test {
protected:
    void SetUp() override { start_fight_log(); }
    void TearDown() override { stop_fight_log(); }

    Cout_capture out;  // made before SetUp: the log stands in front of it
};

TEST_F(FightLog, HandsEveryByteOnAtOnceAndKeepsEachWholeLine) {
    std::cout << "Emplialin's turn" << std::endl;
    std::cout << "Odric le dieu casts " << 10 << '/' << "Fire Ball" << std::endl;
    std::cout << "Combinaison : ↑ → ↑ ";
    EXPECT_EQ(kept_lines(),
              (std::vector<std::string>{"Emplialin's turn", "Odric le dieu casts 10/Fire Ball"}))
        << "a line is kept once it is whole";
    // Written through at once, not when the line ends: what the game wrote is on its way.
    EXPECT_EQ(out.text(),
              "Emplialin's turn\nOdric le dieu casts 10/Fire Ball\nCombinaison : ↑ → ↑ ");
    std::cout << std::endl << std::endl;
    EXPECT_EQ(kept_lines().size(), 4u);
    EXPECT_EQ(kept_lines()[2], "Combinaison : ↑ → ↑ ");
    EXPECT_EQ(kept_lines()[3], "");
    // Each std::endl still reaches the buffer behind as a flush.
    EXPECT_TRUE(test_support::unflushed_line_ends(out).empty());
}

TEST_F(FightLog, KeepsTheLastLinesOnly) {
    for (int i = 0; i < 1000; ++i) {
        std::cout << "line " << i << std::endl;
    }
    ASSERT_FALSE(fight_lines().empty());
    EXPECT_LT(fight_lines().size(), 1000u);
    EXPECT_EQ(fight_lines().back().text, "line 999");
    EXPECT_EQ(fight_lines().front().text, "line " + std::to_string(1000 - fight_lines().size()));
}

// Whoever lays the lines out again when they change sees each change, a new run's fresh start
// among them.
TEST_F(FightLog, EveryChangeOfTheLinesIsCounted) {
    std::size_t before = fight_lines_changes();
    for (int i = 0; i < 3; ++i) {
        std::cout << "line" << std::endl;
        EXPECT_GT(fight_lines_changes(), before);
        before = fight_lines_changes();
    }
    start_fight_log();
    EXPECT_GT(fight_lines_changes(), before);
    EXPECT_TRUE(fight_lines().empty());
}

// The book goes to standard output card by card, unchanged, and to the window as a table
// that lasts until the player's next key: its lines stay out of the log.
TEST_F(FightLog, TheSpellBookIsPrintedWholeButKeptOutOfTheLog) {
    std::cout << "Odric le dieu casts Fire Ball" << std::endl;
    const std::string before = out.text();
    EXPECT_FALSE(spell_book_shown());

    spell_book_printing(true);
    print_spell_book(test_support::catalogue());
    spell_book_printing(false);
    std::cout << "Emplialin's turn" << std::endl;

    Cout_capture alone;
    print_spell_book(test_support::catalogue());
    const std::string cards = alone.text();
    EXPECT_EQ(out.text(), before + cards + "Emplialin's turn\n");
    EXPECT_EQ(kept_lines(),
              (std::vector<std::string>{"Odric le dieu casts Fire Ball", "Emplialin's turn"}));
    EXPECT_TRUE(spell_book_shown()) << "shown until the player's next key";
    hide_spell_book();
    EXPECT_FALSE(spell_book_shown());
}

// The window's own lines join the log in the order things happen, and never reach standard
// output; the lines printed while a target is chosen are kept as its echoes.
TEST_F(FightLog, KeepsEachLineWithWhereItComesFrom) {
    tell_in_the_window("Combat 1", Line_kind::HEADING);
    std::cout << "Odric le dieu casts Fire Ball" << std::endl;
    tell_in_the_window("Emplialin loses 10 shield", Line_kind::TOLD);
    target_choice_echoing(true);
    std::cout << "Selecting target ennemi" << std::endl << "NUMPAD1" << std::endl;
    target_choice_echoing(false);
    std::cout << "Odric le dieu casts Lightning" << std::endl;

    EXPECT_EQ(out.text(),
              "Odric le dieu casts Fire Ball\nSelecting target ennemi\nNUMPAD1\n"
              "Odric le dieu casts Lightning\n");
    const std::vector<Line_kind> kinds = {Line_kind::HEADING,     Line_kind::PRINTED,
                                          Line_kind::TOLD,        Line_kind::TARGET_ECHO,
                                          Line_kind::TARGET_ECHO, Line_kind::PRINTED};
    ASSERT_EQ(fight_lines().size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(fight_lines()[i].kind, kinds[i]) << fight_lines()[i].text;
    }
    EXPECT_EQ(kept_lines()[2], "Emplialin loses 10 shield");
    start_fight_log();
    std::cout << "NUMPAD1" << std::endl;
    EXPECT_EQ(fight_lines().back().kind, Line_kind::PRINTED) << "a new run echoes nothing";
}

// A buffer that fails as a full disk does: at once, or, behind a buffered stream, only when
// flushed.
struct Refusing_buffer : std::streambuf {
    bool writes_fail = true;

protected:
    int_type overflow(int_type c) override { return writes_fail ? traits_type::eof() : c; }
    std::streamsize xsputn(const char*, std::streamsize count) override {
        return writes_fail ? 0 : count;
    }
    int sync() override { return -1; }
};

TEST(FightLogOverAFailingOutput, TheFailureIsStillStandardOutputs) {
    for (bool writes_fail : {true, false}) {
        SCOPED_TRACE(writes_fail ? "writes fail" : "flushes fail");
        Refusing_buffer refusing;
        refusing.writes_fail = writes_fail;
        const test_support::Cout_redirect redirect(&refusing);
        start_fight_log();
        std::cout << "You won" << std::endl;
        const bool failed = std::cout.fail();
        std::cout.clear();
        stop_fight_log();
        EXPECT_TRUE(failed) << "watch_standard_output would not see the failed write";
        EXPECT_EQ(std::cout.rdbuf(), &refusing);
        if (!writes_fail) {
            // The line reached the stream whole: the window has it.
            EXPECT_EQ(kept_lines(), std::vector<std::string>{"You won"});
        }
    }
}

TEST(FightLogInFront, StandsOnceAndLeavesTheBufferItFound) {
    Cout_capture out;
    start_fight_log();
    start_fight_log();  // a second run of the game in the same process
    std::cout << "Escape succesfully" << std::endl;
    stop_fight_log();
    EXPECT_EQ(out.text(), "Escape succesfully\n") << "the log stood twice in front of std::cout";
    EXPECT_EQ(std::cout.rdbuf(), &out.buffer);
    std::cout << "after" << std::endl;
    EXPECT_EQ(fight_lines().back().text, "Escape succesfully") << "a stopped log keeps nothing new";
    // A log no longer in front of std::cout leaves whatever stands there alone.
    start_fight_log();
    Cout_capture later;
    stop_fight_log();
    EXPECT_EQ(std::cout.rdbuf(), &later.buffer);
}

// Standard output made a pseudo-terminal, or a pipe, while the test looks; then put back.
struct Standard_output_on {
    explicit Standard_output_on(int descriptor) : saved(dup(STDOUT_FILENO)) {
        std::cout.flush();
        dup2(descriptor, STDOUT_FILENO);
    }
    ~Standard_output_on() {
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }
    Standard_output_on(const Standard_output_on&) = delete;
    Standard_output_on& operator=(const Standard_output_on&) = delete;

private:
    int saved;
};

// On at the start of a run whatever standard output is, a terminal too; a test's choice
// instead when it made one.
TEST(FightLogSwitch, StartsOnEvenOnATerminalUnlessATestChose) {
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const int terminal_side = open(ptsname(terminal), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal_side, 0);
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);

    struct Case {
        const char* what;
        int descriptor;
        std::optional<bool> chosen;
        bool on;
    };
    const Case cases[] = {{"a terminal", terminal_side, std::nullopt, true},
                          {"a pipe", pipe_ends[1], std::nullopt, true},
                          {"a terminal, off by choice", terminal_side, false, false},
                          {"a pipe, on by choice", pipe_ends[1], true, true}};
    for (const Case& c : cases) {
        choose_switch_at_start(c.chosen);
        {
            const Standard_output_on output(c.descriptor);
            set_window_tells_the_fight(!c.on);
            start_fight_log();
            stop_fight_log();
        }
        EXPECT_EQ(window_tells_the_fight(), c.on) << c.what;
    }
    choose_switch_at_start(std::nullopt);
    set_window_tells_the_fight(false);
    for (int descriptor : {terminal, terminal_side, pipe_ends[0], pipe_ends[1]}) {
        close(descriptor);
    }
}

}  // namespace
