/*
 * Answers the earbud settings calls from a map of devices by address and a separate paired list,
 * both guarded by one mutex. Getters read a copy of the device through deviceAt; setters go
 * through changeDevice, which records the call and then edits the stored device. Starting, or
 * setting the paired list, ends in tellStarted, which hands the callback to delivery once the lock
 * is released.
 */
#include "Platform/Simulated/SimulatedTunePipSettingManager.h"

#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedService.h"

#include <algorithm>

namespace Platform {

SimulatedTunePipSettingManager& SimulatedTunePipSettingManager::shared() {
    return simulatedService<SimulatedTunePipSettingManager>(Services::current().earbudSettings());
}

// Replaces the list only and leaves _devices alone, so a listed address without an entry there
// reads as a default Device.
void SimulatedTunePipSettingManager::setPairedTunePips(std::vector<PairedTunePip> paired) {
    {
        // The lock must end before tellStarted, which takes the same non-recursive mutex and would
        // deadlock.
        std::lock_guard lock(_mutex);
        _paired = std::move(paired);
    }
    tellStarted();
}

void SimulatedTunePipSettingManager::pair(const QString& address, const QString& name, const Device& device) {
    {
        std::lock_guard lock(_mutex);
        _devices[address] = device;
        // Pairing a listed address again replaces its device but keeps the entry in the list, with
        // its old name and position. The callback is told in both cases.
        const bool listed = std::any_of(_paired.begin(), _paired.end(),
                                        [&](const PairedTunePip& p) { return p.address == address; });
        if (!listed) _paired.push_back({address, name});
    }
    tellStarted();
}

void SimulatedTunePipSettingManager::pair(const QString& address, const QString& name) { pair(address, name, Device{}); }

// Neither lists the device nor runs the callback, since the paired list stays as it was.
void SimulatedTunePipSettingManager::setDevice(const QString& address, const Device& device) {
    std::lock_guard lock(_mutex);
    _devices[address] = device;
}

void SimulatedTunePipSettingManager::setTitleForSettings(const QString& title) {
    std::lock_guard lock(_mutex);
    _title = title;
}

// An empty callback is accepted: the start is counted, and tellStarted then delivers nothing until
// another start sets one.
void SimulatedTunePipSettingManager::start(std::function<void()> callback) {
    {
        std::lock_guard lock(_mutex);
        _callback = std::move(callback);
        ++_starts;
    }
    tellStarted();
}

int SimulatedTunePipSettingManager::starts() const {
    std::lock_guard lock(_mutex);
    return _starts;
}

// Copies the callback under the lock and delivers it outside, so a callback that asks this manager
// for its list or values can take the mutex even if delivery runs it on the same thread.
void SimulatedTunePipSettingManager::tellStarted() {
    std::function<void()> callback;
    {
        std::lock_guard lock(_mutex);
        callback = _callback;
    }
    if (callback) delivery.deliver(callback);
}

std::vector<SimulatedTunePipSettingManager::PairedTunePip> SimulatedTunePipSettingManager::pairedTunePips() const {
    std::lock_guard lock(_mutex);
    return _paired;
}

// Returns a copy, so callers read its fields without the lock. Two getters called in a row may see
// different states if another thread sets the device in between.
SimulatedTunePipSettingManager::Device SimulatedTunePipSettingManager::deviceAt(const QString& address) const {
    std::lock_guard lock(_mutex);
    const auto found = _devices.find(address);
    // An unknown address is not an error: it reads as an earbud of family tunePip that supports
    // everything, with a tap speed of 0.25 and a tone volume of 50.
    return found != _devices.end() ? found->second : Device{};
}

// An address without a device entry answers true here, because tunePip is the default family. A
// device of Family::none answers false both here and in isKevraProduct.
bool SimulatedTunePipSettingManager::isTunePipProduct(const PairedTunePip& tunePip) const {
    return deviceAt(tunePip.address.value_or(QString())).family == Family::tunePip;
}

bool SimulatedTunePipSettingManager::isKevraProduct(const PairedTunePip& tunePip) const {
    return deviceAt(tunePip.address.value_or(QString())).family == Family::kevra;
}

QString SimulatedTunePipSettingManager::titleForSettings() const {
    std::lock_guard lock(_mutex);
    return _title;
}

bool SimulatedTunePipSettingManager::supportsTapSpeedForDeviceAddress(const QString& a) const {
    return deviceAt(a).supportsTapSpeed;
}
bool SimulatedTunePipSettingManager::supportsHoldDurationForDeviceAddress(const QString& a) const {
    return deviceAt(a).supportsHoldDuration;
}
bool SimulatedTunePipSettingManager::supportsNoiseCancellationEnabledForDeviceAddress(const QString& a) const {
    return deviceAt(a).supportsNoiseCancellation;
}
bool SimulatedTunePipSettingManager::supportsToneVolumeForDeviceAddress(const QString& a) const {
    return deviceAt(a).supportsToneVolume;
}
bool SimulatedTunePipSettingManager::supportsVolumeSwipeForDeviceAddress(const QString& a) const {
    return deviceAt(a).supportsVolumeSwipe;
}
bool SimulatedTunePipSettingManager::supportsCaseTonesForDeviceAddress(const QString& a) const {
    return deviceAt(a).supportsCaseTones;
}
bool SimulatedTunePipSettingManager::supportsCaseTonesVolumeForDeviceAddress(const QString& a) const {
    return deviceAt(a).supportsCaseTonesVolume;
}
float SimulatedTunePipSettingManager::tapSpeedForDeviceAddress(const QString& a) const { return deviceAt(a).tapSpeed; }
float SimulatedTunePipSettingManager::holdDurationForDeviceAddress(const QString& a) const {
    return deviceAt(a).holdDuration;
}
float SimulatedTunePipSettingManager::volumeSwipeDurationForDeviceAddress(const QString& a) const {
    return deviceAt(a).volumeSwipeDuration;
}
bool SimulatedTunePipSettingManager::noiseCancellationEnabledWithOneUnitForDeviceAddress(const QString& a) const {
    return deviceAt(a).noiseCancellationWithOneUnit;
}
bool SimulatedTunePipSettingManager::volumeSwipeEnabledForDeviceAddress(const QString& a) const {
    return deviceAt(a).volumeSwipeEnabled;
}
bool SimulatedTunePipSettingManager::caseTonesEnabledForDeviceAddress(const QString& a) const {
    return deviceAt(a).caseTonesEnabled;
}
std::uint32_t SimulatedTunePipSettingManager::toneVolumeForDeviceAddress(const QString& a) const {
    return deviceAt(a).toneVolume;
}
std::uint32_t SimulatedTunePipSettingManager::defaultToneVolumeForDeviceAddress(const QString& a) const {
    return deviceAt(a).defaultToneVolume;
}
std::uint32_t SimulatedTunePipSettingManager::caseTonesVolumeForDeviceAddress(const QString& a) const {
    return deviceAt(a).caseTonesVolume;
}
std::uint32_t SimulatedTunePipSettingManager::defaultCaseTonesVolumeForDeviceAddress(const QString& a) const {
    return deviceAt(a).defaultCaseTonesVolume;
}

// The call is recorded even when the address is unknown; the change is then dropped and no entry
// is created, so the getters keep answering defaults. change runs with the mutex held and must not
// call a method that locks it.
void SimulatedTunePipSettingManager::changeDevice(const QString& address, const char* call, const QVariant& value,
                                                  const std::function<void(Device&)>& change) {
    std::lock_guard lock(_mutex);
    _setCalls.push_back({QString::fromLatin1(call), value, address});
    const auto found = _devices.find(address);
    if (found != _devices.end()) change(found->second);
}

// Like the other setters, this does not run the start callback, which follows the paired list
// only.
void SimulatedTunePipSettingManager::setTapSpeed(float v, const QString& a) {
    changeDevice(a, "setTapSpeed", v, [v](Device& d) { d.tapSpeed = v; });
}
void SimulatedTunePipSettingManager::setNoiseCancellationEnabledWithOneUnit(bool v, const QString& a) {
    changeDevice(a, "setNoiseCancellationEnabledWithOneUnit", v, [v](Device& d) { d.noiseCancellationWithOneUnit = v; });
}
void SimulatedTunePipSettingManager::setHoldDuration(float v, const QString& a) {
    changeDevice(a, "setHoldDuration", v, [v](Device& d) { d.holdDuration = v; });
}
void SimulatedTunePipSettingManager::setToneVolume(std::int32_t v, const QString& a) {
    // A negative volume is stored as 0, as the cast alone would wrap -1 to 4294967295. The
    // recorded call keeps the raw value: after -5, setCalls shows -5 and the getter answers 0.
    changeDevice(a, "setToneVolume", v, [v](Device& d) { d.toneVolume = std::uint32_t(std::max(v, 0)); });
}
void SimulatedTunePipSettingManager::setCaseTonesEnabled(bool v, const QString& a) {
    changeDevice(a, "setCaseTonesEnabled", v, [v](Device& d) { d.caseTonesEnabled = v; });
}
void SimulatedTunePipSettingManager::setCaseTonesVolume(std::int64_t v, const QString& a) {
    // The cast picks one QVariant constructor; where std::int64_t is long, the choice would be
    // ambiguous.
    changeDevice(a, "setCaseTonesVolume", qlonglong(v),
                 [v](Device& d) { d.caseTonesVolume = std::uint32_t(std::clamp<std::int64_t>(v, 0, UINT32_MAX)); });
}
void SimulatedTunePipSettingManager::setVolumeSwipeEnabled(bool v, const QString& a) {
    changeDevice(a, "setVolumeSwipeEnabled", v, [v](Device& d) { d.volumeSwipeEnabled = v; });
}
void SimulatedTunePipSettingManager::setVolumeSwipeDuration(float v, const QString& a) {
    changeDevice(a, "setVolumeSwipeDuration", v, [v](Device& d) { d.volumeSwipeDuration = v; });
}

// A copy, so calls made later do not appear in it.
std::vector<SimulatedTunePipSettingManager::SetCall> SimulatedTunePipSettingManager::setCalls() const {
    std::lock_guard lock(_mutex);
    return _setCalls;
}

} // namespace Platform
