#include "Pages/SpokenContent/SpeakVoiceSample.h"

#include "Platform/BackgroundJob.h"
#include "Platform/Services.h"
#include "Platform/SpeechVoicePreferences.h"

void speakVoiceSample(const Platform::SpeechUtterance& text, const QString& language,
                      const std::shared_ptr<Platform::SpeechSynthesizer>& synthesizer) {
    if (!synthesizer) return;
    if (!synthesizer->isInternal()) synthesizer->setInternal(true);
    if (text.text.isEmpty() || language.isEmpty()) return;
    // The stored choice is read here (the store is the main thread's); the
    // voice list may have to wait for the engine, so it is asked off it.
    const std::optional<QString> chosen = Platform::SpeechVoicePreferences::voiceIdentifier(language);
    Platform::SpeechService* service = &Platform::Services::current().speech();
    Platform::runBackgroundJob(
        static_cast<QObject*>(nullptr),
        [service, chosen, language] {
            // A chosen voice that is gone leaves the voice unset, as does a
            // language with no voice.
            const std::optional<Platform::SpeechVoice> voice =
                chosen ? service->voiceWithIdentifier(*chosen) : service->firstVoiceForLanguage(language);
            return voice ? voice->identifier : QString();
        },
        [synthesizer, text](QString voiceIdentifier) {
            Platform::SpeechUtterance utterance = text;
            utterance.voiceIdentifier = std::move(voiceIdentifier);
            synthesizer->speak(std::move(utterance));
        });
}
