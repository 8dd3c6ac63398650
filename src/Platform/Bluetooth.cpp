/*
 * Counts the central and peripheral managers made and hands a central manager the pairing agent of
 * the services it was built with.
 */
#include "Platform/Bluetooth.h"

#include "Platform/Services.h"
#include "Platform/ServicesBound.h"

#include <atomic>

namespace Platform {

namespace {
struct BluetoothManagerCounts {
    // Atomic because central managers may be made off the main thread.
    std::atomic<int> centrals{0};
    std::atomic<int> peripherals{0};
};
BluetoothManagerCounts& bluetoothManagerCounts() { return perServices<BluetoothManagerCounts>(); }
} // namespace

BluetoothCentralManager::BluetoothCentralManager(Services& services) : _services(&services) {
    // Counts under the services passed in, so a manager made on another thread is counted with the
    // services it belongs to.
    ++perServices<BluetoothManagerCounts>(services).centrals;
}
BluetoothPairingAgent& BluetoothCentralManager::sharedPairingAgent() { return _services->bluetoothPairingAgent(); }
int BluetoothCentralManager::madeCount() { return bluetoothManagerCounts().centrals; }

BluetoothPeripheralManager::BluetoothPeripheralManager(void* delegate) : _delegate(delegate) {
    ++bluetoothManagerCounts().peripherals;
}
int BluetoothPeripheralManager::madeCount() { return bluetoothManagerCounts().peripherals; }

} // namespace Platform
