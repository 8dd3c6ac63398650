#pragma once

#include "Platform/Bluetooth.h"

#include <QString>
#include <vector>

namespace Platform {

// The Bluetooth manager: whether Bluetooth is available and powered, whether
// this machine is on the Bluetooth deny list, and the paired devices with
// their connection and whether spatial audio is allowed for them. There is
// no Bluetooth stack here: the state is what tests and scenarios set. Every
// change is posted in-process (HearingNotifications.h). Main thread only.
class SimulatedBluetoothManager : public BluetoothManager {
public:
    // The manager of the installed services (made on first use under them).
    static SimulatedBluetoothManager& shared();

    bool available() const override { return _available; }
    void setAvailable(bool available);
    bool powered() const override { return _powered; }
    void setPowered(bool powered) override;
    bool denyListed() const override { return _denyListed; }
    void setDenyListed(bool denyListed) override;

    const std::vector<PairedDevice>& pairedDevices() const override { return _paired; }
    // Adds a device (replacing one of the same address); a connected one
    // posts that it connected.
    void addPairedDevice(const PairedDevice& device);
    void removePairedDevice(const QString& address);
    void setConnected(const QString& address, bool connected);
    void setSpatialAudioAllowed(const QString& address, bool allowed);

private:
    PairedDevice* find(const QString& address);
    void post(const char* name, const QString& address = {});
    bool _available = true;
    bool _powered = true;
    bool _denyListed = false;
    std::vector<PairedDevice> _paired;
};

} // namespace Platform
