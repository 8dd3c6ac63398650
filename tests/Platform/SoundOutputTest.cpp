/*
 * Checks playing sounds, their completions and WAV decoding, with files and buffers made in
 * memory. Time is the fixture's scheduler: advance moves it by milliseconds and runUntilIdle runs
 * what is queued, so a completion can be expected at an exact moment. Outcomes collects what the
 * completions are told, and the recording output of the test services shows what was played and
 * with which volume and mute.
 */
#include "Platform/Log.h"
#include "Platform/QtSoundOutput.h"
#include "Platform/Simulated/RecordingSoundOutput.h"
#include "Platform/SoundOutput.h"
#include "Support/TestServices.h"

#include <QFile>
#include <QMediaDevices>
#include <QtEndian>
#include <cmath>

using Platform::SoundBuffer;
using Platform::SoundOutput;
using Platform::SoundResult;

namespace {

// A WAV file's bytes: the header fields as given, then the sound bytes.
QByteArray wavBytes(quint16 format, quint16 channels, quint32 rate, quint16 bits, const QByteArray& sound,
                    qint64 declaredSoundSize = -1) {
    // WAV fields are little-endian whatever the host's byte order, so no field is copied in as it
    // lies in memory.
    auto u16 = [](quint16 v) { QByteArray b(2, 0); qToLittleEndian(v, b.data()); return b; };
    auto u32 = [](quint32 v) { QByteArray b(4, 0); qToLittleEndian(v, b.data()); return b; };
    // Bytes in one frame: 2 channels of 16 bits give 4. The division is whole, so the 4-bit case
    // gets 0, in a file that is expected to be refused for its encoding anyway.
    const quint16 block = quint16(channels * (bits / 8));
    QByteArray fmt = u16(format) + u16(channels) + u32(rate) + u32(rate * block) + u16(block) + u16(bits);
    // A negative declaredSoundSize stands for the real size. The truncated case declares 4000
    // bytes with only 4 behind them, while the RIFF size below still counts the bytes really
    // there.
    QByteArray body = "WAVE" + QByteArray("fmt ") + u32(quint32(fmt.size())) + fmt + QByteArray("data") +
                      u32(quint32(declaredSoundSize < 0 ? sound.size() : declaredSoundSize)) + sound;
    return "RIFF" + u32(quint32(body.size())) + body;
}

QByteArray int16Samples(std::initializer_list<qint16> values) {
    QByteArray out;
    for (qint16 v : values) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    }
    return out;
}

// 8 kHz mono silence of the given length.
SoundBuffer silence(int ms) {
    SoundBuffer sound;
    sound.sampleRate = 8000;
    // 8000 samples a second are 8 a millisecond, so 500 ms are 4000 samples.
    sound.samples.assign(std::size_t(8 * ms), 0.0f);
    return sound;
}

// Keeps results in the order they arrive. The completion made by record points at this object,
// which must stay in place and alive until the sounds have ended.
struct Outcomes {
    std::vector<SoundResult> results;
    SoundOutput::Completion record() {
        return [this](const SoundResult& r) { results.push_back(r); };
    }
};

class SoundOutputTest : public ServicesTest {};

} // namespace

TEST_F(SoundOutputTest, ASoundFinishesOnTheSilentSinkAfterItsDurationAndAStoppedOneReportsOnlyThat) {
    Platform::SilentSoundOutput output(scheduler());
    Outcomes first, second;
    const auto a = output.play(silence(500), first.record());
    const auto b = output.play(silence(500), second.record());
    // What play has queued runs before the clock moves, so that after 499 ms the first sound still
    // has exactly one to go.
    scheduler().runUntilIdle();
    scheduler().advance(499);
    EXPECT_TRUE(first.results.empty());
    EXPECT_TRUE(output.isPlaying(a));

    output.stop(b);
    EXPECT_TRUE(second.results.empty());  // never during the call
    // One step brings both results: the first sound reaches its 500 ms, and the stop made at 499
    // ms is reported.
    scheduler().advance(1);
    ASSERT_EQ(first.results.size(), 1u);
    EXPECT_EQ(first.results[0].outcome, SoundResult::Finished);
    ASSERT_EQ(second.results.size(), 1u);
    EXPECT_EQ(second.results[0].outcome, SoundResult::Stopped);
    EXPECT_FALSE(output.isPlaying(a));

    // Far beyond both durations: the stopped sound must not report a second time at the moment it
    // would have finished.
    scheduler().advance(10000);
    output.stop(a);  // already ended: ignored
    scheduler().runUntilIdle();
    EXPECT_EQ(first.results.size(), 1u);
    EXPECT_EQ(second.results.size(), 1u);
}

