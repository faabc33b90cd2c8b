// The held output on Windows (see held_output.h). Windows' consoles and pipes have no write
// that takes what fits and returns: a console stopped by a selection, or a pipe whose reader
// sleeps, holds the writer until it reads. So their writes are made by a thread of the
// output's own, one piece at a time: the game hands it the next piece only once the last is
// written, and never waits for it. A file on a disk never waits for a reader: written as it is.
//
// What the game prints is UTF-8 with "\n" line ends. A console is given it as UTF-16, which it
// shows whatever its code page; a pipe or a file gets the bytes themselves.
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "held_output.h"

struct Output_writer {
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool console = false;
    std::mutex mutex;
    std::condition_variable changed;
    std::string piece;      // being written while busy
    bool busy = false;      // the thread is writing piece
    bool stopping = false;  // the output is closed: the thread ends once idle
    int error = 0;          // errno of the thread's failed write, until it is taken
};

namespace {

// What one write is given at most: more than any console or pipe takes at once.
constexpr std::size_t LARGEST_WRITE = std::size_t{64} * 1024;

int errno_of(DWORD error) {
    switch (error) {
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
        case ERROR_PIPE_NOT_CONNECTED:
            return EPIPE;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_INVALID_HANDLE:
            return EBADF;
        case ERROR_ACCESS_DENIED:
            return EACCES;
        default:
            return EIO;
    }
}

// Writes all the bytes, or answers Windows' error.
DWORD write_all_bytes(HANDLE handle, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        const auto count = static_cast<DWORD>(bytes.size() - done);
        if (WriteFile(handle, bytes.data() + done, count, &written, nullptr) == FALSE) {
            return GetLastError();
        }
        done += written;
    }
    return ERROR_SUCCESS;
}

// The UTF-8 bytes as the console's own UTF-16 characters.
DWORD write_all_to_console(HANDLE handle, const std::string& bytes) {
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, text.data(), length);
    std::size_t done = 0;
    while (done < text.size()) {
        DWORD written = 0;
        const auto count = static_cast<DWORD>(text.size() - done);
        if (WriteConsoleW(handle, text.data() + done, count, &written, nullptr) == FALSE) {
            return GetLastError();
        }
        done += written;
    }
    return ERROR_SUCCESS;
}

void write_pieces(const std::shared_ptr<Output_writer>& writer) {
    std::unique_lock<std::mutex> lock(writer->mutex);
    while (true) {
        writer->changed.wait(lock, [&] { return writer->busy || writer->stopping; });
        if (!writer->busy) {
            return;
        }
        // The game leaves the piece alone while the thread is busy with it.
        lock.unlock();
        const DWORD error = writer->console ? write_all_to_console(writer->handle, writer->piece)
                                            : write_all_bytes(writer->handle, writer->piece);
        lock.lock();
        writer->busy = false;
        if (error != ERROR_SUCCESS) {
            writer->error = errno_of(error);
        }
        writer->changed.notify_all();
    }
}

HANDLE handle_of(int descriptor) {
    // The C runtime gives a descriptor's handle as an integer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
}

bool is_console(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != FALSE;
}

// The writing thread holds the shared record too: a thread still held by a write when the
// output is closed ends by itself once it returns, or with the program.
std::shared_ptr<Output_writer> start_writer(HANDLE handle) {
    auto writer = std::make_shared<Output_writer>();
    writer->handle = handle;
    writer->console = is_console(handle);
    std::thread(write_pieces, writer).detach();
    return writer;
}

// Whether the descriptor takes bytes now, waiting up to the time given for it.
bool has_room(const Held_output& output, int timeout_ms = 0) {
    if (output.route != Output_route::WRITER_THREAD) {
        return true;
    }
    Output_writer& writer = *output.writer;
    std::unique_lock<std::mutex> lock(writer.mutex);
    return writer.changed.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                   [&] { return !writer.busy; });
}

// A console is given whole lines, so that no character is cut between two pieces.
std::size_t piece_size(const Output_writer& writer, const char* bytes, std::size_t count) {
    const std::size_t size = std::min(count, LARGEST_WRITE);
    if (!writer.console) {
        return size;
    }
    const std::string_view piece(bytes, size);
    const std::size_t last_newline = piece.rfind('\n');
    return last_newline == std::string_view::npos ? size : last_newline + 1;
}

