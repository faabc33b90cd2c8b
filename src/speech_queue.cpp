/*
 * Keeps waiting requests in sending order with a CANCEL only ever at the front: cancelling empties
 * the queue before adding one, and counting and dropping texts step over it.
 */
#include "speech_queue.h"

#include <utility>

namespace {

bool starts_with_cancel(const Speech_queue& queue) {
    return !queue.requests.empty() && queue.requests.front().order == Speech_order::CANCEL;
}

}  // namespace

std::size_t texts_waiting(const Speech_queue& queue) {
    return queue.requests.size() - (starts_with_cancel(queue) ? 1 : 0);
}

void queue_text(Speech_queue& queue, std::string text) {
    if (texts_waiting(queue) >= SPEECH_QUEUE_BOUND) {
        // With a CANCEL and 64 texts the queue holds 65 requests: index 1, the oldest text, goes
        // and the CANCEL stays.
        queue.requests.erase(queue.requests.begin() + (starts_with_cancel(queue) ? 1 : 0));
        ++queue.dropped;
    }
    queue.requests.push_back({Speech_order::SAY, std::move(text)});
}

void queue_cancel(Speech_queue& queue) {
    queue.requests.clear();
    queue.requests.push_back({Speech_order::CANCEL, {}});
}

std::optional<Speech_request> take_request(Speech_queue& queue) {
    if (queue.requests.empty()) {
        return std::nullopt;
    }
    Speech_request request = std::move(queue.requests.front());
    queue.requests.pop_front();
    return request;
}
