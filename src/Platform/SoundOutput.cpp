/*
 * Decodes WAV data into float samples and keeps track of playbacks around a back end's start and
 * halt. play and playFile register a completion under a new id, then start the sound or finish it
 * as failed. Stopping, failing and reaching the end all meet in finish, which removes the entry
 * and posts the completion. The silent back end plays nothing and lets a timer as long as the
 * sound stand for it.
 */
#include "Platform/SoundOutput.h"

#include "Platform/Log.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <limits>
#include <cstring>

namespace Platform {

// ---- WAV files

namespace {

constexpr std::uint16_t kWavIntegerFormat = 1;
constexpr std::uint16_t kWavFloatFormat = 3;
constexpr std::uint16_t kWavExtensibleFormat = 0xFFFE;
constexpr int kWavMaxChannels = 64;
constexpr int kWavMaxSampleRate = 768000;

QString wavFailure(QString* error, const QString& why) {
    if (error) *error = why;
    return why;
}

// One sample at p as a float in [-1, 1].
float wavSample(const unsigned char* p, std::uint16_t format, int bits) {
    if (format == kWavFloatFormat) {
        if (bits == 32) {
            const quint32 raw = qFromLittleEndian<quint32>(p);
            float value;
            std::memcpy(&value, &raw, sizeof value);
            // NaN and infinities become silence; the check is needed because clamp lets NaN
            // through.
            return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
        }
        const quint64 raw = qFromLittleEndian<quint64>(p);
        double value;
        std::memcpy(&value, &raw, sizeof value);
        return std::isfinite(value) ? float(std::clamp(value, -1.0, 1.0)) : 0.0f;
    }
    switch (bits) {
    case 8: return (float(p[0]) - 128.0f) / 128.0f;  // 8-bit samples are unsigned
    case 16: return float(qFromLittleEndian<qint16>(p)) / 32768.0f;
    case 24: {
        std::int32_t value = std::int32_t(p[0]) | (std::int32_t(p[1]) << 8) | (std::int32_t(p[2]) << 16);
        // Extends the sign of the 24-bit value: bytes FF FF FF give 16777215, less 16777216 is -1.
        if (value & 0x800000) value -= 0x1000000;
        return float(value) / 8388608.0f;
    }
    default: return float(double(qFromLittleEndian<qint32>(p)) / 2147483648.0);
    }
}

} // namespace

std::int64_t SoundBuffer::durationMs() const {
    if (sampleRate <= 0) return 0;
    // Rounds up, so a sound with any frames never lasts 0 ms: 1 frame at 44100 Hz gives 45099 /
    // 44100 = 1.
    return (frameCount() * 1000 + sampleRate - 1) / sampleRate;
}

// Samples must form whole frames. An empty buffer with a positive rate and channel count is valid.
bool SoundBuffer::isValid() const {
    return sampleRate > 0 && channelCount > 0 && samples.size() % std::size_t(channelCount) == 0;
}

std::optional<SoundBuffer> SoundBuffer::readWav(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        wavFailure(error, QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    return decodeWav(file.readAll(), error);
}

std::optional<SoundBuffer> SoundBuffer::decodeWav(const QByteArray& data, QString* error) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const qsizetype size = data.size();
    // The length field in the RIFF header is not read; the bounds come from the size of the data
    // itself.
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        wavFailure(error, QStringLiteral("not a WAV file"));
        return std::nullopt;
    }
    std::uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    std::uint32_t rate = 0;
    bool haveFormat = false;
    const unsigned char* sound = nullptr;
    qsizetype soundSize = 0;
    qsizetype at = 12;
    // Accepts the two chunks in either order, skips others, and stops once both are found, so
    // whatever follows is not checked.
    while (at + 8 <= size && !(sound && haveFormat)) {
        const unsigned char* chunk = bytes + at;
        const qsizetype chunkSize = qFromLittleEndian<quint32>(chunk + 4);
        const qsizetype body = at + 8;
        // Compared with the bytes left, so no later read of a chunk body passes the end of the
        // data.
        if (chunkSize > size - body) {
            wavFailure(error, QStringLiteral("truncated WAV file"));
            return std::nullopt;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16) {
                wavFailure(error, QStringLiteral("malformed WAV format chunk"));
                return std::nullopt;
            }
            const unsigned char* f = bytes + body;
            format = qFromLittleEndian<quint16>(f);
            channels = qFromLittleEndian<quint16>(f + 2);
            rate = qFromLittleEndian<quint32>(f + 4);
            blockAlign = qFromLittleEndian<quint16>(f + 12);
            bits = qFromLittleEndian<quint16>(f + 14);
            // The extensible layout names the real format in its sub-format's first two bytes.
            if (format == kWavExtensibleFormat && chunkSize >= 40) format = qFromLittleEndian<quint16>(f + 24);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            sound = bytes + body;
            soundSize = chunkSize;
        }
        at = body + chunkSize + (chunkSize & 1);  // chunks are padded to even lengths
    }
    if (!haveFormat) {
        wavFailure(error, QStringLiteral("WAV file without a format chunk"));
        return std::nullopt;
    }
    const bool integer = format == kWavIntegerFormat && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floating = format == kWavFloatFormat && (bits == 32 || bits == 64);
    if (!integer && !floating) {
        wavFailure(error, QStringLiteral("unsupported WAV encoding (format %1, %2 bits)").arg(format).arg(bits));
        return std::nullopt;
    }
    // The block must match the layout, as 2 channels of 16 bits need 4 bytes. With channels and
    // bits already known to be nonzero, this also keeps the division by blockAlign below from
    // dividing by zero.
    if (channels == 0 || channels > kWavMaxChannels || rate == 0 || rate > std::uint32_t(kWavMaxSampleRate) ||
        blockAlign != channels * (bits / 8)) {
        wavFailure(error, QStringLiteral("malformed WAV format (%1 channels, %2 Hz, block %3)")
                              .arg(channels)
                              .arg(rate)
                              .arg(blockAlign));
        return std::nullopt;
    }
    if (!sound) {
        wavFailure(error, QStringLiteral("WAV file without sound data"));
        return std::nullopt;
    }
    SoundBuffer buffer;
    buffer.sampleRate = int(rate);
    buffer.channelCount = channels;
    // For example, 10 bytes with a block of 4 give 2 frames.
    const qsizetype frames = soundSize / blockAlign;  // a partial last frame is dropped
    const int step = bits / 8;
    buffer.samples.reserve(std::size_t(frames) * channels);
    for (qsizetype i = 0; i < frames * channels; ++i)
        buffer.samples.push_back(wavSample(sound + i * step, format, bits));
    return buffer;
}

