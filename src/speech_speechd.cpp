// The desktop's speech: speech-dispatcher, through libspeechd, on a thread of its own.
//
// libspeechd's calls wait for the service's answer with no timeout, so none is made on the game
// thread. The game thread only queues (speech_queue.h), under a lock that the speech thread
// holds for no longer than a queue operation; the speech thread sleeps on a condition variable
// until there is a request, sends it, and sleeps again: an idle game wakes it never. A service
// that stops answering keeps the speech thread waiting, never the game: texts then pile up to
// the queue's bound, and closing gives up on the thread after a moment, leaving it to the
// program's end.
#include <libspeechd.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "deadline.h"
#include "speech.h"
#include "speech_queue.h"
#include "standard_streams.h"

namespace {

// How long closing waits for the speech thread to leave the service.
constexpr auto CLOSING_WAIT = std::chrono::milliseconds(200);
// How long a service that takes a connection has to answer before it is called silent.
constexpr auto ANSWER_WAIT = std::chrono::seconds(1);
// The longest reason given on standard error.
constexpr std::size_t REASON_LENGTH = 300;

// What the game thread and the speech thread share, under `lock`. The speech thread holds a
// reference of its own, so that a thread that closing gave up on keeps it as long as it lives.
struct Speech_line {
    std::mutex lock;
    std::condition_variable work;   // the speech thread sleeps on it
    std::condition_variable ended;  // closing waits on it, a moment at most
    Speech_queue queue;
    bool connect = false;  // a turning on asks for a connection, when there is none
    bool closing = false;
    bool thread_ended = false;
};

// The speech thread's own: its connection, open once the service has answered.
struct Speaker {
    std::shared_ptr<Speech_line> line;
    SPDConnection* connection = nullptr;
};

std::shared_ptr<Speech_line> line;  // from the first turning on to closing
bool speech_on = false;
bool closed_at_exit = false;  // close_speech is registered with std::atexit

// libspeechd's reason in one line of bounded length: its "Error: " left out, and every run of
// spaces and line breaks (the service's own error output, when starting it failed) one space.
std::string one_line(const char* reason) {
    std::string text = reason != nullptr ? reason : "no reason given";
    const std::string prefix = "Error: ";
    if (text.compare(0, prefix.size(), prefix) == 0) {
        text.erase(0, prefix.size());
    }
    std::string line_of_text;
    for (const char c : text) {
        const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (!space) {
            line_of_text += c;
        } else if (!line_of_text.empty() && line_of_text.back() != ' ') {
            line_of_text += ' ';
        }
    }
    while (!line_of_text.empty() && line_of_text.back() == ' ') {
        line_of_text.pop_back();
    }
    if (line_of_text.size() > REASON_LENGTH) {
        line_of_text.resize(REASON_LENGTH);
        line_of_text += "...";
    }
    return line_of_text;
}

// One line on standard error, unless the game is closing the speech: then nobody asked.
void tell_no_speech(const Speaker& speaker, const std::string& why) {
    {
        const std::lock_guard<std::mutex> held(speaker.line->lock);
        if (speaker.line->closing) {
            return;
        }
    }
    report_on_standard_error("no speech: " + why + "; the game plays on without it");
}

enum class Answer { ANSWERS, SILENT, OTHER_PROTOCOL, NOT_LISTENING };

// The first bytes a socket sends before the deadline, up to the end of a line or `most`.
std::string first_bytes(int socket, std::chrono::steady_clock::time_point deadline,
                        std::size_t most) {
    std::string got;
    while (got.size() < most && (got.empty() || got.back() != '\n')) {
        pollfd reply{socket, POLLIN, 0};
        const int ready = poll(&reply, 1, milliseconds_left(deadline));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        char byte = 0;
        if (ready != 1 || recv(socket, &byte, 1, 0) != 1) {
            break;
        }
        got += byte;
    }
    return got;
}

// What a first reply says of the service: every SSIP reply begins with a three-digit code, and
// libspeechd ends the program on a reply that does not.
Answer judge_reply(const std::string& reply) {
    if (reply.empty()) {
        return Answer::SILENT;
    }
    const bool code = reply.size() >= 3 && std::isdigit(static_cast<unsigned char>(reply[0])) &&
                      std::isdigit(static_cast<unsigned char>(reply[1])) &&
                      std::isdigit(static_cast<unsigned char>(reply[2]));
    return code ? Answer::ANSWERS : Answer::OTHER_PROTOCOL;
}

// How the service on a Unix socket answers, within ANSWER_WAIT, when asked to end a connection
// of its own (QUIT), which it answers at once. Asked before libspeechd connects, whose first
// call would wait for a silent service for good. Nothing listening there is left to libspeechd,
// which starts the service then.
Answer service_answers(const char* path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path == nullptr || std::strlen(path) >= sizeof(address.sun_path)) {
        return Answer::NOT_LISTENING;
    }
    std::memcpy(address.sun_path, path, std::strlen(path) + 1);
    const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (probe < 0) {
        return Answer::NOT_LISTENING;
    }
    Answer answer = Answer::NOT_LISTENING;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket API's own cast
    if (connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
        static const char quit[] = "QUIT\r\n";
        const bool asked = send(probe, quit, sizeof(quit) - 1, MSG_NOSIGNAL) ==
                           static_cast<ssize_t>(sizeof(quit) - 1);
        const std::size_t code_and_space = 4;
        answer = asked ? judge_reply(first_bytes(
                             probe, std::chrono::steady_clock::now() + ANSWER_WAIT, code_and_space))
                       : Answer::SILENT;
    } else if (errno == EAGAIN) {
        answer = Answer::SILENT;  // its backlog is full: it takes no connection
    }
    close(probe);
    return answer;
}

