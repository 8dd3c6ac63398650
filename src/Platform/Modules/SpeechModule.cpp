// The speech module: voices and synthesis of espeak-ng, loaded on first use
// (Platform/PlatformModules.h).
#include "Platform/EspeakSpeechService.h"
#include "Platform/PlatformModules.h"

namespace {

const Platform::SpeechModule kSpeechModule{
    [](Platform::Scheduler& scheduler, Platform::SoundOutput& output) -> std::unique_ptr<Platform::SpeechService> {
        return std::make_unique<Platform::EspeakSpeechService>(scheduler, output);
    },
};

} // namespace

BRIVEL_PLATFORM_MODULE(kSpeechModule)
