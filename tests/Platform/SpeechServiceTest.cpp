/*
 * Checks speech from voice choice to finished utterance. The real espeak service is run against a
 * recording sound output, so its samples can be counted without a device, while the scripted
 * service of the test services has fixed voices and finishes only when told to. Results come back
 * through the scheduler's queue, so a test must run it before it looks at them. The stored voice
 * and system language are set through the voice preferences, and later lookups follow them.
 */
#include "Platform/EspeakSpeechService.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Simulated/RecordingSoundOutput.h"
#include "Platform/Simulated/ScriptedSpeechService.h"
#include "Platform/SpeechService.h"
#include "Platform/SpeechVoicePreferences.h"
#include "Support/TestServices.h"

#include <QObject>
#include <thread>

using Platform::SpeechUtterance;
namespace VoicePrefs = Platform::SpeechVoicePreferences;

namespace {

class SpeechServiceTest : public ServicesTest {
protected:
    Platform::ScriptedSpeechService& scripted() {
        // Unchecked: relies on the test services installing the scripted service.
        return static_cast<Platform::ScriptedSpeechService&>(services().speech());
    }
    Platform::RecordingSoundOutput& output() {
        return static_cast<Platform::RecordingSoundOutput&>(services().soundOutput());
    }
    // Adds up all recorded sounds, as one utterance may reach the output in several pieces.
    std::int64_t samplesPlayed() {
        std::int64_t count = 0;
        for (const auto& played : output().played()) count += std::int64_t(played.sound.samples.size());
        return count;
    }
};

// Lists each ended utterance with whether it was spoken to its end. The callback points at this
// record, so the record must be alive whenever an utterance ends.
struct SpeechFinishRecord {
    std::vector<std::pair<QString, bool>> ends;
    void attach(Platform::SpeechSynthesizer& synthesizer) {
        synthesizer.setDidFinish([this](const SpeechUtterance& u, bool finished) { ends.emplace_back(u.text, finished); });
    }
};

} // namespace

TEST_F(SpeechServiceTest, EspeakSpeaksWordsAndPhonemesThroughTheSoundOutputAndStops) {
    Platform::EspeakSpeechService espeak(scheduler(), output());
    const auto voices = espeak.voices();
    ASSERT_FALSE(voices.empty()) << "espeak-ng-data is in the package list";
    EXPECT_TRUE(std::any_of(voices.begin(), voices.end(), [](const auto& v) { return v.locale == "en-US"; }));
    EXPECT_TRUE(std::all_of(voices.begin(), voices.end(), [](const auto& v) { return !v.demoText.isEmpty(); }));

    auto synthesizer = espeak.makeSynthesizer();
    SpeechFinishRecord record;
    record.attach(*synthesizer);
    synthesizer->speak({"hello", {}, "gmw/en-US"});
    // Spoken from its IPA, with no voice named; the text still identifies it in the record.
    synthesizer->speak({"phonemes", "həˈloʊ", {}});
    EXPECT_TRUE(synthesizer->isSpeaking());
    // Each utterance is made on the worker and played in turns on the queue.
    for (int round = 0; round < 10 && record.ends.size() < 2; ++round) {
        // Worker and queue take turns: the worker makes sound, then the queue plays it and may go
        // on to the next utterance, which needs the worker again. The limit of ten rounds lets a
        // missing finish fail the check below instead of hanging the test.
        Platform::EspeakSpeechService::waitUntilIdle();
        scheduler().runAll();
    }
    ASSERT_EQ(record.ends.size(), 2u);
    EXPECT_EQ(record.ends[0], std::make_pair(QString("hello"), true));
    EXPECT_EQ(record.ends[1], std::make_pair(QString("phonemes"), true));
    EXPECT_FALSE(synthesizer->isSpeaking());
    ASSERT_GE(output().played().size(), 2u);
    EXPECT_EQ(output().played().front().sound.sampleRate, 22050);
    const auto spokenSamples = samplesPlayed();
    // More than a tenth of a second, 2205 samples, so real sound was made and not just a finish
    // reported.
    EXPECT_GT(spokenSamples, 22050 / 10);

    // Stopping at once ends the utterance unfinished, and what is queued with it.
    output().clearPlayed();
    const QString longText = QString("This is a long sentence that goes on for a while. ").repeated(20);
    synthesizer->speak({longText, {}, {}});
    synthesizer->speak({"after", {}, {}});
    synthesizer->stop();
    // Already true when stop returns, before the worker is waited for or the queue is run.
    EXPECT_FALSE(synthesizer->isSpeaking());
    Platform::EspeakSpeechService::waitUntilIdle();
    scheduler().runAll();
    ASSERT_EQ(record.ends.size(), 4u);
    EXPECT_FALSE(record.ends[2].second);
    EXPECT_EQ(record.ends[3], std::make_pair(QString("after"), false));
    // Under ten seconds of sound, so the stopped sentence was not played through.
    EXPECT_LT(samplesPlayed(), 22050 * 10);  // twenty sentences take far longer
}