void connect_to_service(Speaker& speaker) {
    char* reason = nullptr;
    SPDConnectionAddress* address = spd_get_default_address(&reason);
    if (address == nullptr) {
        tell_no_speech(speaker, "SPEECHD_ADDRESS names no speech service the game can reach (" +
                                    one_line(reason) + ")");
        std::free(reason);
        return;
    }
    const Answer answer = address->method == SPD_METHOD_UNIX_SOCKET
                              ? service_answers(address->unix_socket_name)
                              : Answer::NOT_LISTENING;
    if (answer == Answer::SILENT || answer == Answer::OTHER_PROTOCOL) {
        tell_no_speech(speaker,
                       std::string("speech-dispatcher at ") + address->unix_socket_name +
                           (answer == Answer::SILENT
                                ? " does not answer"
                                : " answers in another protocol than speech-dispatcher's"));
        SPDConnectionAddress__free(address);
        return;
    }
    const int start_the_service = 1;
    SPDConnection* connection = spd_open2("combat-orvendal", "main", nullptr, SPD_MODE_SINGLE,
                                          address, start_the_service, &reason);
    SPDConnectionAddress__free(address);
    if (connection == nullptr) {
        tell_no_speech(speaker, "cannot reach speech-dispatcher: " + one_line(reason));
        std::free(reason);
        return;
    }
    // spd_open2 gives a connection even when the service did not take the client's name.
    if (spd_set_data_mode(connection, SPD_DATA_TEXT) != 0) {
        spd_close(connection);
        tell_no_speech(speaker, "speech-dispatcher does not take the game's connection");
        return;
    }
    speaker.connection = connection;
}

// Sends one request; without a connection the request goes nowhere. Texts have the priority
// "message", which the service says in the order received (its "text" would keep only the last).
void send_request(Speaker& speaker, const Speech_request& request) {
    if (speaker.connection == nullptr) {
        return;
    }
    const bool sent = request.order == Speech_order::CANCEL
                          ? spd_cancel(speaker.connection) == 0
                          : spd_say(speaker.connection, SPD_MESSAGE, request.text.c_str()) >= 0;
    if (!sent) {
        spd_close(speaker.connection);
        speaker.connection = nullptr;
        tell_no_speech(speaker, "speech-dispatcher stopped answering");
    }
}

