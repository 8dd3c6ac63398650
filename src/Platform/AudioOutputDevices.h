#pragma once

#include "Platform/ScriptedDelivery.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform {

// The output-device service: audio objects named by 32-bit ids, each with
// 4-byte properties addressed by a selector, a scope and an element, read,
// written, tested for being settable and listened to. Object 1 is the system,
// whose default-output property names the default output device (0: none).
// Volumes are 32-bit floats (carried as their bits), mute and running flags
// and ids unsigned 32-bit values.
using AudioObjectID = std::uint32_t;
using AudioStatus = std::int32_t;

constexpr std::uint32_t audioFourCC(const char (&code)[5]) {
    return (std::uint32_t(std::uint8_t(code[0])) << 24) | (std::uint32_t(std::uint8_t(code[1])) << 16) |
           (std::uint32_t(std::uint8_t(code[2])) << 8) | std::uint32_t(std::uint8_t(code[3]));
}

inline constexpr AudioStatus kAudioNoError = 0;
inline constexpr AudioStatus kAudioBadObjectError = AudioStatus(audioFourCC("!obj"));
inline constexpr AudioStatus kAudioUnknownPropertyError = AudioStatus(audioFourCC("who?"));
inline constexpr AudioStatus kAudioUnsupportedOperationError = AudioStatus(audioFourCC("unop"));
inline constexpr AudioObjectID kAudioUnknownObject = 0;
inline constexpr AudioObjectID kAudioSystemObject = 1;

inline constexpr std::uint32_t kAudioSelectorVirtualMainVolume = audioFourCC("vmvc");
inline constexpr std::uint32_t kAudioSelectorVolumeScalar = audioFourCC("volm");
inline constexpr std::uint32_t kAudioSelectorMute = audioFourCC("mute");
inline constexpr std::uint32_t kAudioSelectorRunningSomewhere = audioFourCC("gone");
inline constexpr std::uint32_t kAudioSelectorDefaultOutputDevice = audioFourCC("dOut");
inline constexpr std::uint32_t kAudioScopeGlobal = audioFourCC("glob");
inline constexpr std::uint32_t kAudioScopeOutput = audioFourCC("outp");
inline constexpr std::uint32_t kAudioElementMain = 0;

struct AudioPropertyAddress {
    std::uint32_t selector = 0;
    std::uint32_t scope = kAudioScopeGlobal;
    std::uint32_t element = kAudioElementMain;
    bool operator==(const AudioPropertyAddress&) const = default;
};

// Told of changed properties of an object; answers a status (0).
using AudioPropertyListener = AudioStatus (*)(AudioObjectID object, std::uint32_t count,
                                              const AudioPropertyAddress* addresses, void* clientData);

std::uint32_t audioFloatBits(float value);
float audioBitsFloat(std::uint32_t bits);

class AudioOutputDevices {
public:
    // The service of the installed services: the output of Qt Multimedia
    // (the multimedia module, loaded on the first call; without it there is
    // no output device) unless another was installed (tests install
    // ScriptedAudioOutputDevices).
    static AudioOutputDevices& current();
    // Replaces the service of the installed services (before anything uses it).
    static void install(std::unique_ptr<AudioOutputDevices> devices);

    virtual ~AudioOutputDevices();

    // Any thread.
    virtual AudioStatus getProperty(AudioObjectID object, const AudioPropertyAddress& address,
                                    std::uint32_t qualifierSize, std::uint32_t& value) = 0;
    virtual AudioStatus isPropertySettable(AudioObjectID object, const AudioPropertyAddress& address,
                                           bool& settable) = 0;
    virtual AudioStatus setProperty(AudioObjectID object, const AudioPropertyAddress& address,
                                    std::uint32_t value) = 0;

    // A registration is one (object, address, listener, client data): adding
    // the same one again keeps one, removing it drops it (removing one never
    // added changes nothing). Listeners are called on a thread of the
    // service's own, after the change.
    AudioStatus addPropertyListener(AudioObjectID object, const AudioPropertyAddress& address,
                                    AudioPropertyListener listener, void* clientData);
    AudioStatus removePropertyListener(AudioObjectID object, const AudioPropertyAddress& address,
                                       AudioPropertyListener listener, void* clientData);
    int registrationCount(AudioObjectID object, const AudioPropertyAddress& address) const;
    int registrationCount() const;

    // How listeners are called: on another thread (the default; tests keep it).
    ScriptedDelivery listenerDelivery;

protected:
    // Calls, on the listeners' thread, every listener of object registered
    // for address.
    void propertyChanged(AudioObjectID object, const AudioPropertyAddress& address);

private:
    struct Registration {
        AudioObjectID object = 0;
        AudioPropertyAddress address;
        AudioPropertyListener listener = nullptr;
        void* clientData = nullptr;
        bool operator==(const Registration&) const = default;
    };
    mutable std::mutex _registrationsMutex;
    std::vector<Registration> _registrations;
};

} // namespace Platform
