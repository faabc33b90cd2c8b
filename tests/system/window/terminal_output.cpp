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
void copy_until_stopped(Terminal_output& terminal, int file) {
    char buffer[4096];
    for (;;) {
        pollfd readable{terminal.master, POLLIN, 0};
        const int ready = poll(&readable, 1, 20);
        if (ready > 0) {
            const ssize_t count = read(terminal.master, buffer, sizeof buffer);
            if (count > 0 && write(file, buffer, static_cast<std::size_t>(count)) == count) {
                continue;
            }
        }
        if (terminal.stopping) {
            break;
        }
    }
    close(file);
}

}  // namespace

bool open_terminal_output(Terminal_output& terminal, const std::string& file) {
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
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    if (tcsetattr(terminal.slave, TCSANOW, &settings) != 0) {
        return false;
    }
    const int copy = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (copy < 0) {
        return false;
    }
    fcntl(terminal.master, F_SETFD, FD_CLOEXEC);
    fcntl(terminal.slave, F_SETFD, FD_CLOEXEC);
    terminal.stopping = false;
    terminal.copier = std::thread(copy_until_stopped, std::ref(terminal), copy);
    return true;
}

void close_terminal_output(Terminal_output& terminal) {
    terminal.stopping = true;
    if (terminal.copier.joinable()) {
        terminal.copier.join();
    }
    for (int* descriptor : {&terminal.master, &terminal.slave}) {
        if (*descriptor >= 0) {
            close(*descriptor);
            *descriptor = -1;
        }
    }
}

}  // namespace window_tests
