// The desktop's speech against a stand-in speech-dispatcher on a socket of the test's own
// (fake_speech_service.h): what is said arrives in order, a cancel drops what is still queued,
// a service that never answers or is not there keeps neither the game nor its closing waiting
// and is told in one line on standard error, and the speech thread sleeps while nothing is said.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "capture.h"
#include "descriptor_capture.h"
#include "fake_speech_service.h"
#include "speech.h"
#include "speech_queue.h"
#include "speech_threads.h"

// libspeechd's spd_open2 does not free its account of starting the service (130 bytes) when
// it cannot connect: the sanitizers' leak check is told so, and unwinds every allocation fully to
// find that caller (glib and the C library keep no frame pointers).
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming): the sanitizers' hook
extern "C" const char* __lsan_default_suppressions() {
    return "leak:spd_open2\n";
}
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming): the sanitizers' hook
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;
using test_support::Descriptor_capture;
using test_support::Fake_answers;
using test_support::heard_by;
using test_support::lines_of;
using test_support::speech_threads;
using test_support::start_fake_speech_service;
using test_support::times_it_ran;

// The lines on standard error once there are at least `count`, or when the time is up.
std::vector<std::string> error_lines(const Descriptor_capture& errors, std::size_t count,
                                     milliseconds within = milliseconds(5000)) {
    const auto deadline = steady_clock::now() + within;
    std::vector<std::string> lines = lines_of(errors.text());
    while (lines.size() < count && steady_clock::now() < deadline) {
        std::this_thread::sleep_for(milliseconds(20));
        lines = lines_of(errors.text());
    }
    return lines;
}

milliseconds since(steady_clock::time_point start) {
    return std::chrono::duration_cast<milliseconds>(steady_clock::now() - start);
}

std::vector<std::string> spoken(const std::vector<std::string>& texts) {
    std::vector<std::string> requests;
    requests.reserve(texts.size());
    for (const std::string& text : texts) {
        requests.push_back("SPEAK " + text);
    }
    return requests;
}

class SpeechServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // libspeechd starts speech-dispatcher where none listens: never the machine's own here.
        setenv("SPEECHD_CMD", "/nonexistent/speech-dispatcher", 1);
    }
    void TearDown() override {
        close_speech();
        unsetenv("SPEECHD_ADDRESS");
    }
    static void listen_to(const test_support::Fake_speech_service& service) {
        setenv("SPEECHD_ADDRESS", test_support::speech_address(service).c_str(), 1);
    }
};

TEST_F(SpeechServiceTest, TextsArriveInTheOrderSaidAndOffSilencesTheService) {
    auto service = start_fake_speech_service(Fake_answers::AT_ONCE);
    listen_to(*service);
    const Descriptor_capture errors(2);
    say("before speech is on");
    set_speech_on(true);
    EXPECT_TRUE(speech_is_on());
    const std::vector<std::string> texts = {"Speech on", "Options, 2 of 3",
                                            "Odric le dieu casts Fire Ball", ".. a dot first"};
    for (const std::string& text : texts) {
        say(text);
    }
    EXPECT_EQ(heard_by(*service, texts.size()), spoken(texts));

    set_speech_on(false);
    EXPECT_FALSE(speech_is_on());
    say("said while off");
    set_speech_on(true);
    say("Speech on");
    std::vector<std::string> expected = spoken(texts);
    expected.insert(expected.end(), {"CANCEL", "SPEAK Speech on"});
    EXPECT_EQ(heard_by(*service, expected.size()), expected);

    close_speech();
    expected.emplace_back("CANCEL");
    EXPECT_EQ(heard_by(*service, expected.size()), expected) << "closing silences the service";
    EXPECT_EQ(lines_of(errors.text()), std::vector<std::string>{});
}

TEST_F(SpeechServiceTest, ACancelDropsWhatIsStillQueued) {
    // While the connection is being made nothing is sent yet: the cancel drops all before it.
    auto held = start_fake_speech_service(Fake_answers::HELD);
    listen_to(*held);
    set_speech_on(true);
    for (const char* text : {"Play, 1 of 3", "Options, 2 of 3", "Quit, 3 of 3"}) {
        say(text);
    }
    cancel_speech();
    say("Options");
    test_support::release_answers(*held);
    EXPECT_EQ(heard_by(*held, 2), (std::vector<std::string>{"CANCEL", "SPEAK Options"}));
    close_speech();

    // What the service already has is stopped by the cancel, and what follows is said.
    auto at_once = start_fake_speech_service(Fake_answers::AT_ONCE);
    listen_to(*at_once);
    set_speech_on(true);
    say("Your turn");
    EXPECT_EQ(heard_by(*at_once, 1), spoken({"Your turn"}));
    cancel_speech();
    say("Up");
    EXPECT_EQ(heard_by(*at_once, 3),
              (std::vector<std::string>{"SPEAK Your turn", "CANCEL", "SPEAK Up"}));
}

