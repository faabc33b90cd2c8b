// The queue between the game and the speech thread: texts in order, a cancel that drops what
// waits, and a bound past which the oldest waiting text goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "speech_queue.h"

namespace {

// The queue's requests, taken out in order: "SAY text" or "CANCEL".
std::vector<std::string> take_all(Speech_queue& queue) {
    std::vector<std::string> taken;
    while (auto request = take_request(queue)) {
        taken.push_back(request->order == Speech_order::CANCEL ? "CANCEL" : "SAY " + request->text);
    }
    return taken;
}

TEST(SpeechQueueTest, TextsAndCancelsComeOutAsTheyWereQueued) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;  // a text, or "-" for a cancel
        std::vector<std::string> taken;
    };
    const std::vector<Case> cases = {
        {"texts in order", {"a", "b", "c"}, {"SAY a", "SAY b", "SAY c"}},
        {"a cancel drops what waits", {"a", "b", "-", "c"}, {"CANCEL", "SAY c"}},
        {"cancels one after the other are one", {"a", "-", "-", "-"}, {"CANCEL"}},
        {"a cancel after a cancel and a text", {"-", "a", "-", "b"}, {"CANCEL", "SAY b"}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        Speech_queue queue;
        for (const std::string& step : c.steps) {
            if (step == "-") {
                queue_cancel(queue);
            } else {
                queue_text(queue, step);
            }
        }
        EXPECT_EQ(take_all(queue), c.taken) << c.name;
        EXPECT_EQ(queue.dropped, 0U) << c.name;
    }
}

TEST(SpeechQueueTest, PastTheBoundTheOldestTextGoesAndACancelStays) {
    for (const bool cancel_first : {false, true}) {
        Speech_queue queue;
        if (cancel_first) {
            queue_cancel(queue);
        }
        const std::size_t extra = 5;
        for (std::size_t i = 0; i < SPEECH_QUEUE_BOUND + extra; ++i) {
            queue_text(queue, std::to_string(i));
        }
        EXPECT_EQ(texts_waiting(queue), SPEECH_QUEUE_BOUND);
        EXPECT_EQ(queue.dropped, extra);
        std::vector<std::string> expected;
        if (cancel_first) {
            expected.emplace_back("CANCEL");
        }
        for (std::size_t i = extra; i < SPEECH_QUEUE_BOUND + extra; ++i) {
            expected.push_back("SAY " + std::to_string(i));
        }
        EXPECT_EQ(take_all(queue), expected) << (cancel_first ? "after a cancel" : "texts alone");
    }
}

}  // namespace
