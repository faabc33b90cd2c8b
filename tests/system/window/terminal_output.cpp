/*
 * Sets up a pseudo-terminal and runs a thread that drains its master side into a file.
 * open_terminal_output opens the pair, then the file, then starts the thread, which takes over the
 * file's descriptor and closes it when it ends. close_terminal_output raises the stopping flag,
 * joins the thread and only then closes the terminal, because the thread uses the master side
 * until it returns.
 */
#include "terminal_output.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <functional>

namespace window_tests {

namespace {

// Copies from the terminal to the file until asked to stop and nothing more is to be read.
void copy_until_stopped(Terminal_output& output, int file) {
    char buffer[4096];
    for (;;) {
        pollfd readable{output.terminal.master, POLLIN, 0};
        // The 20 ms limit lets the loop look at stopping even while the terminal is silent.
        const int ready = poll(&readable, 1, 20);
        if (ready > 0) {
            const ssize_t count = read(output.terminal.master, buffer, sizeof buffer);
            if (count > 0 && write(file, buffer, static_cast<std::size_t>(count)) == count) {
                continue;
            }
        }
        // Reached when nothing was ready or a copy did not go through whole, so output already
        // waiting when stopping is set is still copied first.
        if (output.stopping) {
            break;
        }
    }
    close(file);
}

}  // namespace

bool open_pseudo_terminal(Pseudo_terminal& terminal, bool raw) {
    terminal.master = posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal.master < 0 || grantpt(terminal.master) != 0 || unlockpt(terminal.master) != 0) {
        return false;
    }
    terminal.slave_path = ptsname(terminal.master);
    terminal.slave = open(terminal.slave_path.c_str(), O_RDWR | O_NOCTTY);
    termios settings = {};
    if (terminal.slave < 0 || tcgetattr(terminal.slave, &settings) != 0) {
        return false;
    }
    if (raw) {
        cfmakeraw(&settings);
    } else {
        settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        settings.c_iflag |= IXON;
    }
    return tcsetattr(terminal.slave, TCSANOW, &settings) == 0;
}

void close_pseudo_terminal(Pseudo_terminal& terminal) {
    for (int* descriptor : {&terminal.master, &terminal.slave}) {
        if (*descriptor >= 0) {
            close(*descriptor);
            *descriptor = -1;
        }
    }
}

bool open_terminal_output(Terminal_output& output, const std::string& file) {
    if (!open_pseudo_terminal(output.terminal, false)) {
        return false;
    }
    const int copy = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (copy < 0) {
        return false;
    }
    fcntl(output.terminal.master, F_SETFD, FD_CLOEXEC);
    fcntl(output.terminal.slave, F_SETFD, FD_CLOEXEC);
    output.stopping = false;
    // The thread works on the caller's own object, which must stay in place until
    // close_terminal_output has joined it.
    output.copier = std::thread(copy_until_stopped, std::ref(output), copy);
    return true;
}

void close_terminal_output(Terminal_output& output) {
    output.stopping = true;
    if (output.copier.joinable()) {
        output.copier.join();
    }
    close_pseudo_terminal(output.terminal);
}

}  // namespace window_tests
