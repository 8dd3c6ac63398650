#include "Pages/SpokenContent/SpeakVoiceSample.h"
#include "Platform/Simulated/ScriptedSpeechService.h"
#include "Platform/SpeechVoicePreferences.h"
#include "Support/TestServices.h"

using Platform::SpeechUtterance;

namespace {
class SpeakVoiceSampleTest : public ServicesTest {
protected:
    Platform::ScriptedSpeechService& speech() {
        return static_cast<Platform::ScriptedSpeechService&>(services().speech());
    }
};
} // namespace

TEST_F(SpeakVoiceSampleTest, EmptyTextOrLanguageSpeaksNothingButMarksTheSynthesizer) {
    for (const auto& [text, language] : {std::pair<QString, QString>{"", "en-US"}, {"word", ""}}) {
        auto synthesizer = speech().makeSynthesizer();
        speakVoiceSample({text, "wɜːd", {}}, language, synthesizer);
        scheduler().runUntilIdle();
        EXPECT_TRUE(synthesizer->isInternal());
        EXPECT_FALSE(synthesizer->isSpeaking());
    }
    EXPECT_TRUE(speech().spoken().empty());
}

TEST_F(SpeakVoiceSampleTest, SpeaksWithTheLanguagesChosenVoiceElseItsFirstAndKeepsTheSynthesizer) {
    Platform::SpeechVoicePreferences::setVoiceIdentifier("en-US", "test/en-US-2");
    Platform::SpeechVoicePreferences::setVoiceIdentifier("de-DE", "gone/voice");  // not installed
    // A chosen voice that is gone, like a language with no voice, leaves the
    // voice unset (the default voice speaks): the language's first voice is
    // only for a language with nothing chosen.
    const std::pair<const char*, const char*> cases[] = {
        {"en-US", "test/en-US-2"}, {"fr-FR", "test/fr-FR"}, {"de-DE", ""}, {"ja-JP", ""}};
    for (const auto& [language, voice] : cases) {
        speech().clearSpoken();
        {
            auto synthesizer = speech().makeSynthesizer();
            speakVoiceSample({"tomato", "təˈmɑːtoʊ", {}}, language, synthesizer);
            EXPECT_TRUE(speech().spoken().empty());  // the voice is found on a later turn
        }  // the caller lets go: the task keeps the synthesiser until it has spoken
        scheduler().runUntilIdle();
        ASSERT_EQ(speech().spoken().size(), 1u) << language;
        EXPECT_EQ(speech().spoken()[0].voiceIdentifier, voice) << language;
        EXPECT_EQ(speech().spoken()[0].text, "tomato");
        EXPECT_EQ(speech().spoken()[0].phonetic, "təˈmɑːtoʊ");
    }
}
