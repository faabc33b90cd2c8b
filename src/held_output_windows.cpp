// The held output on Windows (see held_output.h). Windows' consoles and pipes have no write
// that takes what fits and returns: a console stopped by a selection, or a pipe whose reader
// sleeps, holds the writer until it reads. So their writes are made by a thread of the
// output's own, one piece at a time: the game hands it the next piece only once the last is
// written, and never waits for it. A piece counts as written once the thread is done with it:
// until then it stays held, so that the limit, a failed write and the end count it as the
// POSIX writes count what the descriptor has not taken. A file on a disk never waits for a
// reader: written as it is.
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
#include <utility>

#include "held_output.h"
#include "held_output_system.h"

struct Output_writer {
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool console = false;
    std::mutex mutex;
    std::condition_variable changed;
    std::string piece;        // being written while busy
    bool busy = false;        // the thread is writing piece
    bool done = false;        // the thread is done with piece, which the game has not been told
    std::size_t written = 0;  // of piece, once done: all of it, or what a failed write took
    int error = 0;            // errno of the thread's failed write, until it is taken
    bool stopping = false;    // the output is closed: the thread ends once idle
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

// Writes all the units (bytes or UTF-16 characters) through write, which takes a start, a
// count and where to say how many it wrote, as WriteFile and WriteConsoleW do; answers
// Windows' error (a write that takes nothing is one). done says how many went out.
template <typename Unit, typename Write>
DWORD write_all(const Unit* units, std::size_t size, std::size_t& done, Write write) {
    done = 0;
    while (done < size) {
        DWORD written = 0;
        if (write(units + done, static_cast<DWORD>(size - done), &written) == FALSE) {
            return GetLastError();
        }
        if (written == 0) {
            return ERROR_WRITE_FAULT;
        }
        done += written;
    }
    return ERROR_SUCCESS;
}

DWORD write_all_bytes(HANDLE handle, const std::string& bytes, std::size_t& done) {
    return write_all(bytes.data(), bytes.size(), done,
                     [handle](const char* start, DWORD count, DWORD* written) {
                         return WriteFile(handle, start, count, written, nullptr);
                     });
}

// The UTF-8 bytes as the console's own UTF-16 characters, all or none (a console's write
// fails only when the console has gone).
DWORD write_all_to_console(HANDLE handle, const std::string& bytes, std::size_t& done) {
    done = 0;
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, text.data(), length);
    std::size_t characters = 0;
    const DWORD error = write_all(text.data(), text.size(), characters,
                                  [handle](const wchar_t* start, DWORD count, DWORD* written) {
                                      return WriteConsoleW(handle, start, count, written, nullptr);
                                  });
    if (error == ERROR_SUCCESS) {
        done = bytes.size();
    }
    return error;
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
        std::size_t written = 0;
        const DWORD error = writer->console
                                ? write_all_to_console(writer->handle, writer->piece, written)
                                : write_all_bytes(writer->handle, writer->piece, written);
        lock.lock();
        writer->busy = false;
        writer->done = true;
        writer->written = written;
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

}  // namespace

// The thread is idle, or has failed (the next write says how).
bool output_has_room(const Held_output& output, int timeout_ms) {
    if (output.route != Output_route::WRITER_THREAD) {
        return true;
    }
    Output_writer& writer = *output.writer;
    std::unique_lock<std::mutex> lock(writer.mutex);
    return writer.changed.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                   [&] { return !writer.busy; });
}

void wait_for_output_written(const Held_output& output, int timeout_ms) {
    output_has_room(output, timeout_ms);
}

// One write of the bytes' start: written where it is a file. Otherwise the thread's last piece,
// once it is done, is what was written; then, or when it failed, the next piece is handed to
// the thread, and nothing was written yet.
long long write_output_now(const Held_output& output, const char* bytes, std::size_t count) {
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
    if (writer.busy) {
        return 0;
    }
    // The bytes begin with the last piece, which is counted as written only now.
    if (writer.done) {
        writer.done = false;
        if (writer.written > 0) {
            return static_cast<long long>(std::exchange(writer.written, 0));
        }
    }
    if (writer.error != 0) {
        errno = std::exchange(writer.error, 0);
        return -1;
    }
    writer.piece.assign(bytes, piece_size(writer, bytes, count));
    writer.busy = true;
    writer.changed.notify_all();
    return 0;
}

void open_output_route(Held_output& output, bool /*reopening*/) {
    const HANDLE handle = handle_of(output.descriptor);
    if (GetFileType(handle) == FILE_TYPE_DISK) {
        output.route = Output_route::PLAIN;
    } else {
        output.route = Output_route::WRITER_THREAD;
        output.writer = start_writer(handle);
    }
}

void follow_output_descriptor(Held_output& output) {
    const HANDLE now = handle_of(output.descriptor);
    const bool moved = output.route == Output_route::WRITER_THREAD
                           ? output.writer->handle != now
                           : GetFileType(now) != FILE_TYPE_DISK;
    if (moved) {
        close_output_route(output);
        open_output_route(output, true);
    }
}

// The thread ends once it is idle: at once, or when its last write returns.
void close_output_route(Held_output& output) {
    if (output.writer != nullptr) {
        const std::lock_guard<std::mutex> lock(output.writer->mutex);
        output.writer->stopping = true;
        output.writer->changed.notify_all();
    }
    output.writer.reset();
    output.route = Output_route::PLAIN;
}
