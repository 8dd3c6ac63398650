#pragma once

#include "Platform/PlatformModules.h"
#include "Platform/SpeechService.h"

#include <functional>
#include <memory>

namespace Platform {

class Scheduler;
class SoundOutput;

// The services' speech: voices and synthesisers of a service made on first
// use (the speech module's), playing through the given sound output.
// Without one (the module cannot be loaded) there are no voices, and every
// utterance is told on the main queue that it did not finish.
class LazySpeechService final : public SpeechService {
public:
    using Factory = std::function<std::unique_ptr<SpeechService>(Scheduler&, SoundOutput&)>;
    // Without a factory, the speech module's service.
    LazySpeechService(Scheduler& scheduler, SoundOutput& output, Factory factory = {});
    ~LazySpeechService() override;

    std::vector<SpeechVoice> voices() override;
    std::shared_ptr<SpeechSynthesizer> makeSynthesizer() override;

private:
    SpeechService* service();

    Scheduler& _scheduler;
    SoundOutput& _output;
    Factory _factory;
    MadeOnFirstUse<SpeechService> _service;
};

} // namespace Platform