TEST_F(SpeechServiceTest, ServiceThatNeverAnswersKeepsNeitherTheGameNorItsClosingWaiting) {
    // NEVER: not even the first question is answered. HELD: the first is, then nothing, which
    // leaves the speech thread inside libspeechd's wait when the game closes.
    for (const Fake_answers answers : {Fake_answers::NEVER, Fake_answers::HELD}) {
        const char* name = answers == Fake_answers::NEVER ? "never answers" : "stops answering";
        auto service = start_fake_speech_service(answers);
        listen_to(*service);
        const auto start = steady_clock::now();
        set_speech_on(true);
        for (std::size_t i = 0; i < 3 * SPEECH_QUEUE_BOUND; ++i) {
            say("text " + std::to_string(i));
            if (i % 10 == 0) {
                cancel_speech();
            }
        }
        set_speech_on(false);
        set_speech_on(true);
        say("last");
        EXPECT_LT(since(start), milliseconds(500)) << name << ": the game waited";

        const auto closing = steady_clock::now();
        close_speech();
        EXPECT_LT(since(closing), milliseconds(1000)) << name << ": closing waited";
        EXPECT_EQ(heard_by(*service, 1, milliseconds(100)), std::vector<std::string>{}) << name;
    }
}

TEST_F(SpeechServiceTest, NoServiceThatAnswersIsToldInOneLineEachTimeSpeechIsTurnedOn) {
    auto silent = start_fake_speech_service(Fake_answers::NEVER);
    auto other = start_fake_speech_service(Fake_answers::OTHER_PROTOCOL);
    const std::string missing = "/nonexistent/speech-dispatcher/speechd.sock";
    struct Case {
        const char* name;
        std::string address;
        std::string line;  // what the line says, after "combat-orvendal: no speech: "
    };
    const std::vector<Case> cases = {
        {"nothing listens", "unix_socket:" + missing,
         "cannot reach speech-dispatcher: Can't connect to unix socket " + missing +
             ": No such file or directory. Autospawn: Autospawn failed."},
        {"it never answers", test_support::speech_address(*silent),
         "speech-dispatcher at " + silent->path + " does not answer"},
        {"it answers in another protocol", test_support::speech_address(*other),
         "speech-dispatcher at " + other->path +
             " answers in another protocol than speech-dispatcher's"},
        {"an address of no kind it knows", "carrier_pigeon:loft",
         "SPEECHD_ADDRESS names no speech service the game can reach (Unknown or unsupported "
         "communication method)"},
    };
    const std::string prefix = "combat-orvendal: no speech: ";
    const std::string ending = "; the game plays on without it";
    for (const Case& c : cases) {
        setenv("SPEECHD_ADDRESS", c.address.c_str(), 1);
        const Descriptor_capture errors(2);
        set_speech_on(true);
        say("Speech on");
        std::vector<std::string> lines = error_lines(errors, 1);
        ASSERT_EQ(lines.size(), 1U) << c.name;
        EXPECT_EQ(lines[0].substr(0, prefix.size() + c.line.size()), prefix + c.line) << c.name;
        EXPECT_EQ(lines[0].substr(lines[0].size() - ending.size()), ending) << c.name;
        EXPECT_TRUE(speech_is_on()) << c.name << ": the switch is the player's";

        set_speech_on(false);
        set_speech_on(true);
        lines = error_lines(errors, 2);
        EXPECT_EQ(lines.size(), 2U) << c.name << ": turned on again, tried again";
        close_speech();
        EXPECT_EQ(error_lines(errors, 3, milliseconds(100)).size(), 2U) << c.name;
    }
}

TEST_F(SpeechServiceTest, PastTheQueuesBoundTheNewestTextsAreSaid) {
    auto service = start_fake_speech_service(Fake_answers::HELD);
    listen_to(*service);
    set_speech_on(true);
    const std::size_t extra = 20;
    std::vector<std::string> newest;
    for (std::size_t i = 0; i < SPEECH_QUEUE_BOUND + extra; ++i) {
        say("text " + std::to_string(i));
        if (i >= extra) {
            newest.push_back("text " + std::to_string(i));
        }
    }
    test_support::release_answers(*service);
    EXPECT_EQ(heard_by(*service, newest.size()), spoken(newest));
    EXPECT_EQ(heard_by(*service, newest.size() + 1, milliseconds(300)).size(), newest.size());
}

TEST_F(SpeechServiceTest, TheSpeechThreadSleepsWhileNothingIsSaid) {
    auto service = start_fake_speech_service(Fake_answers::AT_ONCE);
    listen_to(*service);
    const std::set<std::string> earlier = speech_threads();
    set_speech_on(true);
    say("Your turn");
    ASSERT_EQ(heard_by(*service, 1), spoken({"Your turn"}));
    std::vector<std::string> started;
    for (const std::string& thread : speech_threads()) {
        if (earlier.count(thread) == 0) {
            started.push_back(thread);
        }
    }
    ASSERT_EQ(started.size(), 1U) << "turning speech on started no thread named speech, or two";
    std::this_thread::sleep_for(milliseconds(200));  // it takes the answer, then sleeps
    const long long before = times_it_ran(started[0]);
    std::this_thread::sleep_for(milliseconds(1500));
    EXPECT_EQ(times_it_ran(started[0]), before);
    say("Up");
    EXPECT_EQ(heard_by(*service, 2), spoken({"Your turn", "Up"}));
    EXPECT_GT(times_it_ran(started[0]), before) << "the count does not see it run";
}

}  // namespace
