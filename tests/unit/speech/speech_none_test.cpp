// The silent speech of a build without a speech service (src/speech_none.cpp): the switch is
// kept, and each turning on says in one line that this build cannot speak.
#include <gtest/gtest.h>

#include <string>

#include "descriptor_capture.h"
#include "speech.h"

namespace {

TEST(SilentSpeechTest, EachTurningOnSaysOnceThatThisBuildCannotSpeak) {
    test_support::Descriptor_capture errors(2);
    EXPECT_FALSE(screen_reader_runs());
    EXPECT_FALSE(speech_is_on());
    set_speech_on(true);
    set_speech_on(true);
    EXPECT_TRUE(speech_is_on());
    say("Speech on");
    cancel_speech();
    set_speech_on(false);
    EXPECT_FALSE(speech_is_on());
    set_speech_on(true);
    close_speech();
    EXPECT_FALSE(speech_is_on());
    const std::string line =
        "combat-orvendal: no speech: this build of the game has no speech service; the game "
        "plays on without it\n";
    EXPECT_EQ(errors.restore(), line + line);
}

}  // namespace
