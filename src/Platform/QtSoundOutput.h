#pragma once

#include "Platform/SoundOutput.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <map>
#include <memory>

namespace Platform {

// Plays on the default output device through Qt Multimedia, one audio sink
// per sound. The device is looked up at each play, so sounds follow a change
// of the default device. Without an output device (as on a build machine)
// sounds play silently and keep time on the scheduler.
class QtSoundOutput final : public SilentSoundOutput {
public:
    explicit QtSoundOutput(Scheduler& scheduler) : SilentSoundOutput(scheduler) {}
    ~QtSoundOutput() override;

    // The samples in the given format: channels mixed down or spread out,
    // the rate converted linearly, then encoded.
    static QByteArray encode(const SoundBuffer& sound, const QAudioFormat& format);

protected:
    void start(PlaybackId id, const SoundBuffer& sound, const QString& file) override;
    void halt(PlaybackId id) override;
    void volumeChanged() override;

private:
    struct Playback {
        std::unique_ptr<QBuffer> data;
        std::unique_ptr<QAudioSink> sink;  // reads data: goes first
    };
    // Lets go of a playing sink, stopping it at once or, to drain, once the
    // device has played what it holds; false when id has none.
    bool release(PlaybackId id, bool drain);
    void end(PlaybackId id, SoundResult result);
    std::map<PlaybackId, Playback> _sinks;
    bool _loggedSilence = false;
};

} // namespace Platform
