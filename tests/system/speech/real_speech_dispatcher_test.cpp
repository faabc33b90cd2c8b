// The desktop's speech against Debian's own speech-dispatcher, with its espeak-ng module, on a
// socket of the test's own: the service is started with a configuration of the test's (in a
// temporary folder), which sends the sound to libao's null driver, so that no sound device is
// needed and every message is spoken to its end. What reached the synthesiser is read from the
// service's log, at its most detailed level.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "descriptor_capture.h"
#include "processes.h"
#include "speech.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

const fs::path SYSTEM_CONFIGURATION = "/etc/speech-dispatcher";
const fs::path ESPEAK_MODULE = "/usr/lib/speech-dispatcher-modules/sd_espeak-ng";

// Whether something listens on a Unix socket (the socket's file comes a moment before).
bool listens(const fs::path& path) {
    const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket API's own cast
    const bool accepted =
        connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(probe);
    return accepted;
}

// Whether the texts reached the synthesiser in the order given, as the service's log tells.
bool spoken_in_order(const fs::path& log, const std::vector<std::string>& texts) {
    const std::string said = window_tests::read_file(log.string());
    std::size_t from = 0;
    for (const std::string& text : texts) {
        const std::size_t at = said.find("<speak>" + text + "</speak>", from);
        if (at == std::string::npos) {
            return false;
        }
        from = at;
    }
    return true;
}

class RealSpeechDispatcherTest : public ::testing::Test {
protected:
    fs::path folder;
    window_tests::Process service;

    void SetUp() override {
        if (!window_tests::on_path("speech-dispatcher") || !fs::exists(ESPEAK_MODULE) ||
            !fs::exists(SYSTEM_CONFIGURATION / "speechd.conf")) {
            GTEST_SKIP() << "speech-dispatcher and speech-dispatcher-espeak-ng are not installed "
                            "(scripts/setup --test installs them)";
        }
        char name[] = "/tmp/orvendal-speechd-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        for (const char* sub : {"run", "home", "logs"}) {
            fs::create_directories(folder / sub);
        }
        fs::copy(SYSTEM_CONFIGURATION, folder / "configuration", fs::copy_options::recursive);
        std::ofstream(folder / "configuration" / "speechd.conf", std::ios::app)
            << "\nAudioOutputMethod \"libao\"\nDefaultModule espeak-ng\n";
        std::ofstream(folder / "home" / ".libao") << "default_driver=null\n";
        const fs::path socket = folder / "run" / "speechd.sock";
        service = window_tests::start(
            {"speech-dispatcher", "--run-single", "--communication-method", "unix_socket",
             "--socket-path", socket.string(), "--timeout", "0", "--log-level", "5", "--log-dir",
             (folder / "logs").string(), "--config-dir", (folder / "configuration").string()},
            {{"HOME", (folder / "home").string()},
             {"XDG_RUNTIME_DIR", (folder / "run").string()},
             {"XDG_CONFIG_HOME", (folder / "home" / ".config").string()}},
            (folder / "service.out").string(), (folder / "service.err").string());
        const auto deadline = steady_clock::now() + milliseconds(15000);
        while (!listens(socket) && steady_clock::now() < deadline &&
               window_tests::running(service)) {
            std::this_thread::sleep_for(milliseconds(50));
        }
        ASSERT_TRUE(listens(socket)) << "speech-dispatcher did not start: "
                                     << window_tests::read_file((folder / "service.err").string());
        setenv("SPEECHD_ADDRESS", ("unix_socket:" + socket.string()).c_str(), 1);
        setenv("SPEECHD_CMD", "/nonexistent/speech-dispatcher", 1);
    }

    void TearDown() override {
        close_speech();
        unsetenv("SPEECHD_ADDRESS");
        if (service.pid > 0) {
            kill(service.pid, SIGTERM);  // it ends its modules itself
            if (!window_tests::wait_for_end(service, milliseconds(3000))) {
                window_tests::stop(service);
            }
        }
        if (!folder.empty()) {
            fs::remove_all(folder);
        }
    }

    fs::path log() const { return folder / "logs" / "speech-dispatcher.log"; }
};

TEST_F(RealSpeechDispatcherTest, TheTextsSaidReachTheSynthesiserInOrder) {
    test_support::Descriptor_capture errors(2);
    set_speech_on(true);
    const std::vector<std::string> texts = {"Speech on", "Options",
                                            "Odric le dieu casts Fire Ball"};
    for (const std::string& text : texts) {
        say(text);
    }
    const auto deadline = steady_clock::now() + milliseconds(20000);
    while (!spoken_in_order(log(), texts) && steady_clock::now() < deadline) {
        std::this_thread::sleep_for(milliseconds(100));
    }
    EXPECT_TRUE(spoken_in_order(log(), texts));

    // After a cancel what follows is still said.
    cancel_speech();
    say("Play, 1 of 3");
    while (!spoken_in_order(log(), {"Play, 1 of 3"}) && steady_clock::now() < deadline) {
        std::this_thread::sleep_for(milliseconds(100));
    }
    EXPECT_TRUE(spoken_in_order(log(), {"Play, 1 of 3"}));
    close_speech();
    EXPECT_EQ(errors.restore(), "");
}

}  // namespace
