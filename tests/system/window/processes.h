// Starting, watching and ending the programs that the real-window tests drive: Xvfb, the
// game, xdotool and ImageMagick's import.
#ifndef ORVENDAL_TESTS_WINDOW_PROCESSES_H
#define ORVENDAL_TESTS_WINDOW_PROCESSES_H

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace window_tests {

// Changes to the environment of a started program: a value sets, nullopt removes.
using Environment_changes = std::map<std::string, std::optional<std::string>>;

struct Process {
    pid_t pid = -1;
    std::string stdout_path;  // empty: inherited
    std::string stderr_path;
    std::optional<int> exit_status;  // once it has ended by itself
    bool signalled = false;
};

// True when program is found on PATH.
bool on_path(const std::string& program);

// Starts argv[0], looked up on PATH, with the test's environment and these changes, its input
// from /dev/null and its output to the given files (the test's own streams where empty). A
// started program is killed when the test's process dies.
Process start(const std::vector<std::string>& argv, const Environment_changes& changes,
              const std::string& stdout_path = "", const std::string& stderr_path = "");

// Waits for the end; false when it is still running after timeout.
bool wait_for_end(Process& process, std::chrono::milliseconds timeout);
// Whether it is still running; an ended process is reaped and its status kept.
bool running(Process& process);
// Ends a process that is still running (SIGKILL) and reaps it.
void stop(Process& process);

// Runs a short command to its end and returns its standard output; status is -1 when it
// did not end within the timeout (it is then killed).
struct Command_result {
    int status = -1;
    std::string output;
};
Command_result run(const std::vector<std::string>& argv, const Environment_changes& changes,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10));

std::string read_file(const std::string& path);

// An X server of its own for one test, on a display number that the server picks itself.
struct Xvfb {
    Process server;
    int display = -1;
    // Set before it starts: whether it resets when its last client leaves, as a server started
    // without -noreset does (tests run theirs with -noreset otherwise), and the file that takes
    // its messages (none when empty).
    bool resets = false;
    std::string log_path;
    std::string name() const { return ":" + std::to_string(display); }
};

// options: more arguments of the server, such as {"-extension", "Composite"}.
bool start_xvfb(Xvfb& xvfb, const std::string& screen = "1280x720x24",
                const std::vector<std::string>& options = {});
void stop_xvfb(Xvfb& xvfb);

}  // namespace window_tests

#endif  // ORVENDAL_TESTS_WINDOW_PROCESSES_H
