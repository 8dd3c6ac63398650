/*
 * Builds the enrolment's chain of nodes and makes and plays its test audio. The enrolment's
 * constructor fills _nodes in section order and nextNode searches them. A stimulus renders its
 * samples on first use; play starts the sound and a repeating timer, and on each tick report
 * measures the stretch playing now for the listener. Both stop and the sound's own end finish in
 * ended. Playback and timer ids mean something only to the services that issued them, so their
 * serial is compared before an id is used again.
 */
#include "Platform/PersonalAudioEnrollment.h"

#include "Platform/ScriptedDelivery.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform {

namespace {
constexpr int kEnrollmentSampleRate = 44100;

// Sums sines of the given frequencies, each fading in and out over 20 ms.
SoundBuffer enrollmentTone(const std::vector<double>& frequencies, int durationMs) {
    SoundBuffer sound;
    sound.sampleRate = kEnrollmentSampleRate;
    sound.channelCount = 1;
    // 3000 ms gives 132,300 frames. The product is an int, which holds durations up to 48,695 ms.
    const int frames = kEnrollmentSampleRate * durationMs / 1000;
    const int fade = kEnrollmentSampleRate / 50;
    sound.samples.resize(std::size_t(frames));
    // Shares half of full scale among the voices, so their sum stays within 0.5 however many there
    // are: three voices get about 0.167 each.
    const double gain = 0.5 / double(std::max<std::size_t>(1, frequencies.size()));
    for (int i = 0; i < frames; ++i) {
        double v = 0;
        for (double f : frequencies) v += std::sin(2 * std::numbers::pi * f * i / kEnrollmentSampleRate);
        // The fade is 882 frames long: frame 0 is silent, frame 441 is at half level, and the end
        // mirrors the start. Without it the abrupt edges would click.
        const double envelope = std::min({1.0, double(i) / fade, double(frames - i) / fade});
        sound.samples[std::size_t(i)] = float(v * gain * envelope);
    }
    return sound;
}

struct EnrollmentSharedStimuli {
    PersonalAudioStimulus music{[] { return enrollmentTone({261.63, 329.63, 392.0}, 8000); }};
    PersonalAudioStimulus sine{[] { return enrollmentTone({1000.0}, 3000); }};
};
} // namespace

PersonalAudioStimulus::PersonalAudioStimulus(std::function<SoundBuffer()> render) : _render(std::move(render)) {}

const SoundBuffer& PersonalAudioStimulus::sound() const {
    // Rendered once and kept, so the returned reference stays good for the stimulus's lifetime.
    // Without a render function the buffer is empty, and report then tells nothing.
    if (!_sound) _sound = _render ? _render() : SoundBuffer();
    return *_sound;
}

PersonalAudioStimulus::~PersonalAudioStimulus() {
    // Ended first, so a playback or timer callback that still arrives finds its token dead and
    // leaves the members alone.
    _lifeline.end();
    cancelLevelTimer();
}

// The level timer runs on the scheduler of the services it was started
// under; once others are installed it is gone with them.
void PersonalAudioStimulus::cancelLevelTimer() {
    // Zeroed before use, so a second call finds nothing to cancel.
    const auto timer = std::exchange(_timer, 0);
    if (timer && Services::current().serial() == _timerServices) Scheduler::main().cancel(timer);
}

std::shared_ptr<PersonalAudioStimulus> PersonalAudioStimulus::makeSine(double frequency, int durationMs) {
    return std::make_shared<PersonalAudioStimulus>([=] { return enrollmentTone({frequency}, durationMs); });
}

std::shared_ptr<PersonalAudioStimulus> PersonalAudioStimulus::makeMusic(int durationMs) {
    return std::make_shared<PersonalAudioStimulus>(
        [=] { return enrollmentTone({261.63, 329.63, 392.0}, durationMs); });
}

PersonalAudioStimulus& PersonalAudioStimulus::sharedMusic() { return perServices<EnrollmentSharedStimuli>().music; }
PersonalAudioStimulus& PersonalAudioStimulus::sharedSine() { return perServices<EnrollmentSharedStimuli>().sine; }

void PersonalAudioStimulus::play() {
    stop();
    Services& services = Services::current();
    _startedMs = services.scheduler().nowMs();
    const Platform::Lifeline::Token alive = _lifeline.token();
    // Each playback gets its own number. A late end notice of playback 1, arriving after playback
    // 2 has begun, carries the old number and cannot clear the new playback's id or timer.
    const std::uint64_t generation = ++_generation;
    _playback = services.soundOutput().play(sound(), [this, alive, generation](const SoundResult&) {
        // The end of an earlier playback (stopped to play again) is not this one's.
        if (alive && generation == _generation) ended();
    });
    // Covers the playback id as well as the timer id: stop compares this serial before it hands
    // the id to the sound output.
    _timerServices = services.serial();
    _timer = services.scheduler().repeat(kLevelIntervalMs, [this, alive] {
        if (alive) report();
    });
}

void PersonalAudioStimulus::stop() {
    if (_playback) {
        // Cleared before the output is told, so isPlaying already answers false to anything that
        // runs during the stop.
        const auto playback = std::exchange(_playback, 0);
        if (Services::current().serial() == _timerServices) Services::current().soundOutput().stop(playback);
    }
    ended();
}

