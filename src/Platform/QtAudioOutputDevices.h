#pragma once

#include "Platform/AudioOutputDevices.h"

#include <QByteArray>
#include <atomic>
#include <map>

namespace Platform {

class Services;

// The output-device service over Qt Multimedia: the default output device
// (from QMediaDevices, looked up on the main thread; id 0 when there is
// none). Qt controls no system mixer, so a device's volume and mute, main
// and per channel alike, are those of the services' sound output, on which
// the pane's test audio plays; writes from other threads reach the sound
// output on the main queue. Whether other programs play on the device
// cannot be learnt through Qt: running-somewhere always reads 0.
class QtAudioOutputDevices final : public AudioOutputDevices {
public:
    explicit QtAudioOutputDevices(Services& services);
    ~QtAudioOutputDevices() override;

    AudioStatus getProperty(AudioObjectID object, const AudioPropertyAddress& address, std::uint32_t qualifierSize,
                            std::uint32_t& value) override;
    AudioStatus isPropertySettable(AudioObjectID object, const AudioPropertyAddress& address, bool& settable) override;
    AudioStatus setProperty(AudioObjectID object, const AudioPropertyAddress& address, std::uint32_t value) override;

private:
    // The default output's id, looked up again when called on the main thread.
    AudioObjectID defaultDevice();
    static bool isVolume(const AudioPropertyAddress& address);
    static bool isMute(const AudioPropertyAddress& address);

    Services& _services;
    std::atomic<AudioObjectID> _default{kAudioUnknownObject};
    std::atomic<float> _volume{1.0f};
    std::atomic<bool> _muted{false};
    std::map<QByteArray, AudioObjectID> _ids;  // main thread
};

} // namespace Platform
