// A voice sample from speakVoiceSample to its first audio buffer, on the
// real espeak-ng engine (the sound output records; nothing is heard).

#include "BenchSupport.h"
#include "Pages/SpokenContent/SpeakVoiceSample.h"
#include "Platform/EspeakSpeechService.h"
#include "Platform/Simulated/RecordingSoundOutput.h"

#include <chrono>
#include <thread>

namespace {

struct SpeechBenchRig {
    SpeechBenchRig() : services(kOwnWarningsOnly) {
        auto& current = Platform::Services::current();
        output = static_cast<Platform::RecordingSoundOutput*>(&current.soundOutput());
        current.setSpeech(std::make_unique<Platform::EspeakSpeechService>(current.scheduler(), *output));
        synthesizer = current.speech().makeSynthesizer();
    }
    // From the call to the first buffer handed to the sound output.
    double sampleToFirstBufferSeconds() {
        output->clearPlayed();
        const auto start = std::chrono::steady_clock::now();
        speakVoiceSample({QStringLiteral("Hello, my name is Avery. This is my voice."), {}, {}}, QStringLiteral("en-US"),
                         synthesizer);
        while (output->played().empty()) {
            services.settle();
            std::this_thread::yield();
        }
        const auto elapsed = std::chrono::steady_clock::now() - start;
        synthesizer->stop();
        Platform::EspeakSpeechService::waitUntilIdle();
        services.settle();
        return std::chrono::duration<double>(elapsed).count();
    }
    BenchServices services;
    Platform::RecordingSoundOutput* output = nullptr;
    std::shared_ptr<Platform::SpeechSynthesizer> synthesizer;
};

// The engine starts once per process: the first sample of the run, alone.
void BM_SpeechSampleColdStart(benchmark::State& state) {
    SpeechBenchRig rig;
    static bool measured = false;
    for (auto _ : state) {
        if (measured) state.SetLabel("engine already started");
        measured = true;
        state.SetIterationTime(rig.sampleToFirstBufferSeconds());
    }
}
BENCHMARK(BM_SpeechSampleColdStart)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SpeechSampleWarm(benchmark::State& state) {
    SpeechBenchRig rig;
    rig.sampleToFirstBufferSeconds();  // the engine is started and the voice loaded
    for (auto _ : state) state.SetIterationTime(rig.sampleToFirstBufferSeconds());
}
BENCHMARK(BM_SpeechSampleWarm)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
