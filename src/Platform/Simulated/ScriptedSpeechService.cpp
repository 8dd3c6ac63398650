/*
 * Stands in for speech output: synthesisers queue utterances, speak them one at a time and end
 * them only through stop() or the service's finishSpeaking(). An utterance enters the service's
 * spoken list when it begins, not when it is queued. The service holds its synthesisers weakly, so
 * one that has gone is passed over. Locale requests go to the base class or, while held, wait and
 * are then answered from the voices set at the time of delivery.
 */
#include "Platform/Simulated/ScriptedSpeechService.h"

#include "Platform/Scheduler.h"

#include <QPointer>
#include <deque>

namespace Platform {

class ScriptedSynthesizer final : public SpeechSynthesizer, public std::enable_shared_from_this<ScriptedSynthesizer> {
public:
    explicit ScriptedSynthesizer(ScriptedSpeechService& service) : _service(service) {}

    void speak(SpeechUtterance utterance) override {
        _queue.push_back(std::move(utterance));
        // With nothing being spoken the utterance begins, and is recorded, inside this call.
        // Otherwise it waits until endCurrent() has ended those before it.
        if (!_current) beginNext();
    }

    void stop() override {
        // The current utterance goes first and the queue follows, so the did-finish calls are
        // posted in speaking order, all with false. Queued utterances that never began are told
        // too, though they are not in the spoken list.
        std::vector<SpeechUtterance> ended;
        if (_current) ended.push_back(*std::exchange(_current, std::nullopt));
        for (auto& queued : _queue) ended.push_back(std::move(queued));
        _queue.clear();
        // A posted call must not keep the synthesiser alive: if it is gone by then, its did-finish
        // is dropped.
        std::weak_ptr<ScriptedSynthesizer> weak = weak_from_this();
        for (auto& utterance : ended)
            _service._scheduler.post([weak, utterance] {
                if (auto self = weak.lock()) self->tellDidFinish(utterance, false);
            });
    }

    bool isSpeaking() const override { return _current || !_queue.empty(); }

    // Main thread.
    void endCurrent(bool finished) {
        if (!_current) return;
        const SpeechUtterance ended = *std::exchange(_current, std::nullopt);
        // The next utterance begins before the end of this one is told, so isSpeaking() stays true
        // during tellDidFinish() while the queue had more. With A current and B queued, B is
        // already in the spoken list when A is reported finished.
        beginNext();
        tellDidFinish(ended, finished);
    }

private:
    void beginNext() {
        if (_queue.empty()) return;
        _current = std::move(_queue.front());
        _queue.pop_front();
        _service._spoken.push_back({_current->text, _current->phonetic, _current->voiceIdentifier});
    }

    ScriptedSpeechService& _service;
    std::deque<SpeechUtterance> _queue;
    std::optional<SpeechUtterance> _current;
};

ScriptedSpeechService::ScriptedSpeechService(Scheduler& scheduler)
    : _scheduler(scheduler), _voices(defaultVoices()),
      _synthesizers(std::make_shared<std::vector<std::weak_ptr<SpeechSynthesizer>>>()) {}

ScriptedSpeechService::~ScriptedSpeechService() = default;

std::vector<SpeechVoice> ScriptedSpeechService::defaultVoices() {
    auto voice = [](const char* identifier, const char* name, const char* locale) {
        return SpeechVoice{QString::fromLatin1(identifier), QString::fromLatin1(name), QString::fromLatin1(locale),
                           QStringLiteral("Hello, my name is %1.").arg(QString::fromLatin1(name))};
    };
    return {voice("test/en-US", "Avery", "en-US"),       voice("test/en-US-2", "Blake", "en-US"),
            voice("test/en-GB", "Carys", "en-GB"),       voice("test/fr-FR", "Dorian", "fr-FR"),
            voice("test/de-DE", "Emil", "de-DE"),        voice("test/qaa", "Quill", "qaa")};
}

std::vector<SpeechVoice> ScriptedSpeechService::voices() { return _voices; }

void ScriptedSpeechService::setVoices(std::vector<SpeechVoice> voices) { _voices = std::move(voices); }

std::shared_ptr<SpeechSynthesizer> ScriptedSpeechService::makeSynthesizer() {
    auto synthesizer = std::make_shared<ScriptedSynthesizer>(*this);
    _synthesizers->push_back(synthesizer);
    ++_made;
    return synthesizer;
}

void ScriptedSpeechService::fetchVoiceLocales(QObject* owner, std::function<void(QStringList)> done) {
    if (_holdsLocales) {
        // Whether there was an owner is kept apart from the QPointer, because a null QPointer
        // alone cannot tell a request made without an owner, which is still answered, from one
        // whose owner has since been destroyed, which is dropped.
        _heldLocales.push_back({owner, owner != nullptr, std::move(done)});
        return;
    }
    SpeechService::fetchVoiceLocales(owner, std::move(done));
}

void ScriptedSpeechService::deliverVoiceLocales() {
    const QStringList locales = localesOf(_voices);
    // The exchange empties the held list, so a request is answered at most once. The hold itself
    // stays on, and later requests wait for the next delivery.
    for (auto& held : std::exchange(_heldLocales, {})) {
        _scheduler.post([held = std::move(held), locales] {
            if (held.hadOwner && !held.owner) return;
            held.done(locales);
        });
    }
}

void ScriptedSpeechService::finishSpeaking(bool finished) {
    // Only the post crosses threads; the synthesisers are touched on the main queue.
    auto synthesizers = _synthesizers;
    _scheduler.post([synthesizers, finished] {
        // The static cast relies on makeSynthesizer() adding only ScriptedSynthesizer objects to
        // the list.
        for (const auto& weak : *synthesizers)
            if (auto synthesizer = std::static_pointer_cast<ScriptedSynthesizer>(weak.lock()))
                synthesizer->endCurrent(finished);
    });
}

} // namespace Platform
