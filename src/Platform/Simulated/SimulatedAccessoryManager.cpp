/*
 * Answers accessory calls from state that tests set: the current route, flags by device address,
 * hearing protection and Bluetooth availability. One mutex guards this state, the registered
 * blocks and the records of what was asked. Methods that call out first read or change the state
 * under the lock, copy what they need and release it, and only then deliver. That order matters
 * because delivery can be scripted to run on the calling thread, where a block may call back into
 * the manager and need the same mutex.
 */
#include "Platform/Simulated/SimulatedAccessoryManager.h"

#include "Platform/HearingNotifications.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedService.h"

namespace Platform {

SimulatedAccessoryManager& SimulatedAccessoryManager::shared() {
    return simulatedService<SimulatedAccessoryManager>(Services::current().accessories());
}

void SimulatedAccessoryManager::setCurrentRoute(const AccessoryRoute& route) {
    {
        // The inner scope frees the mutex before the posts, so an observer run inside post() can
        // read currentRoute() and finds the new route there.
        std::lock_guard lock(_mutex);
        _route = route;
    }
    Services& services = Services::current();
    // Both changes are posted even when the route equals the old one; nothing is compared here.
    services.localCenter().post(QString::fromLatin1(kMediaRemoteRouteStatusDidChangeNotification));
    services.systemCenter().post(QString::fromLatin1(kHearingRoutesDidChangeNotification));
}

void SimulatedAccessoryManager::setPairedDeviceSupportsWXJ(const QString& address, bool supported) {
    std::lock_guard lock(_mutex);
    _wxj[address] = supported;
}

void SimulatedAccessoryManager::setQTAEverywhereSupported(const QString& address, bool supported) {
    std::lock_guard lock(_mutex);
    _qtaEverywhere[address] = supported;
}

void SimulatedAccessoryManager::setWirelessSplitterEnabled(bool enabled) {
    std::lock_guard lock(_mutex);
    _splitter = enabled;
}

bool SimulatedAccessoryManager::wirelessSplitterEnabled() const {
    std::lock_guard lock(_mutex);
    return _splitter;
}

bool SimulatedAccessoryManager::activeHearingProtectionEnabled() const {
    std::lock_guard lock(_mutex);
    return _activeHearingProtection;
}

// This flag and the states kept by address are separate: neither setter touches the other's value,
// though both run the same registered blocks.
void SimulatedAccessoryManager::setActiveHearingProtectionEnabled(bool enabled) {
    std::vector<std::function<void()>> blocks;
    {
        std::lock_guard lock(_mutex);
        // Setting the value it already has delivers nothing, so blocks hear real changes only.
        if (_activeHearingProtection == enabled) return;
        _activeHearingProtection = enabled;
        // A QPointer becomes null when its object is destroyed, so dead listeners are cleared out
        // here, just before the blocks are gathered. A block registered with a null listener is
        // dropped the same way and never runs.
        std::erase_if(_protectionUpdates, [](const Registration& r) { return !r.listener; });
        for (const Registration& r : _protectionUpdates) blocks.push_back(r.block);
    }
    for (auto& block : blocks) delivery.deliver(block);
}

void SimulatedAccessoryManager::getCurrentRouteSupportingHeadphoneAccommodations(
    std::function<void(const AccessoryRoute&)> completion) {
    // The route is captured by value at the time of the call. If the answer is scripted to come
    // late and the route changes meanwhile, the completion still gets the earlier route.
    const AccessoryRoute route = currentRoute();
    delivery.deliver([completion = std::move(completion), route] { completion(route); });
}

// Callers pass a member map by reference without holding the lock, so the map is read only inside
// the locked scope below and just the resulting bool is carried into delivery. Using find() means
// an unknown address answers false without gaining an entry.
void SimulatedAccessoryManager::answerFlag(const std::map<QString, bool>& flags, const QString& address,
                                           std::function<void(bool)> completion) {
    bool on = false;
    {
        std::lock_guard lock(_mutex);
        const auto it = flags.find(address);
        on = it != flags.end() && it->second;
    }
    delivery.deliver([completion = std::move(completion), on] { completion(on); });
}

void SimulatedAccessoryManager::pairedDeviceSupportsWXJ(const QString& address, std::function<void(bool)> completion) {
    answerFlag(_wxj, address, std::move(completion));
}

void SimulatedAccessoryManager::getQTAEverywhereSupport(const QString& address, std::function<void(bool)> completion) {
    answerFlag(_qtaEverywhere, address, std::move(completion));
}

void SimulatedAccessoryManager::getCurrentRouteListeningMode(std::function<void(std::uint64_t)> completion) {
    const std::uint64_t mode = currentRoute().listeningMode;
    delivery.deliver([completion = std::move(completion), mode] { completion(mode); });
}

// Each call is recorded, even when the mode stays the same. Unlike setCurrentRoute(), this posts
// no notification.
void SimulatedAccessoryManager::setCurrentRouteListeningMode(std::uint64_t mode) {
    std::lock_guard lock(_mutex);
    _route.listeningMode = mode;
    _modesSet.push_back(mode);
}

void SimulatedAccessoryManager::requestCurrentAudioRoutes() {
    std::lock_guard lock(_mutex);
    ++_routeRequests;
}

void SimulatedAccessoryManager::registerActiveHearingProtectionUpdate(QObject* listener, std::function<void()> block) {
    std::lock_guard lock(_mutex);
    _protectionUpdates.push_back({listener, std::move(block)});
}

void SimulatedAccessoryManager::runProtectionUpdates() {
    std::vector<std::function<void()>> blocks;
    {
        std::lock_guard lock(_mutex);
        std::erase_if(_protectionUpdates, [](const Registration& r) { return !r.listener; });
        for (const Registration& r : _protectionUpdates) blocks.push_back(r.block);
    }
    for (auto& block : blocks) delivery.deliver(block);
}

// Replaces availability and state together and runs the update blocks even if neither number
// changed. It adds nothing to the recorded sets, which hold only calls of the setter that takes a
// bool and an address.
void SimulatedAccessoryManager::setActiveHearingProtection(const QString& address, int available, int enabledState) {
    {
        std::lock_guard lock(_mutex);
        _protectionByAddress[address] = {available, enabledState};
    }
    runProtectionUpdates();
}

int SimulatedAccessoryManager::activeHearingProtectionIsAvailableForAddress(const QString& address) const {
    std::lock_guard lock(_mutex);
    const auto found = _protectionByAddress.find(address);
    // The pair holds availability first and state second. An address that was never set reads as 0
    // in both getters, and asking does not create an entry.
    return found != _protectionByAddress.end() ? found->second.first : 0;
}

int SimulatedAccessoryManager::activeHearingProtectionIsEnabledForAddress(const QString& address) const {
    std::lock_guard lock(_mutex);
    const auto found = _protectionByAddress.find(address);
    return found != _protectionByAddress.end() ? found->second.second : 0;
}

void SimulatedAccessoryManager::setActiveHearingProtectionEnabled(bool enabled, const QString& address) {
    {
        std::lock_guard lock(_mutex);
        // Recorded before the comparison, so a call that changes nothing still shows up in
        // activeHearingProtectionSets().
        _protectionSets.emplace_back(address, enabled);
        auto& state = _protectionByAddress[address];
        // A state of 2 matches neither 1 nor 0, so either setting replaces it: {1, 2} switched off
        // becomes {1, 0} and the blocks run. An unknown address starts here as {0, 0}, so
        // switching it off returns without running them.
        if (state.second == (enabled ? 1 : 0)) return;
        state.second = enabled ? 1 : 0;
    }
    runProtectionUpdates();
}

std::vector<std::pair<QString, bool>> SimulatedAccessoryManager::activeHearingProtectionSets() const {
    std::lock_guard lock(_mutex);
    return _protectionSets;
}

void SimulatedAccessoryManager::registerBluetoothStateUpdate(QObject* listener, std::function<void(bool)> block) {
    std::lock_guard lock(_mutex);
    _bluetoothUpdates.push_back({listener, std::move(block)});
}

void SimulatedAccessoryManager::setBluetoothAvailable(bool available) {
    std::vector<std::function<void(bool)>> blocks;
    {
        std::lock_guard lock(_mutex);
        // Availability starts as true, so a first call with true is no change and runs no block.
        if (_bluetoothAvailable == available) return;
        _bluetoothAvailable = available;
        std::erase_if(_bluetoothUpdates, [](const BluetoothRegistration& r) { return !r.listener; });
        for (const BluetoothRegistration& r : _bluetoothUpdates) blocks.push_back(r.block);
    }
    // Each delivery carries the state of its own change rather than reading the member later, so
    // going to false and then back to true delivers both values.
    for (auto& block : blocks) delivery.deliver([block, available] { block(available); });
}

AccessoryRoute SimulatedAccessoryManager::currentRoute() const {
    std::lock_guard lock(_mutex);
    return _route;
}

std::vector<std::uint64_t> SimulatedAccessoryManager::listeningModesSet() const {
    std::lock_guard lock(_mutex);
    return _modesSet;
}

int SimulatedAccessoryManager::routeRequests() const {
    std::lock_guard lock(_mutex);
    return _routeRequests;
}

} // namespace Platform
