/*
 * Keeps the listener registrations for the output-device service and tells them of changes.
 * propertyChanged() copies the matching entries under the mutex and hands the copy to
 * listenerDelivery after unlocking, so a listener can add or remove registrations without blocking
 * on a lock held by its caller.
 */
#include "Platform/AudioOutputDevices.h"


#include <algorithm>
#include <bit>
#include <memory>

namespace Platform {

// Keeps the bit pattern instead of converting the number: 0.5f becomes 0x3F000000, where a plain
// cast would give 0.
std::uint32_t audioFloatBits(float value) { return std::bit_cast<std::uint32_t>(value); }
float audioBitsFloat(std::uint32_t bits) { return std::bit_cast<float>(bits); }

AudioOutputDevices::~AudioOutputDevices() = default;

AudioStatus AudioOutputDevices::addPropertyListener(AudioObjectID object, const AudioPropertyAddress& address,
                                                    AudioPropertyListener listener, void* clientData) {
    // Refused here because delivery calls the pointer without testing it.
    if (!listener) return kAudioUnsupportedOperationError;
    const Registration r{object, address, listener, clientData};
    std::lock_guard lock(_registrationsMutex);
    // All four fields are compared, so one listener with two different clientData values is
    // registered, and called, twice.
    if (std::find(_registrations.begin(), _registrations.end(), r) == _registrations.end())
        _registrations.push_back(r);
    return kAudioNoError;
}

AudioStatus AudioOutputDevices::removePropertyListener(AudioObjectID object, const AudioPropertyAddress& address,
                                                       AudioPropertyListener listener, void* clientData) {
    const Registration r{object, address, listener, clientData};
    std::lock_guard lock(_registrationsMutex);
    // A delivery copied before this can still call the listener afterwards, so its clientData must
    // remain valid until then.
    std::erase(_registrations, r);
    return kAudioNoError;
}

int AudioOutputDevices::registrationCount(AudioObjectID object, const AudioPropertyAddress& address) const {
    std::lock_guard lock(_registrationsMutex);
    return int(std::count_if(_registrations.begin(), _registrations.end(), [&](const Registration& r) {
        return r.object == object && r.address == address;
    }));
}

int AudioOutputDevices::registrationCount() const {
    std::lock_guard lock(_registrationsMutex);
    return int(_registrations.size());
}

void AudioOutputDevices::propertyChanged(AudioObjectID object, const AudioPropertyAddress& address) {
    std::vector<Registration> told;
    {
        std::lock_guard lock(_registrationsMutex);
        for (const Registration& r : _registrations)
            if (r.object == object && r.address == address) told.push_back(r);
    }
    if (told.empty()) return;
    listenerDelivery.deliver([told] {
        // The address points into the copy, so a listener must not keep it; the returned status is
        // ignored.
        for (const Registration& r : told) r.listener(r.object, 1, &r.address, r.clientData);
    });
}

} // namespace Platform
