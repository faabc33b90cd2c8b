// What speech costs while nothing is said: turns the game's speech on against the speech service
// SPEECHD_ADDRESS names (a stand-in of its own when it names none), says a few texts, waits a
// second for them to be sent, then counts over SECONDS (10 by default) the speech thread's
// context switches, voluntary and not, and its CPU time, from /proc/self/task/TID. Prints one
// line, with the thread's id first so that strace -p can watch it meanwhile; then what one say
// costs the game thread, over 10000 of them one after the other:
//   bench/speech_idle_probe [SECONDS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "fake_speech_service.h"
#include "speech.h"
#include "speech_threads.h"

namespace {

struct Thread_account {
    std::string task;  // its folder under /proc/self/task, empty when not found
    long long switches = 0;
    long long cpu_ns = 0;
};

Thread_account speech_thread() {
    Thread_account account;
    for (const std::string& task : test_support::speech_threads()) {
        account.task = task;
        account.switches += test_support::times_it_ran(task);
        std::ifstream schedstat("/proc/self/task/" + task + "/schedstat");
        schedstat >> account.cpu_ns;
    }
    return account;
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    std::unique_ptr<test_support::Fake_speech_service> stand_in;
    const char* named = std::getenv("SPEECHD_ADDRESS");
    if (named == nullptr || *named == '\0') {
        stand_in = test_support::start_fake_speech_service(test_support::Fake_answers::AT_ONCE);
        setenv("SPEECHD_ADDRESS", test_support::speech_address(*stand_in).c_str(), 1);
    }
    set_speech_on(true);
    for (const char* text : {"Speech on", "Play, 1 of 3", "Odric le dieu casts Fire Ball"}) {
        say(text);
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const Thread_account before = speech_thread();
    if (before.task.empty()) {
        std::cerr << "speech_idle_probe: no speech thread\n";
        return 1;
    }
    std::cout << "speech thread " << before.task << ", idle for " << seconds << " s ..."
              << std::endl;
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const Thread_account after = speech_thread();
    std::cout << "speech thread " << before.task << ": " << (after.switches - before.switches)
              << " context switches and " << (after.cpu_ns - before.cpu_ns) << " ns of CPU in "
              << seconds << " s idle, against " << (named ? named : "a stand-in") << "\n";
    const int calls = 10000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) {
        say("Odric le dieu casts Fire Ball");
    }
    const auto spent = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now() - start);
    std::cout << "say: " << spent.count() / calls << " ns a call on the game thread, over " << calls
              << " calls\n";
    close_speech();
    return 0;
}