TEST_F(SoundOutputTest, TheDeviceOutputKeepsTimeWhenThereIsNoDevice) {
    // The silent fallback shows only on a machine without a device; with one, the sounds would go
    // to it.
    if (!QMediaDevices::defaultAudioOutput().isNull()) GTEST_SKIP() << "this machine has an output device";
    Platform::QtSoundOutput output(scheduler());
    Platform::LogCapture log;
    Outcomes outcomes;
    output.play(silence(250), outcomes.record());
    output.play(silence(250), outcomes.record());
    scheduler().advance(249);
    EXPECT_TRUE(outcomes.results.empty());
    scheduler().advance(1);
    ASSERT_EQ(outcomes.results.size(), 2u);
    EXPECT_EQ(outcomes.results[0].outcome, SoundResult::Finished);
    // Two sounds were played, but the missing device is logged once.
    EXPECT_EQ(log.count("Sound output: no output device; sounds play silently"), 1);
}

TEST_F(SoundOutputTest, FilesThatCannotBeReadFailWithTheirReason) {
    // The reason is matched as a part of the error text, so the error may say more, such as the
    // path.
    struct Case {
        const char* name;
        QByteArray bytes;  // empty: no such file
        const char* reason;
    } cases[] = {
        {"missing.wav", {}, "cannot open"},
        {"text.wav", "just some words, no sound here", "not a WAV file"},
        {"adpcm.wav", wavBytes(2, 1, 8000, 4, QByteArray(8, 0)), "unsupported WAV encoding (format 2, 4 bits)"},
        {"truncated.wav", wavBytes(1, 1, 8000, 16, int16Samples({1, 2}), 4000), "truncated WAV file"},
        {"norate.wav", wavBytes(1, 1, 0, 16, int16Samples({1, 2})), "malformed WAV format"},
    };
    // The cast is unchecked and relies on the test services installing a RecordingSoundOutput.
    auto& recording = static_cast<Platform::RecordingSoundOutput&>(services().soundOutput());
    for (const auto& c : cases) {
        const QString path = c.bytes.isEmpty() ? root() + "/" + c.name : writeUnderRoot(c.name, c.bytes);
        Platform::LogCapture log;
        Outcomes outcomes;
        const auto id = recording.playFile(path, outcomes.record());
        EXPECT_FALSE(recording.isPlaying(id)) << c.name;
        EXPECT_TRUE(outcomes.results.empty()) << c.name;  // told on the main queue
        scheduler().runUntilIdle();
        // An ASSERT, since the lines below read the first result and would run past the end of an
        // empty list.
        ASSERT_EQ(outcomes.results.size(), 1u) << c.name;
        EXPECT_EQ(outcomes.results[0].outcome, SoundResult::Failed) << c.name;
        EXPECT_TRUE(outcomes.results[0].error.contains(c.reason)) << c.name << ": " << outcomes.results[0].error;
        EXPECT_TRUE(log.containsPrefix("Sound output: playback failed: ")) << c.name;
    }
    // A file that fails to load leaves no record of having been played.
    EXPECT_TRUE(recording.played().empty());

    // A buffer that is not whole frames fails the same way.
    SoundBuffer odd;
    odd.channelCount = 2;
    // Three samples in two channels are one and a half frames.
    odd.samples = {0.1f, 0.2f, 0.3f};
    Outcomes outcomes;
    recording.play(odd, outcomes.record());
    scheduler().runUntilIdle();
    ASSERT_EQ(outcomes.results.size(), 1u);
    EXPECT_EQ(outcomes.results[0].outcome, SoundResult::Failed);
}

