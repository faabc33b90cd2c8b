// The real game under Xvfb writing where a line cannot simply be written: the master side of a
// pseudo-terminal (a program that reads the game through a pseudo-terminal it opened), and a
// disk that fills. Every line arrives whole and in order, none glued to another, and what a
// full disk lost is counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "combat_window.h"
#include "full_disk.h"
#include "output_reading.h"

namespace {

using namespace std::chrono_literals;
using namespace window_tests;

// The game's standard output is the master side; the test reads the slave side.
class MasterSideOutput : public CombatWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(open_pseudo_terminal(terminal, true));
        game_command = {"sh", "-c", "exec \"$0\" >&" + std::to_string(terminal.master),
                        game_executable()};
        CombatWindow::SetUp();
    }

    ~MasterSideOutput() override { close_pseudo_terminal(terminal); }

    Pseudo_terminal terminal;
};

TEST_F(MasterSideOutput, TheSpellBookArrivesOnTheSlaveSide) {
    enter_combat();
    type({"b"});
    EXPECT_EQ(read_as_much_as(terminal.slave, SPELL_BOOK), SPELL_BOOK);
    ASSERT_TRUE(accepts_close_requests(xvfb.name(), window.id));
    ASSERT_TRUE(send_close_request(xvfb.name(), window.id));
    expect_ended_with_success();
}

// The game's standard output is a file on a disk with 4,096 bytes free (full_disk.h).
class FullDiskOutput : public CombatWindow {
protected:
    void SetUp() override {
        const std::string why_not = test_support::mount_full_disk(disk);
        if (!why_not.empty()) {
            GTEST_SKIP() << why_not;
        }
        ASSERT_TRUE(test_support::free_bytes(disk, 4096));
        output = disk.root + "/output";
        game_command = {"sh", "-c", "exec \"$0\" >\"$1\"", game_executable(), output};
        CombatWindow::SetUp();
    }

    void TearDown() override {
        CombatWindow::TearDown();
        test_support::unmount_full_disk(disk);
    }

    std::string written() const { return read_file(output); }

    // B, then a click on Play: in a combat the click does nothing; when the mage died, it
    // starts the next combat, whose first turn is the next B's.
    void print_spell_book() const {
        type({"b"});
        click(PLAY);
    }

    test_support::Full_disk disk;
    std::string output;
};

// Whether every line of the text is whole and one the game prints: a line cut and glued to
// the next ("Mana cFire Ball") is none.
bool every_line_is_whole(const std::string& text) {
    std::vector<std::string> book_lines = lines_of(SPELL_BOOK);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (std::find(book_lines.begin(), book_lines.end(), line) == book_lines.end() &&
            !is_a_line_between_books(line)) {
            ADD_FAILURE() << "not a whole line of the game's: \"" << line << "\"";
            return false;
        }
    }
    return text.empty() || text.back() == '\n';
}

TEST_F(FullDiskOutput, LinesStayWholeAndTheLostAreCounted) {
    enter_combat();
    for (int book = 0; book < 60 && written().size() < 4096; ++book) {
        print_spell_book();
    }
    ASSERT_EQ(written().size(), 4096u) << "the disk did not fill";
    // Lost while the disk is full.
    print_spell_book();

    ASSERT_TRUE(test_support::free_bytes(disk, 8192));
    for (int book = 0; book < 60 && written().find(SPELL_BOOK, 4096) == std::string::npos; ++book) {
        print_spell_book();
    }
    ASSERT_NE(written().find(SPELL_BOOK, 4096), std::string::npos)
        << "no whole spell book once space was freed";
    ASSERT_TRUE(leave_by_escapes()) << "the combat did not end";
    click(QUIT);
    ASSERT_TRUE(wait_for_end(game, 5s)) << "the game is still running after Quit";
    EXPECT_EQ(game.exit_status.value_or(-1), 0);

    EXPECT_TRUE(every_line_is_whole(written()));
    const int lost = lines_told_lost_to_a_full_disk(read_file(stderr_path));
    // At least the book printed while the disk was full.
    EXPECT_GE(lost, 44);
}

}  // namespace
