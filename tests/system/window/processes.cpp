/*
 * Child processes are forked and exec'd with a changed environment and redirected streams, then
 * polled and reaped without blocking until a deadline. A Process holds the shared state: its pid
 * is positive from a successful fork until the child is reaped, then -1, and waiting and stopping
 * both rely on that. Running a command adds a pipe that collects its output, and starting Xvfb
 * adds one that brings back the display number.
 */
#include "processes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace window_tests {

namespace {

using Clock = std::chrono::steady_clock;

// Copies the current environment without the names in changes, then appends those that have a
// value. With A set to "1" and B to nullopt, the old A and B are both dropped and only "A=1" is
// added, so no changed name appears twice.
std::vector<std::string> changed_environment(const Environment_changes& changes) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string variable(*entry);
        std::string name = variable.substr(0, variable.find('='));
        if (changes.count(name) == 0) {
            result.push_back(variable);
        }
    }
    for (const auto& [name, value] : changes) {
        if (value) {
            result.push_back(name + "=" + *value);
        }
    }
    return result;
}

// The pointers lead into the strings' own buffers, so the vector must outlive them and stay
// unmodified. The closing nullptr is how exec finds the end of the list.
std::vector<char*> c_strings(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

void record_status(Process& process, int status) {
    if (WIFEXITED(status)) {
        process.exit_status = WEXITSTATUS(status);
    } else {
        process.signalled = true;
    }
    // Once reaped, the number may be given to another process, so it must not be signalled or
    // waited for again.
    process.pid = -1;
}

// Where a started program's standard streams go: a file to create, a descriptor, or (for
// neither) /dev/null for input and the test's own streams for output.
struct Streams {
    std::string stdout_path;
    std::string stderr_path;
    int stdout_fd = -1;
    bool quiet = false;  // both outputs to /dev/null
};

void open_onto(const char* path, int flags, int target) {
    int fd = open(path, flags, 0644);
    // When target was closed, open may return that very number; closing it then would undo the
    // redirection.
    if (fd >= 0 && fd != target) {
        dup2(fd, target);
        close(fd);
    }
}

[[noreturn]] void become(char** args, char** env, const Streams& streams, pid_t parent) {
    // A test that dies never leaves its X server or game behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal covers only a parent that dies after the prctl call. If it died between
    // fork and prctl, the child already has another parent and must leave by itself.
    if (getppid() != parent) {
        _exit(127);
    }
    open_onto("/dev/null", O_RDONLY, STDIN_FILENO);
    if (streams.quiet) {
        open_onto("/dev/null", O_WRONLY, STDOUT_FILENO);
        open_onto("/dev/null", O_WRONLY, STDERR_FILENO);
    }
    // Later redirections win: a descriptor replaces the quiet /dev/null, and a path replaces both.
    // The copy dup2 makes lacks close-on-exec, so it survives the exec.
    if (streams.stdout_fd >= 0) {
        dup2(streams.stdout_fd, STDOUT_FILENO);
    }
    if (!streams.stdout_path.empty()) {
        open_onto(streams.stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
    }
    if (!streams.stderr_path.empty()) {
        open_onto(streams.stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO);
    }
    execvpe(args[0], args, env);
    _exit(127);
}

pid_t spawn(std::vector<std::string> argv, const Environment_changes& changes,
            const Streams& streams) {
    // The argument and environment arrays are built before the fork, leaving the child no memory
    // to allocate for them.
    std::vector<std::string> environment = changed_environment(changes);
    std::vector<char*> args = c_strings(argv);
    std::vector<char*> env = c_strings(environment);
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid == 0) {
        become(args.data(), env.data(), streams, parent);
    }
    return pid;
}

}  // namespace

bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (!dir.empty() && access((std::filesystem::path(dir) / program).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

Process start(const std::vector<std::string>& argv, const Environment_changes& changes,
              const std::string& stdout_path, const std::string& stderr_path) {
    Process process;
    process.stdout_path = stdout_path;
    process.stderr_path = stderr_path;
    Streams streams;
    streams.stdout_path = stdout_path;
    streams.stderr_path = stderr_path;
    // A positive pid proves only that the fork worked; a program that cannot be executed shows up
    // later as exit status 127.
    process.pid = spawn(argv, changes, streams);
    return process;
}

bool wait_for_end(Process& process, std::chrono::milliseconds timeout) {
    Clock::time_point give_up = Clock::now() + timeout;
    while (process.pid > 0) {
        int status = 0;
        // Asked before the clock is looked at, so a timeout of zero still makes one full check,
        // which running() relies on.
        pid_t ended = waitpid(process.pid, &status, WNOHANG);
        if (ended == process.pid) {
            record_status(process, status);
            return true;
        }
        if (ended < 0 || Clock::now() >= give_up) {
            return ended < 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool running(Process& process) {
    return !wait_for_end(process, std::chrono::milliseconds(0));
}

void stop(Process& process) {
    // A pid of -1 must not reach kill, which would take it as every process the test may signal.
    if (process.pid <= 0) {
        return;
    }
    kill(process.pid, SIGKILL);
    int status = 0;
    waitpid(process.pid, &status, 0);
    process.signalled = true;
    process.pid = -1;
}

Command_result run(const std::vector<std::string>& argv, const Environment_changes& changes,
                   std::chrono::milliseconds timeout) {
    Command_result result;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        return result;
    }
    Streams streams;
    streams.stdout_fd = out[1];
    Process process;
    process.pid = spawn(argv, changes, streams);
    // While the test held its own write end, the reads below could never reach end of file.
    close(out[1]);

    Clock::time_point give_up = Clock::now() + timeout;
    char buffer[4096];
    while (process.pid > 0) {
        pollfd readable{out[0], POLLIN, 0};
        if (poll(&readable, 1, 10) > 0) {
            ssize_t got = read(out[0], buffer, sizeof buffer);
            if (got > 0) {
                result.output.append(buffer, static_cast<std::size_t>(got));
                continue;
            }
        }
        if (wait_for_end(process, std::chrono::milliseconds(0))) {
            break;
        }
        if (Clock::now() >= give_up) {
            stop(process);
        }
    }
    // The command may have written more between the last read and its end; that is still in the
    // pipe and is collected here.
    ssize_t got = 0;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0) {
        result.output.append(buffer, static_cast<std::size_t>(got));
    }
    close(out[0]);
    // A command that was killed has no exit status and so gives -1.
    result.status = process.exit_status.value_or(-1);
    return result;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

bool start_xvfb(Xvfb& xvfb, const std::string& screen, const std::vector<std::string>& options) {
    int number[2];
    if (pipe(number) != 0) {
        return false;
    }
    // Only the read end is closed on exec; the server must inherit the write end, whose number it
    // gets as an argument.
    fcntl(number[0], F_SETFD, FD_CLOEXEC);
    Streams streams;
    streams.quiet = xvfb.log_path.empty();
    if (!streams.quiet) {
        streams.stdout_path = "/dev/null";
        streams.stderr_path = xvfb.log_path;
    }
    // The server writes the display number it took on this descriptor once it is ready.
    std::vector<std::string> argv = {"Xvfb",      "-displayfd", std::to_string(number[1]),
                                     "-screen",   "0",          screen,
                                     "-nolisten", "tcp"};
    if (!xvfb.resets) {
        argv.push_back("-noreset");
    }
    argv.insert(argv.end(), options.begin(), options.end());
    xvfb.server.pid = spawn(argv, {}, streams);
    close(number[1]);

    std::string digits;
    Clock::time_point give_up = Clock::now() + std::chrono::seconds(10);
    while (xvfb.server.pid > 0 && Clock::now() < give_up) {
        pollfd readable{number[0], POLLIN, 0};
        if (poll(&readable, 1, 20) <= 0) {
            continue;
        }
        char c = 0;
        // The number comes a character at a time up to the newline: "99\n" leaves "99" in digits.
        // A server that dies early closes the last write end, so read returns 0 and the wait ends
        // before its ten seconds.
        if (read(number[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        digits += c;
    }
    close(number[0]);
    if (digits.empty()) {
        stop(xvfb.server);
        return false;
    }
    xvfb.display = std::atoi(digits.c_str());
    return true;
}

void stop_xvfb(Xvfb& xvfb) {
    if (xvfb.server.pid > 0) {
        // SIGTERM lets the server shut down in order and remove its lock file and socket, which
        // SIGKILL would leave behind; that is the resort after five seconds.
        kill(xvfb.server.pid, SIGTERM);
        if (!wait_for_end(xvfb.server, std::chrono::seconds(5))) {
            stop(xvfb.server);
        }
    }
    xvfb.display = -1;
}

}  // namespace window_tests
