/*
 * Keeps one scripted output device as two maps keyed by selector, scope and element: one holds the
 * values that can be read, the other says which of them setProperty may write. A single mutex
 * guards both maps, the device flag and the record of writes. Value changes go through store,
 * which reports whether the value differed; only then is propertyChanged called, after the mutex
 * is released, so a listener can query the device from its callback.
 */
#include "Platform/Simulated/ScriptedAudioOutputDevices.h"

#include "Platform/Simulated/SimulatedService.h"

namespace Platform {

namespace {
AudioPropertyAddress scriptedOutputAddress(std::uint32_t selector, std::uint32_t element) {
    return {selector, kAudioScopeOutput, element};
}
} // namespace

ScriptedAudioOutputDevices::ScriptedAudioOutputDevices() {
    // Values are 32-bit words, so a volume is stored as the bits of its float, while mute and
    // running are plain 0 or 1.
    const std::uint32_t half = audioFloatBits(0.5f);
    for (std::uint32_t element : {0u, 1u, 2u}) {
        // Element 0 carries the virtual main volume; elements 1 and 2 carry channel volumes under
        // another selector, so useChannelVolumesOnly can drop the first and leave the others.
        const auto volume = scriptedOutputAddress(element == 0 ? kAudioSelectorVirtualMainVolume
                                                               : kAudioSelectorVolumeScalar,
                                                  element);
        _values[keyOf(volume)] = half;
        _settable[keyOf(volume)] = true;
        const auto mute = scriptedOutputAddress(kAudioSelectorMute, element);
        _values[keyOf(mute)] = 0;
        _settable[keyOf(mute)] = true;
    }
    const AudioPropertyAddress running{kAudioSelectorRunningSomewhere, kAudioScopeGlobal, kAudioElementMain};
    _values[keyOf(running)] = 0;
    // Readable but refused by setProperty; setRunningSomewhere changes it through store instead.
    _settable[keyOf(running)] = false;
}

ScriptedAudioOutputDevices& ScriptedAudioOutputDevices::shared() {
    return simulatedService<ScriptedAudioOutputDevices>(AudioOutputDevices::current());
}

void ScriptedAudioOutputDevices::removeDevice() {
    std::lock_guard lock(_mutex);
    _hasDevice = false;
}

void ScriptedAudioOutputDevices::useChannelVolumesOnly() {
    std::lock_guard lock(_mutex);
    const Key main = keyOf(scriptedOutputAddress(kAudioSelectorVirtualMainVolume, 0));
    // Gone from both maps, the property is unknown to getProperty and isPropertySettable alike.
    // Listeners are not told.
    _values.erase(main);
    _settable.erase(main);
}

void ScriptedAudioOutputDevices::hideMainMute() {
    std::lock_guard lock(_mutex);
    const Key main = keyOf(scriptedOutputAddress(kAudioSelectorMute, 0));
    _values.erase(main);
    _settable.erase(main);
}

bool ScriptedAudioOutputDevices::store(const AudioPropertyAddress& address, std::uint32_t value) {
    std::lock_guard lock(_mutex);
    // A missing entry is created as 0 here, so storing 0 at a new address makes it readable but
    // counts as no change.
    std::uint32_t& stored = _values[keyOf(address)];
    const bool changed = stored != value;
    stored = value;
    return changed;
}

void ScriptedAudioOutputDevices::setRunningSomewhere(bool running) {
    const AudioPropertyAddress address{kAudioSelectorRunningSomewhere, kAudioScopeGlobal, kAudioElementMain};
    // The lambda captures locals by reference, so it must have finished before this method
    // returns.
    ScriptedDelivery::onOtherThread([&] {
        if (store(address, running ? 1 : 0)) propertyChanged(kDeviceID, address);
    });
}

void ScriptedAudioOutputDevices::changeFromOutside(const AudioPropertyAddress& address, std::uint32_t value) {
    // Skips the settable and device checks of setProperty and adds nothing to the writes.
    ScriptedDelivery::onOtherThread([&] {
        if (store(address, value)) propertyChanged(kDeviceID, address);
    });
}

std::optional<std::uint32_t> ScriptedAudioOutputDevices::value(const AudioPropertyAddress& address) const {
    std::lock_guard lock(_mutex);
    const auto it = _values.find(keyOf(address));
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

std::vector<ScriptedAudioOutputDevices::Write> ScriptedAudioOutputDevices::writes() const {
    std::lock_guard lock(_mutex);
    return _writes;
}

void ScriptedAudioOutputDevices::clearWrites() {
    std::lock_guard lock(_mutex);
    _writes.clear();
}

AudioStatus ScriptedAudioOutputDevices::getProperty(AudioObjectID object, const AudioPropertyAddress& address,
                                                    std::uint32_t, std::uint32_t& value) {
    std::lock_guard lock(_mutex);
    if (object == kAudioSystemObject) {
        if (address.selector != kAudioSelectorDefaultOutputDevice) return kAudioUnknownPropertyError;
        // Having no device is a successful answer with the unknown object, not an error.
        value = _hasDevice ? kDeviceID : kAudioUnknownObject;
        return kAudioNoError;
    }
    // After removeDevice the old id is refused here, though value() still reads the stored
    // entries.
    if (object != kDeviceID || !_hasDevice) return kAudioBadObjectError;
    const auto it = _values.find(keyOf(address));
    if (it == _values.end()) return kAudioUnknownPropertyError;
    value = it->second;
    return kAudioNoError;
}

AudioStatus ScriptedAudioOutputDevices::isPropertySettable(AudioObjectID object, const AudioPropertyAddress& address,
                                                           bool& settable) {
    std::lock_guard lock(_mutex);
    if (object != kDeviceID || !_hasDevice) return kAudioBadObjectError;
    const auto it = _settable.find(keyOf(address));
    if (it == _settable.end()) return kAudioUnknownPropertyError;
    settable = it->second;
    return kAudioNoError;
}

AudioStatus ScriptedAudioOutputDevices::setProperty(AudioObjectID object, const AudioPropertyAddress& address,
                                                    std::uint32_t value) {
    {
        // This scope must end before store, which locks the same non-recursive mutex.
        std::lock_guard lock(_mutex);
        if (object != kDeviceID || !_hasDevice) return kAudioBadObjectError;
        const auto it = _settable.find(keyOf(address));
        if (it == _settable.end() || !it->second) return kAudioUnknownPropertyError;
        // Recorded before the comparison in store: muting twice with 1 gives two writes but one
        // notification. Refused writes are not recorded.
        _writes.push_back({object, address, value});
    }
    if (store(address, value)) propertyChanged(object, address);
    return kAudioNoError;
}

} // namespace Platform
