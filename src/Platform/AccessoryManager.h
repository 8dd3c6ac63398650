#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <functional>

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
// and the hearing utilities' state (Services::accessories()). Calls may
// answer on another thread, late, or never; changing the route posts the
// media-route and hearing-route changes on the main thread.
class AccessoryManager {
public:
    static constexpr std::uint64_t kTransparencyListeningMode = 8;

    virtual ~AccessoryManager() = default;

    virtual void getCurrentRouteSupportingHeadphoneAccommodations(std::function<void(const AccessoryRoute&)> completion) = 0;
    virtual void pairedDeviceSupportsWXJ(const QString& address, std::function<void(bool)> completion) = 0;
    virtual void getQTAEverywhereSupport(const QString& address, std::function<void(bool)> completion) = 0;
    virtual void getCurrentRouteListeningMode(std::function<void(std::uint64_t)> completion) = 0;
    virtual void setCurrentRouteListeningMode(std::uint64_t mode) = 0;
    virtual bool wirelessSplitterEnabled() const = 0;
    virtual bool activeHearingProtectionEnabled() const = 0;
    // Asks the hearing utilities to report the current audio routes.
    virtual void requestCurrentAudioRoutes() = 0;

    // Accessory hearing settings: block runs after each change of active
    // hearing protection while listener lives.
    virtual void registerActiveHearingProtectionUpdate(QObject* listener, std::function<void()> block) = 0;

    // Active hearing protection per device address: availability (1
    // available) and state (1 on, 2 not offered, else off).
    virtual int activeHearingProtectionIsAvailableForAddress(const QString& address) const = 0;
    virtual int activeHearingProtectionIsEnabledForAddress(const QString& address) const = 0;
    virtual void setActiveHearingProtectionEnabled(bool enabled, const QString& address) = 0;

    // Bluetooth availability as the accessory manager sees it: block runs
    // with the new state after each change while listener lives.
    virtual void registerBluetoothStateUpdate(QObject* listener, std::function<void(bool available)> block) = 0;
};

} // namespace Platform
