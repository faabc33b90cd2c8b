// Whether a screen reader runs, as the desktop's accessibility bus tells it on the session bus,
// asked through libdbus (which SDL2 already brings to the desktop). A private connection, made
// only to a bus that already runs, lives for the one question and is closed after it.
#include <dbus/dbus.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>

#include "deadline.h"
#include "speech.h"

namespace {

// How long the bus has, in all, to take the connection and answer: a bus that runs answers in
// a few milliseconds, and one that does not must not hold the game's start.
constexpr auto ANSWER_WAIT = std::chrono::milliseconds(200);

// The entries of a bus address that reach a bus through a Unix socket. The others start a bus
// of their own ("autolaunch:"), name none ("disabled:"), or connect over TCP, where connecting
// has no timeout.
std::string unix_entries(const std::string& addresses) {
    std::istringstream entries(addresses);
    std::string entry;
    std::string kept;
    while (std::getline(entries, entry, ';')) {
        if (entry.compare(0, 5, "unix:") == 0) {
            kept += (kept.empty() ? "" : ";") + entry;
        }
    }
    return kept;
}

// The session bus that already runs, or empty: the one DBUS_SESSION_BUS_ADDRESS names when it
// is set, else $XDG_RUNTIME_DIR/bus when that is a socket, as libdbus itself looks for it,
// without its last resort of starting a bus.
std::string existing_session_bus() {
    const char* named = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (named != nullptr && *named != '\0') {
        return unix_entries(named);
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') {
        return "";
    }
    const std::string path = std::string(runtime) + "/bus";
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode)) {
        return "";
    }
    char* escaped = dbus_address_escape_value(path.c_str());
    if (escaped == nullptr) {
        return "";
    }
    std::string address = std::string("unix:path=") + escaped;
    dbus_free(escaped);
    return address;
}

// Sends a call and takes its answer, or nullptr for an error, an answer that is not, or the
// deadline passed. Takes the message.
DBusMessage* ask(DBusConnection* bus, DBusMessage* call, Deadline deadline) {
    const int left = milliseconds_left(deadline);
    DBusMessage* reply = nullptr;
    if (left > 0) {
        DBusError error;
        dbus_error_init(&error);
        reply = dbus_connection_send_with_reply_and_block(bus, call, left, &error);
        dbus_error_free(&error);
    }
    dbus_message_unref(call);
    return reply;
}

// libdbus's calls wait for the authentication with no timeout: it is made here, step by step,
// each step waiting no later than the deadline.
bool authenticate(DBusConnection* bus, Deadline deadline) {
    while (!dbus_connection_get_is_authenticated(bus)) {
        const int left = milliseconds_left(deadline);
        if (left == 0 || !dbus_connection_read_write(bus, left)) {
            return false;
        }
    }
    return true;
}

// A bus takes no other call before the client's Hello.
bool greet(DBusConnection* bus, Deadline deadline) {
    DBusMessage* hello = dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                      DBUS_INTERFACE_DBUS, "Hello");
    if (hello == nullptr) {
        return false;
    }
    DBusMessage* reply = ask(bus, hello, deadline);
    if (reply == nullptr) {
        return false;
    }
    dbus_message_unref(reply);
    return true;
}

bool true_boolean_in_variant(DBusMessage* reply) {
    DBusMessageIter answer;
    DBusMessageIter value;
    if (!dbus_message_iter_init(reply, &answer) ||
        dbus_message_iter_get_arg_type(&answer) != DBUS_TYPE_VARIANT) {
        return false;
    }
    dbus_message_iter_recurse(&answer, &value);
    if (dbus_message_iter_get_arg_type(&value) != DBUS_TYPE_BOOLEAN) {
        return false;
    }
    dbus_bool_t enabled = FALSE;
    dbus_message_iter_get_basic(&value, &enabled);
    return enabled != FALSE;
}

// org.a11y.Status's ScreenReaderEnabled, of org.a11y.Bus at /org/a11y/bus. The call does not
// start the accessibility bus when it is not running: without it no screen reader runs either.
bool screen_reader_enabled(DBusConnection* bus, Deadline deadline) {
    DBusMessage* get = dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                                    DBUS_INTERFACE_PROPERTIES, "Get");
    if (get == nullptr) {
        return false;
    }
    const char* interface = "org.a11y.Status";
    const char* property = "ScreenReaderEnabled";
    if (!dbus_message_append_args(get, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &property,
                                  DBUS_TYPE_INVALID)) {
        dbus_message_unref(get);
        return false;
    }
    dbus_message_set_auto_start(get, FALSE);
    DBusMessage* reply = ask(bus, get, deadline);
    if (reply == nullptr) {
        return false;
    }
    const bool enabled = true_boolean_in_variant(reply);
    dbus_message_unref(reply);
    return enabled;
}

}  // namespace

bool screen_reader_runs() {
    const std::string address = existing_session_bus();
    if (address.empty()) {
        return false;
    }
    const Deadline deadline = std::chrono::steady_clock::now() + ANSWER_WAIT;
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* bus = dbus_connection_open_private(address.c_str(), &error);
    dbus_error_free(&error);
    if (bus == nullptr) {
        return false;
    }
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    const bool runs =
        authenticate(bus, deadline) && greet(bus, deadline) && screen_reader_enabled(bus, deadline);
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    return runs;
}