// May run twice for one playback, from stop and then from the output's notice; the second run
// finds both ids already zero.
void PersonalAudioStimulus::ended() {
    _playback = 0;
    cancelLevelTimer();
}

bool PersonalAudioStimulus::isPlaying() const { return _playback != 0; }

void PersonalAudioStimulus::setLevelListener(int buckets, LevelListener listener) {
    std::lock_guard lock(_mutex);
    // A negative number of buckets becomes 0, for which report tells the listener nothing.
    _buckets = std::max(0, buckets);
    _listener = std::move(listener);
}

bool PersonalAudioStimulus::hasLevelListener() const {
    std::lock_guard lock(_mutex);
    return bool(_listener);
}

// The loudness (root mean square, doubled and capped at 1) of each bucket of
// the interval playing now, told from the audio thread.
void PersonalAudioStimulus::report() {
    LevelListener listener;
    int buckets = 0;
    {
        // Copies both under the lock and lets it go before the call, so the listener may itself
        // replace the listener without blocking on this mutex.
        std::lock_guard lock(_mutex);
        listener = _listener;
        buckets = _buckets;
    }
    const SoundBuffer& played = sound();
    if (!listener || buckets <= 0 || !played.isValid()) return;
    const std::int64_t elapsed = Scheduler::main().nowMs() - _startedMs;
    // Turns time into a frame position: 250 ms at 44,100 Hz is frame 11,025.
    const std::int64_t first = elapsed * played.sampleRate / 1000;
    // Frames per bucket: 4410 frames in an interval over 10 buckets gives 441. The floor of 1
    // keeps a bucket from being empty when there are more buckets than frames.
    const std::int64_t span = std::max<std::int64_t>(1, std::int64_t(kLevelIntervalMs) * played.sampleRate / 1000 / buckets);
    std::vector<float> levels(std::size_t(buckets), 0.0f);
    for (int b = 0; b < buckets; ++b) {
        double sum = 0;
        std::int64_t count = 0;
        for (std::int64_t f = first + b * span; f < first + (b + 1) * span && f < played.frameCount(); ++f, ++count) {
            // Reads the first channel only; f counts frames, so it is scaled to an index into
            // interleaved samples.
            const double s = played.samples[std::size_t(f * played.channelCount)];
            sum += s * s;
        }
        // A steady single sine from enrollmentTone peaks at 0.5, so its root mean square of about
        // 0.354 is told as 0.707. A bucket wholly past the end of the sound has no frames and
        // stays at 0.
        levels[std::size_t(b)] = count ? float(std::min(1.0, 2 * std::sqrt(sum / double(count)))) : 0.0f;
    }
    ScriptedDelivery::onOtherThread([&] { listener(levels); });
}

PersonalAudioEnrollment::PersonalAudioEnrollment() {
    for (int section = 0; section <= kLastSection; ++section) {
        auto node = std::make_shared<PersonalAudioEnrollmentNode>();
        node->section = section;
        node->name = QStringLiteral("section-%1").arg(section);
        node->heading = section == 0 ? QStringLiteral("Before You Begin") : QStringLiteral("Step %1 of %2").arg(section).arg(kLastSection);
        node->instructions = section == 0 ? QStringLiteral("Put on your headphones and continue.")
                                          : QStringLiteral("Listen, then choose the sample that sounds clearer.");
        if (section > 0) {
            // Sections 1 to 4 get tones of 250, 500, 750 and 1000 Hz.
            const bool tone = section <= 4;
            node->stimuli.push_back(tone ? PersonalAudioStimulus::makeSine(250.0 * section, 3000)
                                         : PersonalAudioStimulus::makeMusic(6000));
            // Cycles through shapes 1 to 3: sections 1, 2, 3 and 4 get shapes 1, 2, 3 and 1.
            const int shape = 1 + (section - 1) % 3;
            // The options are labelled as the user hears them: the first
            // sample (left), then the second (right).
            const QString labels[] = {QStringLiteral("Sample A"), QStringLiteral("Sample B")};
            int index = 0;
            for (int level : {1, 1 + section % 3}) {
                auto option = std::make_shared<PersonalAudioEnrollmentNode>();
                option->section = section;
                option->configuration = PersonalAudioConfiguration{level, shape, false};
                option->name = labels[index++];
                node->options.push_back(option);
            }
            // From the transparency step on, a node stands for its first tuning.
            if (section >= 5) node->configuration = node->options.front()->configuration;
        }
        // Appended in ascending section order, which nextNode relies on.
        _nodes.push_back(node);
    }
}

std::shared_ptr<PersonalAudioEnrollmentNode> PersonalAudioEnrollment::nextNode(
    const PersonalAudioEnrollmentNode& node, const PersonalAudioEnrollmentNode* /*option*/) const {
    // The first higher section wins, so gaps are skipped: in a scripted graph of sections 0, 3 and
    // 5, section 0 leads to 3. The chosen option has no influence.
    for (const auto& candidate : _nodes)
        if (candidate->section > node.section) return candidate;
    return nullptr;
}

} // namespace Platform
