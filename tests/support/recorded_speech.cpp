/*
 * Keeps speech in memory: say and cancel_speech append to one record, shared with the test_support
 * functions that read it back or set what the checks answer. Speech starts off, so nothing is
 * recorded until set_speech_on(true).
 */
#include "recorded_speech.h"

#include <algorithm>

#include "speech.h"

namespace {

struct Recorded_speech {
    std::vector<std::string> record;
    bool on = false;
    bool screen_reader = false;
    bool output_heard = false;
};

// Lives as long as the process, so state carries over between tests until forget_speech.
Recorded_speech& recorded() {
    static Recorded_speech speech;
    return speech;
}

}  // namespace

namespace test_support {

const std::vector<std::string>& speech_record() {
    return recorded().record;
}

void forget_speech() {
    recorded() = Recorded_speech{};
}

void pretend_screen_reader_runs(bool runs) {
    recorded().screen_reader = runs;
}

void pretend_standard_output_is_heard(bool heard) {
    recorded().output_heard = heard;
}

std::vector<std::string> said_since_last_cancel() {
    const std::vector<std::string>& record = recorded().record;
    // Searches backwards; base() points just past the match, so {"a", "<cancel>", "b"} gives
    // {"b"}. Without a cancel it equals begin(), giving the whole record.
    const auto last = std::find(record.rbegin(), record.rend(), std::string(CANCELLED));
    return {last.base(), record.end()};
}

}  // namespace test_support

bool screen_reader_runs() {
    return recorded().screen_reader;
}

void set_speech_on(bool on) {
    recorded().on = on;
}

bool speech_is_on() {
    return recorded().on;
}

void say(const std::string& text) {
    if (recorded().on && !text.empty()) {
        recorded().record.push_back(text);
    }
}

void cancel_speech() {
    if (recorded().on) {
        recorded().record.emplace_back(test_support::CANCELLED);
    }
}

bool standard_output_is_heard() {
    return recorded().output_heard;
}

void close_speech() {
    // The record stays readable after closing.
    recorded().on = false;
}
