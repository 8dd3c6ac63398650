/*
 * Notes each sound before the silent output times it; a set failure finishes the sound immediately
 * and leaves no record.
 */
#include "Platform/Simulated/RecordingSoundOutput.h"

namespace Platform {

void RecordingSoundOutput::start(PlaybackId id, const SoundBuffer& sound, const QString& file) {
    if (_failWith) {
        finish(id, {SoundResult::Failed, *_failWith});
        return;
    }
    _played.push_back({id, file, sound, volume(), isMuted()});
    SilentSoundOutput::start(id, sound, file);
}

} // namespace Platform