TEST_F(SpeechServiceTest, PlainTextNeverCarriesThePhonemeOrMarkupFlag) {
    // Brackets and tags in plain text must reach the engine byte for byte, as words to speak; read
    // as notation they would change what is said.
    const auto plain = Platform::EspeakSpeechService::engineInputFor({"say [[h@'loU]] <b>x</b>", {}, {}});
    EXPECT_EQ(plain.bytes, QByteArray("say [[h@'loU]] <b>x</b>"));
    EXPECT_EQ(plain.flags, 1u);  // UTF-8 only
    // The service puts its own [[ and ]] around the phonemes. A ]] kept from the input would close
    // them early, so it is dropped, leaving one pair.
    const auto phonetic = Platform::EspeakSpeechService::engineInputFor({"hello", "həˈloʊ]]", {}});
    EXPECT_EQ(phonetic.bytes, QByteArray("[[h@'loU]]"));  // the bracket is no IPA symbol
    EXPECT_EQ(phonetic.flags, 1u | 0x100u);
}

TEST_F(SpeechServiceTest, IpaBecomesEspeakPhonemesAndUnknownSymbolsAreSkipped) {
    // The mapping is not letter for letter: stress becomes an apostrophe, the length mark a colon
    // and the combining tilde a ~ after its vowel, while a space stays. So "fɑːðə" turns into
    // "fA:" followed by "D@".
    const std::pair<QString, QString> cases[] = {
        {"həˈloʊ", "h@'loU"},       {"tʃɪp", "tSIp"},     {"ˈdʒʌmp", "'dZVmp"},
        {"θɪŋk ðæt", "TINk Dat"},   {"ɡaʁˈsɔ̃", "gaR'sO~"}, {"fɑːðə", "fA:D@"},
        {"ça", "Ca"},
    };
    for (const auto& [ipa, phonemes] : cases) EXPECT_EQ(Platform::espeakPhonemesFromIpa(ipa), phonemes) << ipa;
    Platform::LogCapture log;
    // The unknown symbol leaves no gap, and the log is the only sign of it.
    EXPECT_EQ(Platform::espeakPhonemesFromIpa("a☃b"), "ab");
    EXPECT_TRUE(log.containsPrefix("Speech: IPA symbols without a phoneme were skipped"));
}

TEST_F(SpeechServiceTest, VoicePairsAreStableAndNameOnlyInstalledVoices) {
    const auto pair = Platform::voicePairForIdentifier("test/fr-FR");
    EXPECT_EQ(pair.creator, Platform::kVoiceCreator);
    EXPECT_NE(pair.id, 0);
    EXPECT_EQ(Platform::voicePairForIdentifier("test/fr-FR"), pair);
    EXPECT_NE(Platform::voicePairForIdentifier("test/de-DE"), pair);
    EXPECT_TRUE(Platform::voicePairForIdentifier({}).isSystemVoice());
    EXPECT_EQ(Platform::voiceIdentifierForPair(scripted(), pair), QString("test/fr-FR"));
    // A pair is made from the identifier alone, installed or not, but going back searches the
    // service's voices. An id that matches none gives nothing, and so does the empty pair of the
    // system voice.
    EXPECT_EQ(Platform::voiceIdentifierForPair(scripted(), {Platform::kVoiceCreator, 12345}), std::nullopt);
    EXPECT_EQ(Platform::voiceIdentifierForPair(scripted(), {}), std::nullopt);
}

