#pragma once

#include "Platform/ScriptedDelivery.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace Platform {

// The current audio route as the accessory manager reports it.
struct AccessoryRoute {
    QVariantMap route;            // the route's description; empty: no route object
    std::uint64_t wxjVersion = 0; // transparency generation the headphones support (0: none)
    QString address;              // the device's address; empty: no route supports accommodations
    bool isBuiltIn = false;
    std::uint64_t listeningMode = 0;
};

// The hearing framework's accessory manager, its accessory hearing settings
// and the hearing utilities' state, simulated: the route, the devices'
// abilities and the wireless splitter are what tests and scenarios set.
// Calls answer through delivery (on another thread unless scripted
// otherwise: late, on the calling thread, or never). Changing the route
// posts the media-route and hearing-route changes on the main thread.
class SimulatedAccessoryManager {
public:
    static constexpr std::uint64_t kTransparencyListeningMode = 8;

    // The manager of the installed services; it always exists.
    static SimulatedAccessoryManager& shared();

    ScriptedDelivery delivery;

    // Scripted state (main thread).
    void setCurrentRoute(const AccessoryRoute& route);
    void setPairedDeviceSupportsWXJ(const QString& address, bool supported);
    void setQTAEverywhereSupported(const QString& address, bool supported);
    void setWirelessSplitterEnabled(bool enabled);
    void setActiveHearingProtectionEnabled(bool enabled);

    // The calls (any thread).
    void getCurrentRouteSupportingHeadphoneAccommodations(std::function<void(const AccessoryRoute&)> completion);
    void pairedDeviceSupportsWXJ(const QString& address, std::function<void(bool)> completion);
    void getQTAEverywhereSupport(const QString& address, std::function<void(bool)> completion);
    void getCurrentRouteListeningMode(std::function<void(std::uint64_t)> completion);
    void setCurrentRouteListeningMode(std::uint64_t mode);
    bool wirelessSplitterEnabled() const;
    bool activeHearingProtectionEnabled() const;
    // Asks the hearing utilities to report the current audio routes.
    void requestCurrentAudioRoutes();

    // Accessory hearing settings: block runs (through delivery) after each
    // change of active hearing protection while listener lives.
    void registerActiveHearingProtectionUpdate(QObject* listener, std::function<void()> block);

    // Active hearing protection per device address: availability (1
    // available) and state (1 on, 2 not offered, else off). Setting the state
    // records the call and runs the hearing-protection update blocks.
    void setActiveHearingProtection(const QString& address, int available, int enabledState);
    int activeHearingProtectionIsAvailableForAddress(const QString& address) const;
    int activeHearingProtectionIsEnabledForAddress(const QString& address) const;
    void setActiveHearingProtectionEnabled(bool enabled, const QString& address);
    std::vector<std::pair<QString, bool>> activeHearingProtectionSets() const;

    // Bluetooth availability as the accessory manager sees it: block runs
    // (through delivery) with the new state after each change while
    // listener lives.
    void registerBluetoothStateUpdate(QObject* listener, std::function<void(bool available)> block);
    void setBluetoothAvailable(bool available);

    // What was asked, for tests.
    AccessoryRoute currentRoute() const;
    std::vector<std::uint64_t> listeningModesSet() const;
    int routeRequests() const;

private:
    // Answers whether address is on in flags, through delivery.
    void answerFlag(const std::map<QString, bool>& flags, const QString& address, std::function<void(bool)> completion);
    mutable std::mutex _mutex;
    AccessoryRoute _route;
    std::map<QString, bool> _wxj;
    std::map<QString, bool> _qtaEverywhere;
    bool _splitter = false;
    bool _activeHearingProtection = false;
    std::vector<std::uint64_t> _modesSet;
    int _routeRequests = 0;
    struct Registration {
        QPointer<QObject> listener;
        std::function<void()> block;
    };
    std::vector<Registration> _protectionUpdates;
    void runProtectionUpdates();
    std::map<QString, std::pair<int, int>> _protectionByAddress;
    std::vector<std::pair<QString, bool>> _protectionSets;
    struct BluetoothRegistration {
        QPointer<QObject> listener;
        std::function<void(bool)> block;
    };
    std::vector<BluetoothRegistration> _bluetoothUpdates;
    bool _bluetoothAvailable = true;
};

} // namespace Platform
