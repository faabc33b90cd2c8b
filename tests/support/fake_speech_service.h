// A stand-in for speech-dispatcher, on a Unix socket of its own in a temporary folder: it takes
// SSIP connections (the protocol libspeechd speaks) and keeps, in the order they came, the texts
// said ("SPEAK Speech on") and the cancels ("CANCEL"). It can answer at once, never, or only
// once a test lets it. A test points the game at it with SPEECHD_ADDRESS=unix_socket:PATH.
#ifndef ORVENDAL_TESTS_FAKE_SPEECH_SERVICE_H
#define ORVENDAL_TESTS_FAKE_SPEECH_SERVICE_H

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

enum class Fake_answers {
    AT_ONCE,         // as a service that works
    NEVER,           // takes connections and reads, but never answers anything
    HELD,            // answers a QUIT at once (as a service that has just begun to hang would), and
                     // holds every other answer until release_answers
    OTHER_PROTOCOL,  // answers every line with a line of another protocol
};

struct Fake_speech_service {
    std::string folder;
    std::string path;  // the socket
    Fake_answers answers = Fake_answers::AT_ONCE;
    int listener = -1;
    int wake[2] = {-1, -1};  // a byte on wake[1] makes the service's thread look again
    std::thread thread;

    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> heard;  // under lock
    bool released = false;           // under lock
    bool stopping = false;           // under lock

    Fake_speech_service() = default;
    Fake_speech_service(const Fake_speech_service&) = delete;
    Fake_speech_service& operator=(const Fake_speech_service&) = delete;
    ~Fake_speech_service();
};

// Listens on a fresh socket and serves on a thread of its own until stopped or destroyed.
std::unique_ptr<Fake_speech_service> start_fake_speech_service(Fake_answers answers);
// SPEECHD_ADDRESS's value for the service.
std::string speech_address(const Fake_speech_service& service);
// What it has heard so far, waiting until it holds at least `count` entries or the time is up.
std::vector<std::string> heard_by(Fake_speech_service& service, std::size_t count,
                                  std::chrono::milliseconds within = std::chrono::seconds(5));
// From now on a HELD service sends the answers it held, in order, and answers at once.
void release_answers(Fake_speech_service& service);
// Closes every connection and the socket; what was heard stays readable.
void stop_fake_speech_service(Fake_speech_service& service);

}  // namespace test_support

#endif  // ORVENDAL_TESTS_FAKE_SPEECH_SERVICE_H
