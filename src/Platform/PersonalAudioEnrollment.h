#pragma once

#include "Platform/Scheduler.h"
#include "Platform/Lifeline.h"
#include "Platform/PersonalAudio.h"
#include "Platform/SoundOutput.h"

#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Platform {

// Test audio of the personal-audio enrolment: a sound made in code (when it
// is first needed), played on the services' sound output (main thread), with
// one level listener that is
// told, from the audio thread, the loudness of the part playing now in a
// number of buckets (0 to 1) every kLevelIntervalMs while it plays.
class PersonalAudioStimulus {
public:
    using LevelListener = std::function<void(const std::vector<float>& levels)>;
    static constexpr int kLevelIntervalMs = 100;

    explicit PersonalAudioStimulus(std::function<SoundBuffer()> render);
    ~PersonalAudioStimulus();
    PersonalAudioStimulus(const PersonalAudioStimulus&) = delete;
    PersonalAudioStimulus& operator=(const PersonalAudioStimulus&) = delete;

    // A sine tone and a short piece of music (three voices).
    static std::shared_ptr<PersonalAudioStimulus> makeSine(double frequency, int durationMs);
    static std::shared_ptr<PersonalAudioStimulus> makeMusic(int durationMs);
    // The two every enrolment shares (per installed services).
    static PersonalAudioStimulus& sharedMusic();
    static PersonalAudioStimulus& sharedSine();

    // Main thread. Playing again restarts the sound.
    void play();
    void stop();
    bool isPlaying() const;
    // Replaces the listener: a stimulus has one, however often it plays.
    void setLevelListener(int buckets, LevelListener listener);
    bool hasLevelListener() const;
    const SoundBuffer& sound() const;

private:
    void report();
    void ended();
    void cancelLevelTimer();
    std::function<SoundBuffer()> _render;
    mutable std::optional<SoundBuffer> _sound;
    SoundOutput::PlaybackId _playback = 0;
    Scheduler::TimerId _timer = 0;
    std::int64_t _startedMs = 0;
    std::uint64_t _generation = 0;
    std::uint64_t _timerServices = 0;  // serial of the services playing it
    mutable std::mutex _mutex;
    int _buckets = 0;
    LevelListener _listener;
    Platform::Lifeline _lifeline;
};

// One page of the enrolment: a section number, the options the user chooses
// between (the first is the left choice, the last the right one), the test
// audio, the tuning it stands for, its texts and whether it is chosen.
struct PersonalAudioEnrollmentNode {
    int section = 0;
    std::vector<std::shared_ptr<PersonalAudioEnrollmentNode>> options;
    std::vector<std::shared_ptr<PersonalAudioStimulus>> stimuli;
    std::optional<PersonalAudioConfiguration> configuration;
    QString heading;
    QString instructions;
    QString name;
    bool selected = false;
};

// The enrolment graph: sections 0 to 8, one node each. Section 0 introduces,
// sections 1 to 4 compare tunings on a tone, 5 to 8 on music; each comparing
// node offers two options that carry a tuning.
class PersonalAudioEnrollment {
public:
    static constexpr int kLastSection = 8;
    PersonalAudioEnrollment();
    // A scripted graph: nodes in ascending section order.
    explicit PersonalAudioEnrollment(std::vector<std::shared_ptr<PersonalAudioEnrollmentNode>> nodes)
        : _nodes(std::move(nodes)) {}

    std::shared_ptr<PersonalAudioEnrollmentNode> firstNode() const { return _nodes.empty() ? nullptr : _nodes.front(); }
    // The node after node once option was chosen: the first of a later
    // section; none after the last. Asking changes nothing.
    std::shared_ptr<PersonalAudioEnrollmentNode> nextNode(const PersonalAudioEnrollmentNode& node,
                                                          const PersonalAudioEnrollmentNode* option) const;

private:
    std::vector<std::shared_ptr<PersonalAudioEnrollmentNode>> _nodes;
};

} // namespace Platform
