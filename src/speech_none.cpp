// The speech of a build for a system with no speech service the game can use: the switch is
// kept, nothing is said, and each turning on says so on standard error.
#include "speech.h"
#include "standard_streams.h"

namespace {

bool speech_on = false;

}  // namespace

bool screen_reader_runs() {
    return false;
}

void set_speech_on(bool on) {
    if (on && !speech_on) {
        report_on_standard_error(
            "no speech: this build of the game has no speech service; the game plays on without "
            "it");
    }
    speech_on = on;
}

bool speech_is_on() {
    return speech_on;
}

void say(const std::string& /*text*/) {}

void cancel_speech() {}

bool standard_output_is_heard() {
    return false;
}

void close_speech() {
    speech_on = false;
}
