#pragma once

#include "Platform/SpeechService.h"

#include <QPointer>
#include <deque>
#include <utility>

namespace Platform {

class Scheduler;

// The speech service of test services: voices a test sets (by default a few
// in several locales: two regions of English, French, German and a code
// with no display name), voice locales answered at once or held until the
// test delivers them, and synthesisers that record each utterance and
// finish or fail only when the test says so.
class ScriptedSpeechService final : public SpeechService {
public:
    struct Spoken {
        QString text;
        QString phonetic;
        QString voiceIdentifier;
    };

    explicit ScriptedSpeechService(Scheduler& scheduler);
    ~ScriptedSpeechService() override;

    static std::vector<SpeechVoice> defaultVoices();

    std::vector<SpeechVoice> voices() override;
    std::shared_ptr<SpeechSynthesizer> makeSynthesizer() override;
    void fetchVoiceLocales(QObject* owner, std::function<void(QStringList)> done) override;

    void setVoices(std::vector<SpeechVoice> voices);
    // While held, locale requests wait for deliverVoiceLocales().
    void setHoldsVoiceLocales(bool holds) { _holdsLocales = holds; }
    // Answers every held request on a later main-queue turn.
    void deliverVoiceLocales();

    // Every utterance any synthesiser began, in order.
    const std::vector<Spoken>& spoken() const { return _spoken; }
    void clearSpoken() { _spoken.clear(); }
    int synthesizersMade() const { return _made; }
    // Ends the utterance each synthesiser is speaking (finished or failed);
    // its did-finish comes on the main queue. Any thread.
    void finishSpeaking(bool finished = true);

private:
    friend class ScriptedSynthesizer;
    Scheduler& _scheduler;
    std::vector<SpeechVoice> _voices;
    bool _holdsLocales = false;
    struct HeldLocales {
        QPointer<QObject> owner;
        bool hadOwner = false;
        std::function<void(QStringList)> done;
    };
    std::vector<HeldLocales> _heldLocales;
    std::vector<Spoken> _spoken;
    int _made = 0;
    std::shared_ptr<std::vector<std::weak_ptr<SpeechSynthesizer>>> _synthesizers;
};

} // namespace Platform
