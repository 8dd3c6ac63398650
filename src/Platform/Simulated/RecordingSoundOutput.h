#pragma once

#include "Platform/SoundOutput.h"

#include <optional>
#include <vector>

namespace Platform {

// The sound output of test services: records every sound it starts and
// keeps time like the silent output, so a sound finishes once the test has
// advanced the clock by its duration. While a failure is set, each sound
// fails with that error instead of playing.
class RecordingSoundOutput final : public SilentSoundOutput {
public:
    struct Played {
        PlaybackId id = 0;
        QString file;  // empty for a buffer
        SoundBuffer sound;
        double volume = 1.0;  // the output's volume and mute when it started
        bool muted = false;
    };

    explicit RecordingSoundOutput(Scheduler& scheduler) : SilentSoundOutput(scheduler) {}

    const std::vector<Played>& played() const { return _played; }
    void clearPlayed() { _played.clear(); }
    void setFailure(std::optional<QString> error) { _failWith = std::move(error); }

protected:
    void start(PlaybackId id, const SoundBuffer& sound, const QString& file) override;

private:
    std::vector<Played> _played;
    std::optional<QString> _failWith;
};

} // namespace Platform
