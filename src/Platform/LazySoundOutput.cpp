/*
 * Forwards sounds to an output made at the first one, and falls back to the silent base class when
 * there is none. _forwarded ties each running playback's id here to its id in the real output, so
 * that halt() can reach it and its completion can end the right playback.
 */
#include "Platform/LazySoundOutput.h"

namespace Platform {

LazySoundOutput::LazySoundOutput(Scheduler& scheduler, Factory factory)
    : SilentSoundOutput(scheduler), _factory(std::move(factory)) {
    if (!_factory) {
        _factory = [](Scheduler& on) -> std::unique_ptr<SoundOutput> {
            const auto* module = PlatformModules::multimedia();
            return module ? module->makeSoundOutput(on) : nullptr;
        };
    }
}

LazySoundOutput::~LazySoundOutput() = default;

SoundOutput* LazySoundOutput::output() {
    return _output.get([this] {
        auto made = _factory(scheduler());
        if (made) {
            // Volume changes made before the first sound reached no output, so the current
            // settings are handed over here.
            made->setVolume(volume());
            made->setMuted(isMuted());
        }
        return made;
    });
}

void LazySoundOutput::start(PlaybackId id, const SoundBuffer& sound, const QString& file) {
    SoundOutput* playing = output();
    if (!playing) {
        SilentSoundOutput::start(id, sound, file);
        return;
    }
    const Platform::Lifeline::Token alive = _lifeline.token();
    // Told on a later turn, never during play(): the id is recorded by then.
    _forwarded[id] = playing->play(sound, [this, alive, id](const SoundResult& result) {
        if (!alive) return;
        // Removed before finish(), so the id no longer counts as forwarded when the result is
        // told.
        _forwarded.erase(id);
        finish(id, result);
    });
}

void LazySoundOutput::halt(PlaybackId id) {
    const auto found = _forwarded.find(id);
    if (found == _forwarded.end()) {
        SilentSoundOutput::halt(id);
        return;
    }
    // Copied first, because erasing the entry invalidates found.
    const PlaybackId forwarded = found->second;
    _forwarded.erase(found);
    // Its Stopped comes later and is ignored: this playback has ended by then.
    _output.made()->stop(forwarded);
}

void LazySoundOutput::volumeChanged() {
    if (SoundOutput* playing = _output.made()) {
        playing->setVolume(volume());
        playing->setMuted(isMuted());
    }
}

} // namespace Platform
