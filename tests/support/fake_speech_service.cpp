/*
 * Runs one thread that polls its clients, the listening socket and a wake pipe, cuts what arrives
 * into lines and answers each according to the chosen Fake_answers. The clients and the message
 * numbers belong to that thread alone. The test's side shares the heard list and the released and
 * stopping flags with it, under the lock. Since the poll has no time limit, a test that changes a
 * flag must then write to the wake pipe for the thread to notice. Stopping joins the thread before
 * it closes the descriptors the thread polls.
 */
#include "fake_speech_service.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace test_support {

namespace {

// One connection: the bytes not yet a whole line, the text of a SPEAK until its closing dot,
// and the answers a HELD service has not sent yet.
struct Client {
    // Not closed by a destructor: read_clients closes it when the client leaves, serve closes
    // those left at the end.
    int socket = -1;
    std::string input;
    bool in_text = false;
    std::vector<std::string> text_lines;
    std::string held;
    // Set once a QUIT has been answered; read_client then reports the client as gone.
    bool quits = false;
};

// A send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a vanished client
// into an error return; a SIGPIPE would by default end the whole test process. The error is
// dropped here, as the client's next read shows that it has gone.
void send_all(int socket, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t now = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (now <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(now);
    }
}

void hear(Fake_speech_service& service, const std::string& what) {
    {
        const std::lock_guard<std::mutex> held(service.lock);
        service.heard.push_back(what);
    }
    service.changed.notify_all();
}

bool answers_released(Fake_speech_service& service) {
    const std::lock_guard<std::mutex> held(service.lock);
    return service.released;
}

// Under NEVER even a QUIT leaves the connection open, until the client closes it or the service
// stops.
void answer(Fake_speech_service& service, Client& client, const std::string& reply, bool quit) {
    switch (service.answers) {
        case Fake_answers::AT_ONCE:
            send_all(client.socket, reply);
            break;
        case Fake_answers::NEVER:
            return;
        case Fake_answers::OTHER_PROTOCOL:
            send_all(client.socket, "ERR what?\r\n");
            break;
        case Fake_answers::HELD:
            if (answers_released(service)) {
                // The release can come after serve's check in the same round, so what is still
                // held goes out first to keep the answers in order.
                send_all(client.socket, client.held + reply);
                client.held.clear();
            } else if (quit) {
                // The goodbye overtakes the held answers, which are lost when the connection
                // closes.
                send_all(client.socket, reply);
            } else {
                client.held += reply;
                return;
            }
            break;
    }
    client.quits = client.quits || quit;
}

std::string first_word(const std::string& line) {
    // Without a space, find gives npos and the whole line is the word.
    std::string word = line.substr(0, line.find(' '));
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return word;
}

// A whole line from the client, as speech-dispatcher takes it: a command, or a line of the text
// that follows SPEAK until a line holding a dot alone (a line's first dot doubled is a dot).
void take_line(Fake_speech_service& service, Client& client, const std::string& line,
               int& message_id) {
    if (client.in_text) {
        if (line == ".") {
            std::string text;
            for (const std::string& text_line : client.text_lines) {
                text += (text.empty() ? "" : "\n") + text_line;
            }
            client.in_text = false;
            client.text_lines.clear();
            // Noted before the answer is sent, so a client that has its 225 can count on the text
            // being in the heard list.
            hear(service, "SPEAK " + text);
            answer(service, client,
                   "225-" + std::to_string(message_id++) + "\r\n225 OK MESSAGE QUEUED\r\n", false);
        } else {
            // "..." is kept as ".." and ".." as "."; a lone "." never gets here, as it ends the
            // text.
            client.text_lines.push_back(line.compare(0, 2, "..") == 0 ? line.substr(1) : line);
        }
        return;
    }
    const std::string command = first_word(line);
    if (command == "SPEAK") {
        client.in_text = true;
        answer(service, client, "230 OK RECEIVING DATA\r\n", false);
    } else if (command == "CANCEL") {
        hear(service, "CANCEL");
        answer(service, client, "210 OK CANCELED\r\n", false);
    } else if (command == "QUIT") {
        answer(service, client, "231 HAPPY HACKING\r\n", true);
    } else if (command == "SET") {
        answer(service, client, "203 OK SET\r\n", false);
    } else {
        answer(service, client, "300 ERR UNKNOWN COMMAND\r\n", false);
    }
}

// Reads what the client sent; false once it has gone (or was told goodbye).
bool read_client(Fake_speech_service& service, Client& client, int& message_id) {
    char bytes[4096];
    const ssize_t got = recv(client.socket, bytes, sizeof(bytes), 0);
    if (got <= 0) {
        return false;
    }
    // One read may hold several lines or only part of one: after "SET a\r\nSPE", the SET is taken
    // and "SPE" waits in input for the rest.
    client.input.append(bytes, static_cast<std::size_t>(got));
    std::size_t end = 0;
    while ((end = client.input.find('\n')) != std::string::npos) {
        std::string line = client.input.substr(0, end);
        client.input.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        take_line(service, client, line, message_id);
    }
    // Checked after the loop, so lines that came along with a QUIT are still taken.
    return !client.quits;
}

bool stopping(Fake_speech_service& service) {
    const std::lock_guard<std::mutex> held(service.lock);
    return service.stopping;
}

// Reads from every client that has sent something (or gone), keeping those that stay.
void read_clients(Fake_speech_service& service, std::vector<Client>& clients,
                  const std::vector<pollfd>& watched, int& message_id) {
    std::vector<Client> staying;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        // Any event counts, not only POLLIN: a hang-up or an error must also reach recv, which
        // then reports the client gone. watched[i] belongs to clients[i], so clients must not
        // change between the poll and this loop.
        if (watched[i].revents != 0 && !read_client(service, clients[i], message_id)) {
            close(clients[i].socket);
        } else {
            staying.push_back(std::move(clients[i]));
        }
    }
    clients = std::move(staying);
}