// The speech thread: sleeps until the game asks for a connection, a text or a cancel, or
// closes; sends what was asked outside the lock.
void speak(std::shared_ptr<Speech_line> shared) {
    pthread_setname_np(pthread_self(), "speech");
    Speaker speaker{std::move(shared), nullptr};
    Speech_line& shared_line = *speaker.line;
    std::unique_lock<std::mutex> held(shared_line.lock);
    for (;;) {
        shared_line.work.wait(held, [&] {
            return shared_line.closing || shared_line.connect ||
                   !shared_line.queue.requests.empty();
        });
        if (shared_line.closing) {
            shared_line.connect = false;
            if (shared_line.queue.requests.empty()) {
                break;
            }
        } else if (shared_line.connect) {
            shared_line.connect = false;
            if (speaker.connection == nullptr) {
                held.unlock();
                connect_to_service(speaker);
                held.lock();
            }
            continue;
        }
        const std::optional<Speech_request> request = take_request(shared_line.queue);
        held.unlock();
        send_request(speaker, *request);
        held.lock();
    }
    held.unlock();
    if (speaker.connection != nullptr) {
        spd_close(speaker.connection);
    }
    held.lock();
    shared_line.thread_ended = true;
    shared_line.ended.notify_all();
}

// Starts the speech thread with SIGPIPE blocked: libspeechd writes to its socket with write(),
// and a service gone away must fail the write, not end the game. (A speech-dispatcher that
// libspeechd starts inherits the mask; it ignores SIGPIPE anyway.)
void start_speech_thread() {
    auto fresh = std::make_shared<Speech_line>();
    sigset_t broken_pipe;
    sigset_t before;
    sigemptyset(&broken_pipe);
    sigaddset(&broken_pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &broken_pipe, &before);
    try {
        std::thread(speak, fresh).detach();
        line = std::move(fresh);
    } catch (const std::system_error& error) {
        report_on_standard_error(std::string("no speech: cannot start its thread (") +
                                 error.what() + "); the game plays on without it");
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (line && !closed_at_exit) {
        closed_at_exit = std::atexit(close_speech) == 0;
    }
}

// Changes what is shared and wakes the speech thread.
template <typename Change>
void ask_speech_thread(Change change) {
    {
        const std::lock_guard<std::mutex> held(line->lock);
        change(*line);
    }
    line->work.notify_one();
}

}  // namespace

void set_speech_on(bool on) {
    if (on == speech_on) {
        return;
    }
    speech_on = on;
    if (on && !line) {
        start_speech_thread();
    }
    if (!line) {
        return;
    }
    ask_speech_thread([on](Speech_line& shared) {
        if (on) {
            shared.connect = true;
        } else {
            queue_cancel(shared.queue);
        }
    });
}

bool speech_is_on() {
    return speech_on;
}

void say(const std::string& text) {
    if (!speech_on || !line || text.empty()) {
        return;
    }
    ask_speech_thread([&text](Speech_line& shared) { queue_text(shared.queue, text); });
}

void cancel_speech() {
    if (!speech_on || !line) {
        return;
    }
    ask_speech_thread([](Speech_line& shared) { queue_cancel(shared.queue); });
}

bool standard_output_is_heard() {
    return false;
}

void close_speech() {
    speech_on = false;
    if (!line) {
        return;
    }
    const std::shared_ptr<Speech_line> closing = std::move(line);
    std::unique_lock<std::mutex> held(closing->lock);
    queue_cancel(closing->queue);
    closing->closing = true;
    closing->work.notify_one();
    closing->ended.wait_for(held, CLOSING_WAIT, [&closing] { return closing->thread_ended; });
}
