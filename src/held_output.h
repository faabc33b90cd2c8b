// The game's lines for a reader that may stop reading for a while: a terminal paused with
// Ctrl+S, a pager left on one page, a pipe whose reader sleeps, a disk that fills. A frame must
// never wait on them, so whole lines are written only as far as the descriptor takes them now,
// and the rest is held, in order, until it takes more.
//
// How a write is kept from waiting, without setting O_NONBLOCK on the descriptor itself (its
// open file description is shared with the shell, which would find it still set after a game
// ended by a signal):
// - a pipe or a terminal's slave side is opened again through /proc/self/fd, which gives the
//   game an open file description of its own on the same pipe or terminal; that one is made
//   non-blocking, and a write there takes what fits and never waits. Nothing else is opened
//   again: a pseudo-terminal's master side opened again is a new pseudo-terminal, read by
//   nobody, though it is the same device file;
// - a socket is written with send(MSG_DONTWAIT), which does not wait for this call alone;
// - a regular file or a block device never waits for a reader: written as it is;
// - anything else (a pseudo-terminal's master side, another device, or a pipe or terminal that
//   cannot be opened again, as on a system without /proc) is written in small pieces, each
//   after poll said there is room. A pipe with room has a free page and takes PIPE_BUF bytes
//   whole. A pseudo-terminal with room has 256 bytes of it at least (Linux counts its buffer in
//   steps of 256), and 128 bytes take at most 256 once newlines become "\r\n"; another terminal
//   driver may report room for fewer, and make such a write wait, which is why terminals are
//   opened again first.
// Every write also waits for poll to report room (a zero timeout), so a full reader costs one
// poll a send.
//
// A write that fails (a full disk, a pipe whose reader left) may have taken the start of a
// line: the rest of that line is kept and written first once the descriptor takes bytes again,
// so the line is completed and never glued to the next; the lines held behind it are dropped
// and counted.
#ifndef ORVENDAL_HELD_OUTPUT_H
#define ORVENDAL_HELD_OUTPUT_H

#include <chrono>
#include <cstddef>
#include <streambuf>
#include <string>
#include <utility>

// What is held at most; past it, whole lines are dropped until the reader takes some.
constexpr std::size_t HELD_OUTPUT_LIMIT = std::size_t{4} * 1024 * 1024;

// How a write to the descriptor is kept from waiting (see above).
enum class Output_route : int { PLAIN, OWN_DESCRIPTION, SOCKET, POLL_GUARDED };

struct Held_output {
    int descriptor = 1;  // standard output's
    Output_route route = Output_route::POLL_GUARDED;
    int own_description = -1;  // with OWN_DESCRIPTION: the non-blocking one of the game's own
    std::size_t piece = 0;     // with POLL_GUARDED: the most one write is given
    std::size_t limit = HELD_OUTPUT_LIMIT;
    // What the notice of dropped lines calls the output and the lines it carries.
    std::string name = "standard output";
    std::string contents = "the combat's messages";
    // Where that notice goes: the held output of another descriptor (standard error's), or,
    // when none is given, this one's own queue.
    Held_output* notices = nullptr;
    std::string line;  // the line being written, not yet ended
    std::string held;  // whole lines waiting for room, from sent on
    std::size_t sent = 0;
    bool mid_line = false;            // the last byte written did not end a line
    bool failing = false;             // the last write failed, and none has taken bytes since
    std::size_t dropped_lines = 0;    // since the last notice
    bool dropped_by_failure = false;  // some of them were lost to a failed write
    int error = 0;                    // errno of the last failed write, until it is taken
};

// The held output of a descriptor. With reopening false, a terminal or a pipe is written
// with the poll-guarded writes alone (for tests of that route).
Held_output held_output_on(int descriptor, std::size_t limit = HELD_OUTPUT_LIMIT,
                           bool reopening = true);

// Closes the game's own description, if any.
void close_held_output(Held_output& output);

// Takes bytes written to the stream: each line, once ended, is held whole, or dropped whole
// when holding it would pass the limit.
void take_bytes(Held_output& output, const char* bytes, std::size_t count);

// Writes as much of what is held as the descriptor takes now, without waiting. When all has
// gone out after lines were dropped, sends one notice saying how many. False when a write
// failed: the lines held behind the one it cut are then dropped, and error says why.
bool send_held_output(Held_output& output);

// At the end: the unended line is held too, then what is held is written as the reader takes
// it, for at most the given time in all. Whatever could not be written is told as dropped.
void finish_held_output(Held_output& output, std::chrono::milliseconds longest_wait);

std::size_t bytes_held(const Held_output& output);

// A stream buffer over a held output: what std::cout writes goes into it, and every flush
// (std::endl) sends what the descriptor takes. A failed write does not fail the stream, whose
// later lines must still be counted when they are dropped: the output's error says it.
struct Held_output_buffer : std::streambuf {
    Held_output output;

    explicit Held_output_buffer(Held_output held) : output(std::move(held)) {}

protected:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int sync() override;
};

#endif  // ORVENDAL_HELD_OUTPUT_H