TEST_F(SpeechServiceTest, ALanguageSpeaksWithItsStoredVoiceElseItsFirst) {
    auto& speech = scripted();
    // An exact locale wins, with case and underscore ignored. A bare "en" takes the first English
    // voice, "fr-CA" falls back to the French one there is, and a language without voices gets
    // none.
    EXPECT_EQ(speech.voiceForLanguage("en-GB")->identifier, "test/en-GB");
    EXPECT_EQ(speech.voiceForLanguage("en_us")->identifier, "test/en-US");
    EXPECT_EQ(speech.voiceForLanguage("en")->identifier, "test/en-US");
    EXPECT_EQ(speech.voiceForLanguage("fr-CA")->identifier, "test/fr-FR");
    EXPECT_EQ(speech.voiceForLanguage("ja"), std::nullopt);

    VoicePrefs::setVoiceIdentifier("en-US", "test/en-US-2");
    EXPECT_EQ(speech.voiceForLanguage("en-US")->identifier, "test/en-US-2");
    VoicePrefs::setVoiceIdentifier("en-US", "gone/voice");  // no longer installed
    // A stored voice that is not installed is passed over for the language's first voice, instead
    // of leaving the language silent.
    EXPECT_EQ(speech.voiceForLanguage("en-US")->identifier, "test/en-US");

    VoicePrefs::setSystemLanguage(QString("de"));
    EXPECT_EQ(speech.defaultVoice()->identifier, "test/de-DE");
}

TEST_F(SpeechServiceTest, SystemLanguageIsStoredRemovedAndAlwaysAnnounced) {
    int posts = 0;
    auto subscription = services().distributedCenter().observe(
        VoicePrefs::kDefaultVoiceChangedNotification, [&](const auto&) { ++posts; });
    VoicePrefs::setSystemLanguage(QString("fr"));
    EXPECT_EQ(VoicePrefs::storedSystemLanguage(), QString("fr"));
    EXPECT_EQ(VoicePrefs::currentSystemLanguage(), "fr");
    VoicePrefs::setSystemLanguage(std::nullopt);
    VoicePrefs::setSystemLanguage(std::nullopt);
    // Each call posts, even the second removal, which changes nothing.
    EXPECT_EQ(posts, 3);
    EXPECT_FALSE(services().preferences().hasValue(VoicePrefs::kDomain, VoicePrefs::kSystemLanguageKey));
    EXPECT_EQ(VoicePrefs::currentSystemLanguage(), VoicePrefs::systemLocaleLanguage());

    services().preferences().setValue(VoicePrefs::kDomain, VoicePrefs::kSystemLanguageKey, 42);
    EXPECT_EQ(VoicePrefs::storedSystemLanguage(), std::nullopt);  // not text: no language
}

TEST_F(SpeechServiceTest, VoiceLocalesArriveLaterAndNeverAfterTheirOwner) {
    auto& speech = scripted();
    QStringList delivered;
    speech.fetchVoiceLocales(nullptr, [&](QStringList locales) { delivered = locales; });
    EXPECT_TRUE(delivered.isEmpty());  // not during the call
    scheduler().runUntilIdle();
    EXPECT_EQ(delivered, QStringList({"en-US", "en-GB", "fr-FR", "de-DE", "qaa"}));

    // Holding the answer keeps both requests open, so that one owner can go away in between.
    speech.setHoldsVoiceLocales(true);
    delivered.clear();
    bool goneCalled = false;
    auto owner = std::make_unique<QObject>();
    speech.fetchVoiceLocales(owner.get(), [&](QStringList) { goneCalled = true; });
    speech.fetchVoiceLocales(nullptr, [&](QStringList locales) { delivered = locales; });
    scheduler().runUntilIdle();
    EXPECT_TRUE(delivered.isEmpty());
    // The request of the destroyed owner must be dropped without holding up the other, which still
    // gets all five locales.
    owner.reset();
    speech.deliverVoiceLocales();
    scheduler().runUntilIdle();
    EXPECT_EQ(delivered.size(), 5);
    EXPECT_FALSE(goneCalled);
}

TEST_F(SpeechServiceTest, ScriptedSynthesizersFinishOnCueAlsoFromAnotherThread) {
    auto synthesizer = scripted().makeSynthesizer();
    SpeechFinishRecord record;
    record.attach(*synthesizer);
    synthesizer->speak({"one", {}, "test/en-GB"});
    synthesizer->speak({"two", "tuː", {}});
    ASSERT_EQ(scripted().spoken().size(), 1u);  // the second waits its turn
    // Joined at once, so the finish call is over before the next check. The record is still empty
    // because the end is reported from the main queue, which then also starts the second
    // utterance.
    std::thread([&] { scripted().finishSpeaking(false); }).join();
    EXPECT_TRUE(record.ends.empty());
    scheduler().runUntilIdle();
    ASSERT_EQ(scripted().spoken().size(), 2u);
    EXPECT_EQ(scripted().spoken()[1].phonetic, "tuː");
    scripted().finishSpeaking();
    scheduler().runUntilIdle();
    EXPECT_EQ(record.ends, (std::vector<std::pair<QString, bool>>{{"one", false}, {"two", true}}));
    EXPECT_FALSE(synthesizer->isSpeaking());
}
