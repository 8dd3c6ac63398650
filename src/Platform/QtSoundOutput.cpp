/*
 * Converts a sound to a format the output device takes and plays it from memory through a Qt audio
 * sink. start() stores buffer and sink in _sinks under the playback id; the sink's state signal or
 * a failed start then leads to end(), and a stop request leads to halt(). Both go through
 * release(), which removes the entry, so whichever comes first settles the playback. Sounds
 * without a device or without frames go to SilentSoundOutput instead.
 */
#include "Platform/QtSoundOutput.h"

#include "Platform/Log.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform {

namespace {

QString describeSinkError(QAudio::Error error) {
    switch (error) {
    case QAudio::OpenError: return QStringLiteral("the output device could not be opened");
    case QAudio::IOError: return QStringLiteral("the output device stopped accepting sound");
    case QAudio::FatalError: return QStringLiteral("the output device is no longer available");
    case QAudio::UnderrunError:
    case QAudio::NoError: break;
    }
    return QStringLiteral("the output device failed");
}

// The sample of channel c in frame f, with the channels of sound mapped onto
// `channels` output channels: a mono sound plays on every channel, more
// channels than the output has are mixed into the last one it has.
float mappedSample(const SoundBuffer& sound, std::int64_t frame, int channel, int channels) {
    const float* at = sound.samples.data() + frame * sound.channelCount;
    if (sound.channelCount == 1) return at[0];
    // Channels the sound lacks are silent: stereo on six outputs leaves channels 2 to 5 at 0. Six
    // channels on two outputs give channel 0 unchanged and, in channel 1, the average of source
    // channels 1 to 5, which stays within the range of its inputs.
    if (channel < channels - 1 || sound.channelCount <= channels)
        return channel < sound.channelCount ? at[channel] : 0.0f;
    float sum = 0;
    for (int c = channel; c < sound.channelCount; ++c) sum += at[c];
    return sum / float(sound.channelCount - channel);
}

} // namespace

QtSoundOutput::~QtSoundOutput() {
    for (auto& entry : _sinks) {
        // The handlers are cut before stop(), since a state change could otherwise reach end(),
        // which erases from the map this loop walks.
        entry.second.sink->disconnect();
        entry.second.sink->stop();
    }
}

QByteArray QtSoundOutput::encode(const SoundBuffer& sound, const QAudioFormat& format) {
    const int channels = std::max(1, format.channelCount());
    const int rate = std::max(1, format.sampleRate());
    const std::int64_t inFrames = sound.frameCount();
    const std::int64_t outFrames = inFrames * rate / sound.sampleRate;
    const int width = format.bytesPerSample();
    QByteArray out(qsizetype(outFrames * channels * width), Qt::Uninitialized);
    char* p = out.data();
    for (std::int64_t f = 0; f < outFrames; ++f) {
        const double position = double(f) * sound.sampleRate / rate;
        const std::int64_t before = std::min<std::int64_t>(std::int64_t(position), inFrames - 1);
        // 441 frames at 44100 Hz become 480 at 48000 Hz. Output frame 479 falls at about 440.08,
        // past the last input frame, 440, so both neighbours are held there.
        const std::int64_t after = std::min<std::int64_t>(before + 1, inFrames - 1);
        const float weight = float(position - double(before));
        for (int c = 0; c < channels; ++c, p += width) {
            const float a = mappedSample(sound, before, c, channels);
            const float b = mappedSample(sound, after, c, channels);
            const float v = std::clamp(a + (b - a) * weight, -1.0f, 1.0f);
            switch (format.sampleFormat()) {
            // Unsigned samples are centred on 128: -1 gives 1, 0 gives 128 and 1 gives 255.
            case QAudioFormat::UInt8: *reinterpret_cast<quint8*>(p) = quint8(std::lround(v * 127.0f) + 128); break;
            case QAudioFormat::Int16: {
                const qint16 s = qint16(std::lround(v * 32767.0f));
                std::memcpy(p, &s, sizeof s);
                break;
            }
            case QAudioFormat::Int32: {
                // Scaled as a double: a float would round 2147483647 up to 2147483648, which does
                // not fit in a qint32.
                const qint32 s = qint32(std::llround(double(v) * 2147483647.0));
                std::memcpy(p, &s, sizeof s);
                break;
            }
            default: std::memcpy(p, &v, sizeof v); break;
            }
        }
    }
    return out;
}