TEST_F(SoundOutputTest, WavFilesDecodeToSamplesInEachEncoding) {
    auto u8 = [](std::initializer_list<int> v) {
        QByteArray b;
        // The cast keeps the low eight bits, so values above 127 such as 255 and 0xC0 still give
        // the intended byte where char is signed.
        for (int x : v) b.append(char(x));
        return b;
    };
    QByteArray float32(8, 0);
    qToLittleEndian(0.5f, float32.data());
    qToLittleEndian(-2.0f, float32.data() + 4);  // out of range: pinned
    // How the expected samples come about: 8-bit sound is unsigned around 128, so 128 is 0, 0 is
    // -1 and 255 is 127/128. 16-bit values are divided by 32768, so 16384 is 0.5. 24-bit bytes
    // come lowest first: 0x400000 of 0x800000 is 0.5, and 0xC00000 is negative, -0.5. In the last
    // case 6 bytes at 4 a frame hold one whole frame, and the 5 is dropped.
    struct Case {
        const char* name;
        QByteArray bytes;
        int channels;
        std::vector<float> samples;
    } cases[] = {
        {"8-bit", wavBytes(1, 1, 8000, 8, u8({128, 0, 255})), 1, {0.0f, -1.0f, 127.0f / 128}},
        {"16-bit stereo", wavBytes(1, 2, 8000, 16, int16Samples({16384, -32768})), 2, {0.5f, -1.0f}},
        {"24-bit", wavBytes(1, 1, 8000, 24, u8({0, 0, 0x40, 0, 0, 0xC0})), 1, {0.5f, -0.5f}},
        {"float", wavBytes(3, 1, 8000, 32, float32), 1, {0.5f, -1.0f}},
        {"partial last frame dropped", wavBytes(1, 2, 8000, 16, int16Samples({0, 0, 5})), 2, {0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        QString error;
        const auto sound = SoundBuffer::decodeWav(c.bytes, &error);
        ASSERT_TRUE(sound) << c.name << ": " << error;
        EXPECT_EQ(sound->channelCount, c.channels) << c.name;
        EXPECT_EQ(sound->sampleRate, 8000) << c.name;
        ASSERT_EQ(sound->samples.size(), c.samples.size()) << c.name;
        for (std::size_t i = 0; i < c.samples.size(); ++i)
            EXPECT_NEAR(sound->samples[i], c.samples[i], 1e-4) << c.name << " sample " << i;
    }
}

TEST_F(SoundOutputTest, TestServicesRecordWhatIsPlayedWithTheOutputsOwnVolumeAndMute) {
    auto& output = services().soundOutput();
    // A reference dynamic_cast throws if the services hold another kind of output, so the test
    // fails here instead of misreading the object.
    auto& recording = dynamic_cast<Platform::RecordingSoundOutput&>(output);
    EXPECT_EQ(output.volume(), 1.0);
    EXPECT_FALSE(output.isMuted());

    output.setVolume(0.4);
    output.setMuted(true);
    EXPECT_EQ(output.volume(), 0.4);  // mute keeps the volume
    EXPECT_EQ(output.effectiveVolume(), 0.0);
    // 16-bit mono at 8 kHz, 8000 samples: one second.
    const QString path = writeUnderRoot("second.wav", wavBytes(1, 1, 8000, 16, QByteArray(16000, 0)));
    Outcomes outcomes;
    // Played while muted at 0.4. The record read below keeps both as they were at this call,
    // although the mute is lifted and the volume goes to 0 before it is looked at.
    const auto id = output.playFile(path, outcomes.record());
    output.setMuted(false);
    EXPECT_EQ(output.effectiveVolume(), 0.4);

    // 1.5 is pinned to 1 and -0.2 to 0; the last value then leaves that 0 in place.
    for (double asked : {1.5, -0.2, std::nan("")}) output.setVolume(asked);
    EXPECT_EQ(output.volume(), 0.0);  // pinned to the range; not a number is ignored

    ASSERT_EQ(recording.played().size(), 1u);
    const auto& played = recording.played()[0];
    EXPECT_EQ(played.id, id);
    EXPECT_EQ(played.file, path);
    EXPECT_EQ(played.sound.durationMs(), 1000);
    EXPECT_EQ(played.volume, 0.4);
    EXPECT_TRUE(played.muted);

    scheduler().advance(1000);
    ASSERT_EQ(outcomes.results.size(), 1u);
    EXPECT_EQ(outcomes.results[0].outcome, SoundResult::Finished);

    // From here a play reports the given error through its completion, and the sound is not added
    // to the played ones.
    recording.setFailure(QStringLiteral("device lost"));
    output.play(silence(10), outcomes.record());
    scheduler().runUntilIdle();
    ASSERT_EQ(outcomes.results.size(), 2u);
    EXPECT_EQ(outcomes.results[1].outcome, SoundResult::Failed);
    EXPECT_EQ(outcomes.results[1].error, "device lost");
    EXPECT_EQ(recording.played().size(), 1u);
}

// Encoding is a static function of a buffer and a format, so this test needs no services.
TEST(SoundEncodingTest, SamplesAreConvertedToTheDevicesFormat) {
    SoundBuffer stereo;
    stereo.sampleRate = 4;
    stereo.channelCount = 2;
    stereo.samples = {1.0f, 0.0f, 0.0f, 0.0f};  // two frames
    QAudioFormat mono16;
    mono16.setSampleRate(8);
    mono16.setChannelCount(1);
    mono16.setSampleFormat(QAudioFormat::Int16);
    // Two frames at 4 a second last half a second, which is four frames at 8 a second. The first
    // is (1.0 + 0.0) / 2 = 0.5, or 16384; the second lies between 0.5 and the next frame's 0, so
    // 0.25, or 8192; the third is the source's second frame, 0.
    const QByteArray bytes = Platform::QtSoundOutput::encode(stereo, mono16);
    ASSERT_EQ(bytes.size(), 4 * 2);  // twice the rate, one channel
    const auto* s = reinterpret_cast<const qint16*>(bytes.constData());
    EXPECT_EQ(qFromLittleEndian(s[0]), 16384);  // left and right mixed
    EXPECT_EQ(qFromLittleEndian(s[1]), 8192);   // half way to the next frame
    EXPECT_EQ(qFromLittleEndian(s[2]), 0);
}
