// A speech form for tests of the game on the test double (speech.h): nothing is said aloud, and
// what the game would say is kept, in order, with its cancels. A test links it as a source of
// its own (orvendal_recorded_speech), in place of the build's form, so that no test reaches a
// speech service of the machine it runs on.
#ifndef ORVENDAL_TESTS_RECORDED_SPEECH_H
#define ORVENDAL_TESTS_RECORDED_SPEECH_H

#include <string>
#include <vector>

namespace test_support {

// What stands in the record for a cancel.
inline const char* const CANCELLED = "<cancel>";

// The texts said while speech was on, and a CANCELLED for each cancel while it was on.
const std::vector<std::string>& speech_record();
// The record emptied, speech off, and what the checks answer set back: no screen reader, the
// lines of standard output not heard elsewhere.
void forget_speech();
// What screen_reader_runs and standard_output_is_heard answer from now on.
void pretend_screen_reader_runs(bool runs);
void pretend_standard_output_is_heard(bool heard);

// The record from its last CANCELLED on: what a player hears of it once it has been said.
std::vector<std::string> said_since_last_cancel();

}  // namespace test_support

#endif  // ORVENDAL_TESTS_RECORDED_SPEECH_H
