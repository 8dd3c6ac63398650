#pragma once

#include "Platform/AudioOutputDevices.h"

#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace Platform {

// The output-device service of test services: one scripted output device
// (or none), its properties by role, and a record of every write. A change,
// from a write here or from outside (changeFromOutside, as another program
// would), tells the listeners of that property when the value differs.
class ScriptedAudioOutputDevices final : public AudioOutputDevices {
public:
    static constexpr AudioObjectID kDeviceID = 42;

    struct Write {
        AudioObjectID object = 0;
        AudioPropertyAddress address;
        std::uint32_t value = 0;
    };

    ScriptedAudioOutputDevices();

    // The scripted service of the installed test services; stops the process
    // when another one is installed.
    static ScriptedAudioOutputDevices& shared();

    // No default output device: the system answers id 0.
    void removeDevice();
    // A device with only channel volumes (no main volume).
    void useChannelVolumesOnly();
    // A device whose main mute cannot be read (nor set).
    void hideMainMute();
    // Other media starts or stops on the device (listeners are told).
    void setRunningSomewhere(bool running);
    // Another program changes a property (on another thread; listeners are told).
    void changeFromOutside(const AudioPropertyAddress& address, std::uint32_t value);

    std::optional<std::uint32_t> value(const AudioPropertyAddress& address) const;
    std::vector<Write> writes() const;
    void clearWrites();

    AudioStatus getProperty(AudioObjectID object, const AudioPropertyAddress& address, std::uint32_t qualifierSize,
                            std::uint32_t& value) override;
    AudioStatus isPropertySettable(AudioObjectID object, const AudioPropertyAddress& address, bool& settable) override;
    AudioStatus setProperty(AudioObjectID object, const AudioPropertyAddress& address, std::uint32_t value) override;

private:
    using Key = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>;
    static Key keyOf(const AudioPropertyAddress& a) { return {a.selector, a.scope, a.element}; }
    // Stores value; true when it changed.
    bool store(const AudioPropertyAddress& address, std::uint32_t value);

    mutable std::mutex _mutex;
    bool _hasDevice = true;
    std::map<Key, std::uint32_t> _values;  // readable properties
    std::map<Key, bool> _settable;
    std::vector<Write> _writes;
};

} // namespace Platform
