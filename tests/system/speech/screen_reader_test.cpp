// The screen reader check (screen_reader_runs) against a session bus of the test's own: a
// dbus-daemon on a socket in a temporary folder, and on it a stand-in of the accessibility bus
// (org.a11y.Bus) that answers org.a11y.Status's ScreenReaderEnabled. The check asks only a bus
// that already runs, never has the accessibility bus started for it, and gives up on a bus that
// does not answer.
#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "processes.h"
#include "speech.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Whether a file holds some text before the time is up.
bool wait_for_text(const fs::path& path, milliseconds within) {
    const auto deadline = steady_clock::now() + within;
    // An empty file and a missing one are told apart by nobody here: the first text read, whatever
    // it says, ends the wait.
    while (window_tests::read_file(path.string()).empty()) {
        if (steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(milliseconds(20));
    }
    return true;
}

// Answers ScreenReaderEnabled with `enabled` on the bus until stopped; every other call gets an
// error.
struct Accessibility_bus {
    // These flags are the only link between the test's thread and the serving thread, hence
    // atomic. This one is read anew for each Get, so a test can change the answer while the thread
    // runs.
    std::atomic<bool> enabled{false};
    std::atomic<bool> silent{false};  // takes the calls and never answers
    std::atomic<bool> stopping{false};
    // Set once the name org.a11y.Bus is owned. It stays false when connecting, registering or
    // taking the name fails.
    std::atomic<bool> named{false};
    std::thread thread;
};

// Answers one Get call, whose arguments are two strings, an interface and a property. Any other
// pair, or arguments of other types, gets the unknown property error, so a check that asked for
// the wrong thing would not be told true.
void answer_get(DBusConnection* bus, DBusMessage* call, bool enabled) {
    const char* interface = nullptr;
    const char* property = nullptr;
    DBusMessage* reply = nullptr;
    if (dbus_message_get_args(call, nullptr, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING,
                              &property, DBUS_TYPE_INVALID) &&
        std::strcmp(interface, "org.a11y.Status") == 0 &&
        std::strcmp(property, "ScreenReaderEnabled") == 0) {
        reply = dbus_message_new_method_return(call);
        DBusMessageIter answer;
        DBusMessageIter value;
        // libdbus reads a boolean through a pointer to its own dbus_bool_t, which is wider than a
        // C++ bool, so the address of `enabled` would not do.
        const dbus_bool_t on = enabled ? TRUE : FALSE;
        dbus_message_iter_init_append(reply, &answer);
        // Get returns its value inside a variant, so the boolean goes into a container of its own.
        // That container must be closed before the reply is sent.
        dbus_message_iter_open_container(&answer, DBUS_TYPE_VARIANT, DBUS_TYPE_BOOLEAN_AS_STRING,
                                         &value);
        dbus_message_iter_append_basic(&value, DBUS_TYPE_BOOLEAN, &on);
        dbus_message_iter_close_container(&answer, &value);
    } else {
        reply = dbus_message_new_error(call, DBUS_ERROR_UNKNOWN_PROPERTY, "no such property");
    }
    // Sending takes a reference of its own to the message, so the one held here can be dropped at
    // once.
    dbus_connection_send(bus, reply, nullptr);
    dbus_message_unref(reply);
}

void serve_accessibility_bus(Accessibility_bus& status, const std::string& address) {
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* bus = dbus_connection_open_private(address.c_str(), &error);
    // The order matters: a connection opened by address must register with the bus before it asks
    // for anything else, a name included. With DO_NOT_QUEUE the name is had now or not at all, so
    // success means that calls to org.a11y.Bus come here.
    if (bus == nullptr || !dbus_bus_register(bus, &error) ||
        dbus_bus_request_name(bus, "org.a11y.Bus", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
        dbus_error_free(&error);
        return;
    }
    status.named = true;
    // Each wait lasts 20 ms at most, so a stop is noticed soon even when no call comes. The result
    // is false once the connection is lost, which also ends the loop.
    while (!status.stopping && dbus_connection_read_write(bus, 20)) {
        // One read can bring several messages, so the queue is emptied before the next wait. Each
        // message popped belongs to this loop, which releases it below, answered or not.
        while (DBusMessage* call = dbus_connection_pop_message(bus)) {
            if (status.silent) {
                // The call is left unanswered.
            } else if (dbus_message_is_method_call(call, DBUS_INTERFACE_PROPERTIES, "Get") &&
                       dbus_message_has_path(call, "/org/a11y/bus")) {
                answer_get(bus, call, status.enabled);
            } else if (dbus_message_get_type(call) == DBUS_MESSAGE_TYPE_METHOD_CALL) {
                // Only method calls get this error. The bus also sends signals, such as the one
                // that tells of the name acquired, and those expect no reply.
                DBusMessage* reply = dbus_message_new_error(call, DBUS_ERROR_UNKNOWN_METHOD, "no");
                dbus_connection_send(bus, reply, nullptr);
                dbus_message_unref(reply);
            }
            dbus_message_unref(call);
        }
    }
    // A private connection must be closed before its last reference is dropped.
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
}

class ScreenReaderTest : public ::testing::Test {
protected:
    fs::path folder;
    window_tests::Process daemon;
    Accessibility_bus accessibility;

    void SetUp() override {
        if (!window_tests::on_path("dbus-daemon")) {
            GTEST_SKIP() << "dbus-daemon is not installed (Debian's dbus-daemon)";
        }
        // mkdtemp writes the folder's name over the X's, so this is an array that can be changed,
        // not a pointer to a literal.
        char name[] = "/tmp/orvendal-bus-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        fs::create_directories(folder / "services");
        fs::create_directories(folder / "empty");
        // Were the accessibility bus ever started for the check, this file would tell it.
        std::ofstream(folder / "services" / "org.a11y.Bus.service")
            << "[D-BUS Service]\nName=org.a11y.Bus\nExec=/bin/sh -c 'touch "
            << (folder / "accessibility-bus-started").string() << "'\n";
        // The socket is called "bus" so that the folder itself can serve as XDG_RUNTIME_DIR, where
        // a session bus is looked for under that name. The stream is a temporary, closed at the
        // end of the statement, so the file is complete before the daemon reads it.
        std::ofstream(folder / "bus.conf")
            << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\""
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>session</type>"
               "<listen>unix:path="
            << (folder / "bus").string() << "</listen><servicedir>"
            << (folder / "services").string()
            << "</servicedir><auth>EXTERNAL</auth>"
               "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
               "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
        // Without a fork, the process started here is the bus itself, the one that TearDown stops.
        daemon =
            window_tests::start({"dbus-daemon", "--nofork", "--print-address",
                                 "--config-file=" + (folder / "bus.conf").string()},
                                {}, (folder / "bus.out").string(), (folder / "bus.err").string());
        // It prints its address once it listens.
        ASSERT_TRUE(wait_for_text(folder / "bus.out", milliseconds(10000)))
            << "the bus did not start: " << window_tests::read_file((folder / "bus.err").string());
    }

    void TearDown() override {
        // Comes first: the thread uses a member of this fixture and must be joined before the
        // fixture is destroyed. googletest calls TearDown after a skipped or failed SetUp too, so
        // each step here allows for what was not started.
        stop_accessibility_bus();
        if (daemon.pid > 0) {
            window_tests::stop(daemon);
        }
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        unsetenv("XDG_RUNTIME_DIR");
        if (!folder.empty()) {
            fs::remove_all(folder);
        }
    }

    std::string bus_address() const { return "unix:path=" + (folder / "bus").string(); }

    void start_accessibility_bus(bool enabled) {
        accessibility.enabled = enabled;
        // std::thread copies its arguments, and atomics cannot be copied, so the flags are passed
        // by reference.
        accessibility.thread =
            std::thread(serve_accessibility_bus, std::ref(accessibility), bus_address());
        const auto deadline = steady_clock::now() + milliseconds(10000);
        // Without this wait a test could ask before the name has an owner, and get false for that
        // reason alone.
        while (!accessibility.named && steady_clock::now() < deadline) {
            std::this_thread::sleep_for(milliseconds(10));
        }
        ASSERT_TRUE(accessibility.named) << "the stand-in did not take the name org.a11y.Bus";
    }

    void stop_accessibility_bus() {
        if (accessibility.thread.joinable()) {
            accessibility.stopping = true;
            accessibility.thread.join();
        }
    }

    // Sets or removes the two variables the check reads.
    static void bus_environment(const std::optional<std::string>& address,
                                const std::optional<std::string>& runtime) {
        for (const auto& [name, value] : {std::pair{"DBUS_SESSION_BUS_ADDRESS", address},
                                          std::pair{"XDG_RUNTIME_DIR", runtime}}) {
            // Unset and empty are kept apart: no value removes the variable, while "" sets it to
            // an empty text, which is a case of its own below.
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }
};

TEST_F(ScreenReaderTest, TheAccessibilityBusSaysWhetherAScreenReaderRuns) {
    start_accessibility_bus(true);
    bus_environment(bus_address(), std::nullopt);
    for (const bool enabled : {true, false, true}) {
        accessibility.enabled = enabled;
        EXPECT_EQ(screen_reader_runs(), enabled);
    }
}

TEST_F(ScreenReaderTest, OnlyABusAlreadyRunningIsAsked) {
    start_accessibility_bus(true);
    const std::string runtime = folder.string();
    const std::string no_bus_there = (folder / "empty").string();
    std::ofstream(folder / "empty" / "bus") << "not a socket";
    struct Case {
        const char* name;
        std::optional<std::string> address;  // DBUS_SESSION_BUS_ADDRESS
        std::optional<std::string> runtime;  // XDG_RUNTIME_DIR
        bool runs;
    };
    const std::vector<Case> cases = {
        {"the bus named", bus_address(), std::nullopt, true},
        {"the second of two addresses", "unix:path=" + no_bus_there + "/none;" + bus_address(),
         std::nullopt, true},
        {"the runtime folder's bus", std::nullopt, runtime, true},
        {"an empty address is none", "", runtime, true},
        {"an address that names no bus", "disabled:", runtime, false},
        {"a runtime folder whose bus is a file", std::nullopt, no_bus_there, false},
        {"neither", std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        bus_environment(c.address, c.runtime);
        EXPECT_EQ(screen_reader_runs(), c.runs) << c.name;
    }
}

TEST_F(ScreenReaderTest, TheAccessibilityBusIsNeverStartedForTheQuestion) {
    // Nobody has the name, but the bus could start it (services/org.a11y.Bus.service).
    bus_environment(bus_address(), std::nullopt);
    EXPECT_FALSE(screen_reader_runs());
    // A service would be started in a process of its own, after the check has returned. The pause
    // gives it time to leave its file, so that the file's absence means something.
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_FALSE(fs::exists(folder / "accessibility-bus-started"));
}

TEST_F(ScreenReaderTest, ABusThatDoesNotAnswerIsGivenUpOnAtOnce) {
    // The accessibility bus takes the question and never answers.
    start_accessibility_bus(true);
    accessibility.silent = true;
    bus_environment(bus_address(), std::nullopt);
    auto start = steady_clock::now();
    EXPECT_FALSE(screen_reader_runs());
    EXPECT_LT(steady_clock::now() - start, milliseconds(1000));

    // A socket that takes connections into its backlog and never says a word.
    const fs::path silent = folder / "silent";
    // Here the silence comes earlier than above: connecting succeeds without an accept, but the
    // bus's opening handshake gets no reply, so the question itself cannot even be put.
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, silent.c_str(), sizeof(address.sun_path) - 1);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket API's own cast
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    bus_environment("unix:path=" + silent.string(), std::nullopt);
    // The clock starts again, so that each kind of silence has the whole second to itself.
    start = steady_clock::now();
    EXPECT_FALSE(screen_reader_runs());
    EXPECT_LT(steady_clock::now() - start, milliseconds(1000));
    close(listener);
}

}  // namespace
