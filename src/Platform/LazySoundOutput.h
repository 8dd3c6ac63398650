#pragma once

#include "Platform/PlatformModules.h"
#include "Platform/Lifeline.h"
#include "Platform/SoundOutput.h"

#include <functional>
#include <map>
#include <memory>

namespace Platform {

// The services' sound output: sounds play through an output made at the
// first sound (the multimedia module's), which takes this output's volume
// and mute. Without one (the module cannot be loaded) sounds play silently
// and keep time, as without an output device. Main thread only.
class LazySoundOutput final : public SilentSoundOutput {
public:
    using Factory = std::function<std::unique_ptr<SoundOutput>(Scheduler&)>;
    // Without a factory, the multimedia module's output.
    explicit LazySoundOutput(Scheduler& scheduler, Factory factory = {});
    ~LazySoundOutput() override;

protected:
    void start(PlaybackId id, const SoundBuffer& sound, const QString& file) override;
    void halt(PlaybackId id) override;
    void volumeChanged() override;

private:
    SoundOutput* output();

    Factory _factory;
    std::map<PlaybackId, PlaybackId> _forwarded;  // this output's id → the playing output's
    // The playing output's completions may come after this output is gone.
    Platform::Lifeline _lifeline;
    MadeOnFirstUse<SoundOutput> _output;  // stopped first: declared last
};

} // namespace Platform
