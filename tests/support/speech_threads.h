// The process's speech threads, read from the kernel's account of its threads under
// /proc/self/task (Linux alone).
#ifndef ORVENDAL_TESTS_SPEECH_THREADS_H
#define ORVENDAL_TESTS_SPEECH_THREADS_H

#include <dirent.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace test_support {

// The ids of the process's threads named "speech" (a thread left by an earlier test included).
inline std::set<std::string> speech_threads() {
    std::set<std::string> ids;
    DIR* tasks = opendir("/proc/self/task");
    while (dirent* task = readdir(tasks)) {
        std::ifstream comm(std::string("/proc/self/task/") + task->d_name + "/comm");
        std::string name;
        if (std::getline(comm, name) && name == "speech") {
            ids.insert(task->d_name);
        }
    }
    closedir(tasks);
    return ids;
}

// How many times a thread was switched to, voluntarily or not, from the kernel's account of it.
inline long long times_it_ran(const std::string& thread) {
    std::ifstream status("/proc/self/task/" + thread + "/status");
    long long switches = 0;
    for (std::string line; std::getline(status, line);) {
        std::istringstream field(line);
        std::string key;
        long long count = 0;
        if (field >> key >> count && key.find("ctxt_switches:") != std::string::npos) {
            switches += count;
        }
    }
    return switches;
}

}  // namespace test_support

#endif  // ORVENDAL_TESTS_SPEECH_THREADS_H
