// The page's speech (src/speech_web.cpp) under node, with a stand-in of the page's live region
// (live_region_stand_in.js) that prints every change made to it; run_speech_web_test.sh compares
// the lines with speech_web_test.expected.
#include <string>

#include "speech.h"

int main() {
    if (!screen_reader_runs()) {
        return 1;
    }
    say("said before speech is on");
    set_speech_on(true);
    say("Speech on");
    say("");
    say("Options, 2 of 3");
    cancel_speech();
    say("Play, 1 of 3");
    for (int i = 1; i <= 17; ++i) {
        say("line " + std::to_string(i));
    }
    set_speech_on(false);
    say("said while off");
    cancel_speech();
    return 0;
}
