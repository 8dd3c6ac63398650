#pragma once

#include "Platform/AccessoryManager.h"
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

// The accessory manager, simulated: the route, the devices'
// abilities and the wireless splitter are what tests and scenarios set.
// Calls answer through delivery (on another thread unless scripted
// otherwise: late, on the calling thread, or never). Changing the route
// posts the media-route and hearing-route changes on the main thread.
class SimulatedAccessoryManager : public AccessoryManager {
public:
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
    void getCurrentRouteSupportingHeadphoneAccommodations(std::function<void(const AccessoryRoute&)> completion) override;
    void pairedDeviceSupportsWXJ(const QString& address, std::function<void(bool)> completion) override;
    void getQTAEverywhereSupport(const QString& address, std::function<void(bool)> completion) override;
    void getCurrentRouteListeningMode(std::function<void(std::uint64_t)> completion) override;
    void setCurrentRouteListeningMode(std::uint64_t mode) override;
    bool wirelessSplitterEnabled() const override;
    bool activeHearingProtectionEnabled() const override;
    // Asks the hearing utilities to report the current audio routes.
    void requestCurrentAudioRoutes() override;

    // Accessory hearing settings: block runs (through delivery) after each
    // change of active hearing protection while listener lives.
    void registerActiveHearingProtectionUpdate(QObject* listener, std::function<void()> block) override;

    // Active hearing protection per device address: availability (1
    // available) and state (1 on, 2 not offered, else off). Setting the state
    // records the call and runs the hearing-protection update blocks.
    void setActiveHearingProtection(const QString& address, int available, int enabledState);
    int activeHearingProtectionIsAvailableForAddress(const QString& address) const override;
    int activeHearingProtectionIsEnabledForAddress(const QString& address) const override;
    void setActiveHearingProtectionEnabled(bool enabled, const QString& address) override;
    std::vector<std::pair<QString, bool>> activeHearingProtectionSets() const;

    // Bluetooth availability as the accessory manager sees it: block runs
    // (through delivery) with the new state after each change while
    // listener lives.
    void registerBluetoothStateUpdate(QObject* listener, std::function<void(bool available)> block) override;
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
