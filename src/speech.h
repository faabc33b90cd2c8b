// The game's voice, for a player who cannot see the screen: texts said one after the other
// through the system's speech service. On the desktop that is speech-dispatcher, the service
// desktop screen readers speak through; on the web, the page's live region, which the player's
// own screen reader reads out; a build for a system without either has a silent form. Which
// one is chosen by the build (cmake/Speech.cmake).
//
// Nothing here waits for the service. On the desktop the connection lives on a thread of its
// own, which sleeps until there is something to say and is fed by a queue of at most
// SPEECH_QUEUE_BOUND texts (speech_queue.h); a service that is missing, or does not answer,
// costs one line on standard error and the game plays on. The functions are the game thread's:
// call them from it alone.
#ifndef ORVENDAL_SPEECH_H
#define ORVENDAL_SPEECH_H

#include <string>

// Whether the player's screen reader listens to the game, so that speech starts on. On the
// desktop, the session bus's org.a11y.Status ScreenReaderEnabled, asked only of a bus that
// already runs (DBUS_SESSION_BUS_ADDRESS, else $XDG_RUNTIME_DIR/bus): no bus, nor the
// accessibility bus, is ever started for it, and a bus that does not answer costs 200 ms at
// most. On the web always true: a page cannot tell, and its live region is heard only through
// a screen reader that runs. Elsewhere false.
bool screen_reader_runs();

// Turns speech on or off for the rest of the run; nothing is stored. The first turning on
// connects to the service, and each turning on that finds no service that answers says so in
// one line on standard error. Off drops what is still queued and stops what the service is
// saying. Speech starts off.
void set_speech_on(bool on);
bool speech_is_on();

// Queues a text to be said after everything already queued; nothing while speech is off.
// Never waits: when the service has fallen SPEECH_QUEUE_BOUND texts behind, the oldest text
// still waiting is dropped for the new one.
void say(const std::string& text);

// Drops every text still queued and stops what the service is saying: a key the player presses
// silences what was said before it, and what the key does is said next.
void cancel_speech();

// Whether the player already hears what the game writes on standard output without it being
// said: on the web, where the page's message area is a live region of its own. Elsewhere
// false: the game says its lines when speech is on.
bool standard_output_is_heard();

// Ends the speech: what is queued is dropped and the service is left, waiting 200 ms at most
// for a service that does not answer. Also done at the program's end (std::exit included) once
// speech has been turned on. Speech may be turned on again afterwards, afresh.
void close_speech();

#endif  // ORVENDAL_SPEECH_H