void QtSoundOutput::start(PlaybackId id, const SoundBuffer& sound, const QString& file) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        if (!_loggedSilence) {
            _loggedSilence = true;
            BVLOG_INFO() << "Sound output: no output device; sounds play silently";
        }
        SilentSoundOutput::start(id, sound, file);
        return;
    }
    QAudioFormat format;
    format.setSampleRate(sound.sampleRate);
    format.setChannelCount(sound.channelCount);
    format.setSampleFormat(QAudioFormat::Float);
    // The preferred format may differ in rate, channels and sample type; encode() converts to
    // whichever is chosen here.
    if (!device.isFormatSupported(format)) format = device.preferredFormat();
    if (sound.frameCount() == 0 || !format.isValid()) {
        SilentSoundOutput::start(id, sound, file);
        return;
    }

    Playback playback;
    playback.data = std::make_unique<QBuffer>();
    playback.data->setData(encode(sound, format));
    playback.data->open(QIODevice::ReadOnly);
    playback.sink = std::make_unique<QAudioSink>(device, format);
    playback.sink->setVolume(effectiveVolume());
    QAudioSink* sink = playback.sink.get();
    QObject::connect(sink, &QAudioSink::stateChanged, sink, [this, id, sink](QAudio::State state) {
        const QAudio::Error error = sink->error();
        if (state == QAudio::IdleState) {
            // Idle once the buffer has run out: the sound has played to its end.
            end(id, {SoundResult::Finished, {}});
        } else if (state == QAudio::StoppedState && error != QAudio::NoError && error != QAudio::UnderrunError) {
            end(id, {SoundResult::Failed, describeSinkError(error)});
        }
    });
    // Stored before the sink starts, because its state can change during that call and end() has
    // to find the entry.
    _sinks.emplace(id, std::move(playback));
    sink->start(_sinks[id].data.get());
    // The sink is still valid if its handler has already ended the playback, as release() defers
    // the deletion; this second end() then finds no entry and does nothing.
    if (sink->error() != QAudio::NoError && sink->error() != QAudio::UnderrunError)
        end(id, {SoundResult::Failed, describeSinkError(sink->error())});
}

bool QtSoundOutput::release(PlaybackId id, bool drain) {
    auto found = _sinks.find(id);
    if (found == _sinks.end()) return false;
    QAudioSink* sink = found->second.sink.release();
    QBuffer* data = found->second.data.release();
    _sinks.erase(found);
    sink->disconnect();
    // Connected after disconnect(), which would have removed it. The buffer has to outlive the
    // sink that reads from it.
    QObject::connect(sink, &QObject::destroyed, [data] { delete data; });
    // The sink turns idle once it has taken the last sample, while the device
    // still plays what it holds: a finished sound is stopped only after that.
    // Deleted on a later turn in any case: this may run inside the sink's own signal.
    int delayMs = 0;
    // The duration comes in microseconds: 38400 bytes of stereo float at 48000 Hz last 100000, so
    // the wait is 100 + 50 = 150 ms.
    if (drain)
        delayMs = int(std::clamp<qint64>(sink->format().durationForBytes(sink->bufferSize()) / 1000 + 50, 0, 5000));
    else
        sink->stop();
    QTimer::singleShot(delayMs, sink, [sink] {
        sink->stop();
        sink->deleteLater();
    });
    return true;
}

void QtSoundOutput::end(PlaybackId id, SoundResult result) {
    // release() succeeds once per id, so a second report for the same playback does not reach
    // finish().
    if (release(id, result.outcome == SoundResult::Finished)) finish(id, std::move(result));
}

void QtSoundOutput::halt(PlaybackId id) {
    // An id without a sink may be playing silently, which the base class keeps track of.
    if (!release(id, false)) SilentSoundOutput::halt(id);
}

void QtSoundOutput::volumeChanged() {
    for (auto& entry : _sinks) entry.second.sink->setVolume(effectiveVolume());
}

} // namespace Platform