void serve(Fake_speech_service& service) {
    std::vector<Client> clients;
    int message_id = 1;
    while (!stopping(service)) {
        // Sends what was held before the release; on later rounds held is empty and nothing is
        // sent.
        if (answers_released(service)) {
            for (Client& client : clients) {
                send_all(client.socket, client.held);
                client.held.clear();
            }
        }
        std::vector<pollfd> watched;
        watched.reserve(clients.size() + 2);
        for (const Client& client : clients) {
            watched.push_back({client.socket, POLLIN, 0});
        }
        // The listener sits just after the clients and the wake pipe last; the lookups below rely
        // on this order.
        watched.push_back({service.listener, POLLIN, 0});
        watched.push_back({service.wake[0], POLLIN, 0});
        if (poll(watched.data(), watched.size(), -1) < 0) {
            // A failed poll, such as one interrupted by a signal, leaves no events to act on, so
            // the flags are read again.
            continue;
        }
        if ((watched.back().revents & POLLIN) != 0) {
            char byte = 0;
            (void)!read(service.wake[0], &byte, 1);
        }
        // Read before read_clients, which can shorten clients and so shift this index. The new
        // client is added after it, having no entry in watched yet.
        const bool calling = (watched[clients.size()].revents & POLLIN) != 0;
        read_clients(service, clients, watched, message_id);
        if (calling) {
            const int socket = accept4(service.listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (socket >= 0) {
                clients.push_back(Client{socket, {}, false, {}, {}, false});
            }
        }
    }
    for (const Client& client : clients) {
        close(client.socket);
    }
}

void wake_service(Fake_speech_service& service) {
    const char byte = 1;
    (void)!write(service.wake[1], &byte, 1);
}

}  // namespace

std::unique_ptr<Fake_speech_service> start_fake_speech_service(Fake_answers answers) {
    auto service = std::make_unique<Fake_speech_service>();
    service->answers = answers;
    // A writable array, because mkdtemp replaces the X's in place.
    char folder[] = "/tmp/orvendal-speech-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        throw std::runtime_error("cannot make a folder for the fake speech service");
    }
    service->folder = folder;
    service->path = service->folder + "/speechd.sock";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path is 40 characters, 41 bytes with its closing null, well within sun_path.
    std::memcpy(address.sun_path, service->path.c_str(), service->path.size() + 1);
    service->listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket API's own cast
    if (bind(service->listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) !=
            0 ||
        listen(service->listener, 16) != 0 || pipe2(service->wake, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot listen on " + service->path);
    }
    // Started last, once the socket listens and the pipe exists. The thread keeps a reference to
    // the service, which stays valid when the unique_ptr is moved.
    service->thread = std::thread(serve, std::ref(*service));
    return service;
}

std::string speech_address(const Fake_speech_service& service) {
    return "unix_socket:" + service.path;
}

std::vector<std::string> heard_by(Fake_speech_service& service, std::size_t count,
                                  std::chrono::milliseconds within) {
    std::unique_lock<std::mutex> held(service.lock);
    // When the time runs out, the shorter list is returned without an error, so the caller must
    // check its size.
    service.changed.wait_for(held, within, [&] { return service.heard.size() >= count; });
    return service.heard;
}

void release_answers(Fake_speech_service& service) {
    {
        const std::lock_guard<std::mutex> held(service.lock);
        service.released = true;
    }
    wake_service(service);
}

void stop_fake_speech_service(Fake_speech_service& service) {
    // Makes a second call harmless, as when the destructor follows an explicit stop.
    if (!service.thread.joinable()) {
        return;
    }
    {
        const std::lock_guard<std::mutex> held(service.lock);
        service.stopping = true;
    }
    wake_service(service);
    service.thread.join();
    close(service.listener);
    close(service.wake[0]);
    close(service.wake[1]);
    // The socket's file goes first, since rmdir removes only an empty folder.
    std::remove(service.path.c_str());
    rmdir(service.folder.c_str());
}

Fake_speech_service::~Fake_speech_service() {
    stop_fake_speech_service(*this);
}

}  // namespace test_support
