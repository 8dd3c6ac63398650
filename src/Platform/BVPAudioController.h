#pragma once

#include "Platform/AudioOutputDevices.h"

#include <QObject>
#include <functional>
#include <optional>

// The default output device as a value: its id, read from the system when
// the value is made.
struct AudioDevice {
    Platform::AudioObjectID deviceID;

    AudioDevice();
    explicit AudioDevice(Platform::AudioObjectID id) : deviceID(id) {}
    bool operator==(const AudioDevice&) const = default;

    // Whether the property's 4-byte value can be read from this device.
    bool canReadProperty(const Platform::AudioPropertyAddress& address,
                         std::optional<std::uint32_t> qualifierSize = std::nullopt) const;
    // Whether the property can be set on this device.
    bool isPropertySettable(const Platform::AudioPropertyAddress& address) const;
    // The property's value; none when it cannot be read.
    std::optional<std::uint32_t> readProperty(const Platform::AudioPropertyAddress& address) const;
};

// Controls the system's default output device, read when the controller is
// made: the headphone-accommodation enrolment makes a new one for every
// operation, so each follows the current default device. Writes go to the
// main volume or mute where it is settable, else to both channels; write
// failures are ignored.
class BVPAudioController {
public:
    BVPAudioController();

    // The default output device of the system (0, logged, when there is none).
    static Platform::AudioObjectID defaultOutputDeviceID();

    static const Platform::AudioPropertyAddress mainVolume;
    static const Platform::AudioPropertyAddress leftVolume;
    static const Platform::AudioPropertyAddress rightVolume;
    static const Platform::AudioPropertyAddress mainMute;
    static const Platform::AudioPropertyAddress leftMute;
    static const Platform::AudioPropertyAddress rightMute;
    static const Platform::AudioPropertyAddress runningSomewhere;

    AudioDevice audioDevice;
    Platform::AudioObjectID deviceID;

    void setVolume(float volume);
    void setMute(bool muted);
    // While registered, any change of the output volume or mute sets the
    // volume back to 0.5 and unmutes (audioPropertyListener).
    void addPropertyListeners();
    void removePropertyListeners();

    // Whether other media plays on the device (false when it cannot be read).
    bool isRunningSomewhere() const;
};

// Undoes a change of volume or mute: unmutes, then sets volume 0.5, each
// time (devices tell listeners only of a change, so its own writes come to
// rest). Answers 0.
Platform::AudioStatus audioPropertyListener(Platform::AudioObjectID object, std::uint32_t count,
                                            const Platform::AudioPropertyAddress* addresses, void* clientData);

// Tells the receiver named by clientData (mediaIsRunningClientData) that
// media is running, whatever the device's new running state, on the main
// queue. Answers 0.
Platform::AudioStatus mediaIsRunningListener(Platform::AudioObjectID object, std::uint32_t count,
                                             const Platform::AudioPropertyAddress* addresses, void* clientData);

// The client data that names owner's receiver for mediaIsRunningListener:
// the same for the same owner, so registering it twice keeps one
// registration. The receiver runs on the main thread while owner lives.
void* mediaIsRunningClientData(QObject* owner, std::function<void(bool running)> receiver);
