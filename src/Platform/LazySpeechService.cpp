/*
 * Passes requests for voices and synthesizers to a speech service made on first use by the
 * factory, which by default asks the speech module. When that yields no service, the voice list is
 * empty and synthesizers report every utterance as unfinished, so callers waiting for an end still
 * get one.
 */
#include "Platform/LazySpeechService.h"

#include "Platform/Scheduler.h"

namespace Platform {

namespace {

// Speaks nothing: each utterance is told it did not finish.
class UnavailableSpeechSynthesizer final : public SpeechSynthesizer,
                                           public std::enable_shared_from_this<UnavailableSpeechSynthesizer> {
public:
    explicit UnavailableSpeechSynthesizer(Scheduler& scheduler) : _scheduler(scheduler) {}

    void speak(SpeechUtterance utterance) override {
        // The task holds only a weak reference, so a synthesizer released before it runs tells
        // nothing. The utterance is moved into the task, which outlives this call.
        _scheduler.post([weak = weak_from_this(), utterance = std::move(utterance)] {
            if (const auto self = weak.lock()) self->tellDidFinish(utterance, false);
        });
    }
    void stop() override {}
    bool isSpeaking() const override { return false; }

private:
    Scheduler& _scheduler;
};

} // namespace

LazySpeechService::LazySpeechService(Scheduler& scheduler, SoundOutput& output, Factory factory)
    : _scheduler(scheduler), _output(output), _factory(std::move(factory)) {
    if (!_factory) {
        _factory = [](Scheduler& on, SoundOutput& through) -> std::unique_ptr<SpeechService> {
            const auto* module = PlatformModules::speech();
            return module ? module->makeSpeechService(on, through) : nullptr;
        };
    }
}

LazySpeechService::~LazySpeechService() = default;

SpeechService* LazySpeechService::service() {
    return _service.get([this] { return _factory(_scheduler, _output); });
}

std::vector<SpeechVoice> LazySpeechService::voices() {
    SpeechService* speech = service();
    return speech ? speech->voices() : std::vector<SpeechVoice>{};
}

std::shared_ptr<SpeechSynthesizer> LazySpeechService::makeSynthesizer() {
    if (SpeechService* speech = service()) return speech->makeSynthesizer();
    // It must be owned by a shared_ptr: otherwise weak_from_this() is empty and speak() would
    // never report back.
    return std::make_shared<UnavailableSpeechSynthesizer>(_scheduler);
}

} // namespace Platform
