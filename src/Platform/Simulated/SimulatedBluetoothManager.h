#pragma once

#include <QString>
#include <vector>

namespace Platform {

// The Bluetooth manager: whether Bluetooth is available and powered, whether
// this machine is on the Bluetooth deny list, and the paired devices with
// their connection and whether spatial audio is allowed for them. There is
// no Bluetooth stack here: the state is what tests and scenarios set. Every
// change is posted in-process (HearingNotifications.h). Main thread only.
class SimulatedBluetoothManager {
public:
    struct PairedDevice {
        QString address;
        QString name;
        bool connected = false;
        bool spatialAudioAllowed = false;
    };

    // The manager of the installed services (made on first use under them).
    static SimulatedBluetoothManager& shared();

    bool available() const { return _available; }
    void setAvailable(bool available);
    bool powered() const { return _powered; }
    void setPowered(bool powered);
    bool denyListed() const { return _denyListed; }
    void setDenyListed(bool denyListed);

    const std::vector<PairedDevice>& pairedDevices() const { return _paired; }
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
