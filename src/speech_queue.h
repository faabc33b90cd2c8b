// What waits to be sent to the speech service, in order: texts to say, and the cancelling of
// everything said before. Plain data, used under the speech's lock by the game thread, which
// adds, and the speech thread, which takes (speech_speechd.cpp).
#ifndef ORVENDAL_SPEECH_QUEUE_H
#define ORVENDAL_SPEECH_QUEUE_H

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

// How many texts may wait at once. The speech thread sends each text as soon as the service
// takes it, so texts wait only while the service is slow to answer; past the bound the oldest
// waiting text is dropped, because the newest tell what the game shows now.
constexpr std::size_t SPEECH_QUEUE_BOUND = 64;

enum class Speech_order { SAY, CANCEL };

struct Speech_request {
    Speech_order order = Speech_order::SAY;
    std::string text;  // SAY only
};

struct Speech_queue {
    std::deque<Speech_request> requests;  // at most one CANCEL, always the first
    std::size_t dropped = 0;              // texts dropped for the bound so far
};

// Adds a text after the others, dropping the oldest waiting text when SPEECH_QUEUE_BOUND wait.
void queue_text(Speech_queue& queue, std::string text);
// Drops every waiting text: what is queued next is sent after one cancel of what the service
// still says.
void queue_cancel(Speech_queue& queue);
// The first request, taken out of the queue; nullopt when it is empty.
std::optional<Speech_request> take_request(Speech_queue& queue);
// The number of texts waiting.
std::size_t texts_waiting(const Speech_queue& queue);

#endif  // ORVENDAL_SPEECH_QUEUE_H
