#pragma once

#include "Platform/SpeechService.h"

#include <QByteArray>

namespace Platform {

class Scheduler;
class SoundOutput;

// Voices and synthesis of espeak-ng. The engine starts on first use,
// synthesising to memory (it opens no audio device of its own); one worker
// thread makes every espeak call, for every instance of this service.
// Samples play through the given sound output as they are made.
class EspeakSpeechService final : public SpeechService {
public:
    EspeakSpeechService(Scheduler& scheduler, SoundOutput& output);
    ~EspeakSpeechService() override;

    std::vector<SpeechVoice> voices() override;
    std::shared_ptr<SpeechSynthesizer> makeSynthesizer() override;

    // Waits until the engine has done everything asked of it so far. For
    // tests and benchmarks; never on the main thread of the running program.
    static void waitUntilIdle();

    // What espeak is given for an utterance: plain text never carries the
    // phoneme or markup flags, so a typed "[[" stays text; a phonetic
    // transcription becomes "[[…]]" phoneme input.
    struct EngineInput {
        QByteArray bytes;  // UTF-8, zero-terminated
        unsigned flags = 0;
    };
    static EngineInput engineInputFor(const SpeechUtterance& utterance);

private:
    Scheduler& _scheduler;
    SoundOutput& _output;
};

} // namespace Platform