// ---- SoundOutput

SoundOutput::~SoundOutput() = default;

SoundOutput::PlaybackId SoundOutput::begin(Completion done) {
    const PlaybackId id = _nextId++;
    // An empty completion is replaced by one that does nothing, so finish can post it without a
    // check.
    _playing.emplace(id, done ? std::move(done) : Completion([](const SoundResult&) {}));
    return id;
}

SoundOutput::PlaybackId SoundOutput::play(SoundBuffer sound, Completion done) {
    // Registered before the sound is checked or started, so that finish finds the entry even if it
    // is called from within start.
    const PlaybackId id = begin(std::move(done));
    if (!sound.isValid()) {
        finish(id, {SoundResult::Failed, QStringLiteral("invalid sound (%1 Hz, %2 channels, %3 samples)")
                                              .arg(sound.sampleRate)
                                              .arg(sound.channelCount)
                                              .arg(sound.samples.size())});
        return id;
    }
    start(id, sound, QString());
    return id;
}

SoundOutput::PlaybackId SoundOutput::playFile(const QString& path, Completion done) {
    const PlaybackId id = begin(std::move(done));
    QString error;
    const auto sound = SoundBuffer::readWav(path, &error);
    if (!sound) {
        finish(id, {SoundResult::Failed, error});
        return id;
    }
    start(id, *sound, path);
    return id;
}

// An id that has finished or was never given is ignored. The back end is halted first, then the
// completion is told Stopped.
void SoundOutput::stop(PlaybackId id) {
    if (!isPlaying(id)) return;
    halt(id);
    finish(id, {SoundResult::Stopped, {}});
}

void SoundOutput::stopAll() {
    // The ids are copied first because stop erases from _playing, which would invalidate the
    // loop's iterator.
    std::vector<PlaybackId> ids;
    for (const auto& entry : _playing) ids.push_back(entry.first);
    for (PlaybackId id : ids) stop(id);
}

void SoundOutput::setVolume(double volume) {
    // NaN would pass through clamp and, being unequal even to itself, would count as a change each
    // time.
    if (std::isnan(volume)) return;
    volume = std::clamp(volume, 0.0, 1.0);
    if (volume == _volume) return;
    _volume = volume;
    volumeChanged();
}

void SoundOutput::setMuted(bool muted) {
    if (muted == _muted) return;
    _muted = muted;
    volumeChanged();
}

// The first call for an id decides its outcome; a later one finds no entry and does nothing, so a
// completion is posted at most once.
void SoundOutput::finish(PlaybackId id, SoundResult result) {
    auto found = _playing.find(id);
    if (found == _playing.end()) return;
    Completion done = std::move(found->second);
    _playing.erase(found);
    if (result.outcome == SoundResult::Failed) BVLOG_ERROR() << "Sound output: playback failed: " << result.error;
    // Posted, not called here, so the completion does not run in the middle of play or stop. The
    // task holds only the completion and the result, not this object.
    _scheduler.post([done = std::move(done), result = std::move(result)] { done(result); });
}

// ---- SilentSoundOutput

SilentSoundOutput::~SilentSoundOutput() {
    // The timer tasks hold this, so they must not run after destruction. Sounds cut off here get
    // no completion from this loop.
    for (const auto& entry : _timers) scheduler().cancel(entry.second);
}

void SilentSoundOutput::start(PlaybackId id, const SoundBuffer& sound, const QString&) {
    // Capped because the scheduler is given an int, while a long sound can last more than
    // 2147483647 ms.
    const int delay = int(std::min<std::int64_t>(sound.durationMs(), std::numeric_limits<int>::max()));
    _timers[id] = scheduler().postAfter(delay, [this, id] {
        // The timer has run, so its entry goes before finish; nothing is left for halt to cancel.
        _timers.erase(id);
        finish(id, {SoundResult::Finished, {}});
    });
}

// Without the cancel, the timer would still fire after the stop. finish is left to the caller,
// stop.
void SilentSoundOutput::halt(PlaybackId id) {
    if (auto found = _timers.find(id); found != _timers.end()) {
        scheduler().cancel(found->second);
        _timers.erase(found);
    }
}

} // namespace Platform
