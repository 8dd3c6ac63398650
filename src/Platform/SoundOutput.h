#pragma once

#include "Platform/Scheduler.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace Platform {

// A sound in memory: interleaved samples in [-1, 1], channelCount per frame.
struct SoundBuffer {
    int sampleRate = 44100;
    int channelCount = 1;
    std::vector<float> samples;

    std::int64_t frameCount() const { return channelCount > 0 ? std::int64_t(samples.size()) / channelCount : 0; }
    // Whole milliseconds, rounded up.
    std::int64_t durationMs() const;
    // A positive rate and channel count and whole frames only.
    bool isValid() const;

    // Reads a WAV file: integer samples of 8, 16, 24 or 32 bits, or floating
    // point samples of 32 or 64 bits. None when the file cannot be read or
    // is not such a file; error then says why.
    static std::optional<SoundBuffer> readWav(const QString& path, QString* error = nullptr);
    static std::optional<SoundBuffer> decodeWav(const QByteArray& data, QString* error = nullptr);
};

// How one playback ended.
struct SoundResult {
    enum Outcome { Finished, Stopped, Failed };
    Outcome outcome = Finished;
    QString error;  // why it failed
};

// Plays sounds on the default output device. Each play answers an id and
// tells its completion once, on the main queue and never during the call:
// when the sound has played to its end, when it was stopped, or when it
// failed. Sounds may overlap. The output has a volume and a mute of its own,
// applied to every sound, also to those already playing. Main thread only.
//
//   auto& output = Services::current().soundOutput();
//   output.playFile(path, [](const SoundResult& r) { if (r.outcome == SoundResult::Failed) ... });
class SoundOutput {
public:
    using PlaybackId = std::uint64_t;
    using Completion = std::function<void(const SoundResult&)>;

    virtual ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    PlaybackId play(SoundBuffer sound, Completion done = {});
    // Reads the file first (SoundBuffer::readWav); a file that cannot be
    // read fails the playback.
    PlaybackId playFile(const QString& path, Completion done = {});
    // Ends the playback early; its completion is told Stopped. An id that
    // has already ended is ignored.
    void stop(PlaybackId id);
    void stopAll();
    bool isPlaying(PlaybackId id) const { return _playing.count(id) != 0; }

    // 0 to 1; other values are pinned to that range, a value that is not a
    // number is ignored.
    double volume() const { return _volume; }
    void setVolume(double volume);
    bool isMuted() const { return _muted; }
    void setMuted(bool muted);
    // What the sounds play at: the volume, or 0 while muted.
    double effectiveVolume() const { return _muted ? 0.0 : _volume; }

protected:
    explicit SoundOutput(Scheduler& scheduler) : _scheduler(scheduler) {}

    // Starts a valid sound (file: where it was read from, else empty); the
    // output later reports its end through finish().
    virtual void start(PlaybackId id, const SoundBuffer& sound, const QString& file) = 0;
    // Silences a playback without reporting it.
    virtual void halt(PlaybackId id) = 0;
    virtual void volumeChanged() {}

    // Reports the end of a playback once; later reports for it are ignored.
    void finish(PlaybackId id, SoundResult result);
    Scheduler& scheduler() { return _scheduler; }

private:
    PlaybackId begin(Completion done);
    Scheduler& _scheduler;
    PlaybackId _nextId = 1;
    std::map<PlaybackId, Completion> _playing;
    double _volume = 1.0;
    bool _muted = false;
};

// Plays nothing but keeps time: each sound finishes after its duration on
// the scheduler. What the output falls back to without an output device.
class SilentSoundOutput : public SoundOutput {
public:
    explicit SilentSoundOutput(Scheduler& scheduler) : SoundOutput(scheduler) {}
    ~SilentSoundOutput() override;

protected:
    void start(PlaybackId id, const SoundBuffer& sound, const QString& file) override;
    void halt(PlaybackId id) override;

private:
    std::map<PlaybackId, Scheduler::TimerId> _timers;
};

} // namespace Platform
