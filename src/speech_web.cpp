// The page's speech: texts added to its live region, an element of id "speech" that the page
// keeps out of sight and marks aria-live, so that the player's screen reader reads each one out
// as it comes. The screen reader queues them, in order; a cancel empties the region, so that
// nothing older is read from it again, but cannot silence what the screen reader has begun. A
// page without the region (the replays under node have no page at all) says nothing.
#include <emscripten.h>

#include "speech.h"

namespace {

bool speech_on = false;

// clang-format off
EM_JS(void, add_to_live_region, (const char* text), {
    var region = typeof document === "undefined" ? null : document.getElementById("speech");
    if (!region) return;
    var line = document.createElement("p");
    line.textContent = UTF8ToString(text);
    region.appendChild(line);
    // The last lines are enough: what was read stays only for a screen reader's review.
    while (region.childNodes.length > 16) region.removeChild(region.firstChild);
});

EM_JS(void, empty_live_region, (), {
    var region = typeof document === "undefined" ? null : document.getElementById("speech");
    if (region) region.textContent = "";
});
// clang-format on

}  // namespace

bool screen_reader_runs() {
    return true;
}

void set_speech_on(bool on) {
    if (!on) {
        empty_live_region();
    }
    speech_on = on;
}

bool speech_is_on() {
    return speech_on;
}

void say(const std::string& text) {
    if (speech_on && !text.empty()) {
        add_to_live_region(text.c_str());
    }
}

void cancel_speech() {
    if (speech_on) {
        empty_live_region();
    }
}

bool standard_output_is_heard() {
    return true;
}

void close_speech() {
    set_speech_on(false);
}