// One write of the bytes' start: what was taken, 0 when nothing fits now, -1 on a failure
// (errno says which).
long long write_some(const Held_output& output, const char* bytes, std::size_t count) {
    if (output.route != Output_route::WRITER_THREAD) {
        DWORD written = 0;
        const auto size = static_cast<DWORD>(std::min(count, LARGEST_WRITE));
        if (WriteFile(handle_of(output.descriptor), bytes, size, &written, nullptr) == FALSE) {
            errno = errno_of(GetLastError());
            return -1;
        }
        return written;
    }
    Output_writer& writer = *output.writer;
    const std::lock_guard<std::mutex> lock(writer.mutex);
    if (writer.error != 0) {
        errno = writer.error;
        writer.error = 0;
        return -1;
    }
    if (writer.busy) {
        return 0;
    }
    const std::size_t size = piece_size(writer, bytes, count);
    writer.piece.assign(bytes, size);
    writer.busy = true;
    writer.changed.notify_all();
    return static_cast<long long>(size);
}

std::size_t lines_in(const std::string& text, std::size_t from) {
    return static_cast<std::size_t>(
        std::count(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), '\n'));
}

// One line on the notice descriptor, written only as far as it takes it now: a stopped
// console there must not stop the game either.
void tell_dropped_lines(Held_output& output) {
    if (output.dropped_lines == 0) {
        return;
    }
    const std::string notice = "combat-orvendal: standard output was not read in time: " +
                               std::to_string(output.dropped_lines) +
                               " lines of the combat's messages were dropped\n";
    output.dropped_lines = 0;
    Held_output to_notice = held_output_on(output.notice_descriptor, notice.size());
    take_bytes(to_notice, notice.data(), notice.size());
    send_held_output(to_notice);
    close_held_output(to_notice);
}

}  // namespace

Held_output held_output_on(int descriptor, std::size_t limit, bool /*reopening*/) {
    Held_output output;
    output.descriptor = descriptor;
    output.limit = limit;
    const HANDLE handle = handle_of(descriptor);
    if (GetFileType(handle) == FILE_TYPE_DISK) {
        output.route = Output_route::PLAIN;
    } else {
        output.route = Output_route::WRITER_THREAD;
        output.writer = start_writer(handle);
    }
    return output;
}

void close_held_output(Held_output& output) {
    if (output.writer != nullptr) {
        const std::lock_guard<std::mutex> lock(output.writer->mutex);
        output.writer->stopping = true;
        output.writer->changed.notify_all();
    }
    output.writer.reset();
    output.route = Output_route::PLAIN;
}

std::size_t bytes_held(const Held_output& output) {
    return output.held.size() - output.sent;
}

void take_bytes(Held_output& output, const char* bytes, std::size_t count) {
    const char* const end = bytes + count;
    while (bytes != end) {
        const char* const newline = std::find(bytes, end, '\n');
        if (newline == end) {
            output.line.append(bytes, end);
            return;
        }
        output.line.append(bytes, newline + 1);
        if (bytes_held(output) + output.line.size() <= output.limit) {
            output.held += output.line;
        } else {
            ++output.dropped_lines;
        }
        output.line.clear();
        bytes = newline + 1;
    }
}

bool send_held_output(Held_output& output) {
    while (bytes_held(output) > 0 && has_room(output)) {
        const long long written =
            write_some(output, output.held.data() + output.sent, bytes_held(output));
        if (written < 0) {
            output.error = errno;
            output.held.clear();
            output.sent = 0;
            return false;
        }
        if (written == 0) {
            break;
        }
        output.sent += static_cast<std::size_t>(written);
    }
    if (bytes_held(output) == 0) {
        output.held.clear();
        output.sent = 0;
        tell_dropped_lines(output);
    } else if (output.sent > output.held.size() / 2) {
        output.held.erase(0, output.sent);
        output.sent = 0;
    }
    return true;
}

void finish_held_output(Held_output& output, std::chrono::milliseconds longest_wait) {
    output.held += output.line;
    output.line.clear();
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + longest_wait;
    while (send_held_output(output)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The last piece handed to the thread is out once the thread is idle again.
        if (left.count() <= 0 || (bytes_held(output) == 0 && has_room(output, 0))) {
            break;
        }
        has_room(output, static_cast<int>(left.count()) + 1);
    }
    output.dropped_lines += lines_in(output.held, output.sent);
    output.held.clear();
    output.sent = 0;
    tell_dropped_lines(output);
    if (output.route == Output_route::WRITER_THREAD) {
        has_room(output, static_cast<int>(longest_wait.count()));
    }
}

Held_output_buffer::int_type Held_output_buffer::overflow(int_type character) {
    if (traits_type::eq_int_type(character, traits_type::eof())) {
        return traits_type::not_eof(character);
    }
    const char byte = traits_type::to_char_type(character);
    take_bytes(output, &byte, 1);
    return character;
}

std::streamsize Held_output_buffer::xsputn(const char* bytes, std::streamsize count) {
    take_bytes(output, bytes, static_cast<std::size_t>(count));
    return count;
}

int Held_output_buffer::sync() {
    return send_held_output(output) ? 0 : -1;
}
