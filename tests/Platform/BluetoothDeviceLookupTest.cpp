/*
 * Checks that Bluetooth addresses are brought to one canonical form, six upper-case hex pairs
 * joined by colons, and that the simulated lookup matches devices by that form. A device can
 * therefore be added, found and removed under different spellings of one address, while a
 * malformed address neither adds nor finds a device.
 */
#include "Platform/BluetoothDeviceLookup.h"
#include "Platform/Simulated/SimulatedBluetoothDeviceLookup.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using Platform::BluetoothDeviceLookup;

TEST(BluetoothDeviceLookup, AddressesAreSixHexPairsWithColonsOrDashes) {
    struct Case {
        const char* address;
        const char* canonical;  // empty: malformed
    } cases[] = {
        {"aa:bb:cc:dd:ee:ff", "AA:BB:CC:DD:EE:FF"},
        {"AA-bb-01-23-45-67", "AA:BB:01:23:45:67"},
        {"aa:bb-cc:dd:ee:ff", ""},  // one separator throughout
        {"aa:bb:cc:dd:ee", ""},
        {"aa:bb:cc:dd:ee:ff:00", ""},
        {"aabbccddeeff", ""},
        {"gg:bb:cc:dd:ee:ff", ""},
        {" aa:bb:cc:dd:ee:ff", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(BluetoothDeviceLookup::canonicalAddress(c.address), c.canonical) << c.address;
}

TEST(BluetoothDeviceLookup, SimulatedLookupKnowsOnlyTheDevicesAdded) {
    Platform::SimulatedBluetoothDeviceLookup lookup;
    EXPECT_FALSE(lookup.deviceForAddress("AA:BB:CC:DD:EE:FF"));
    EXPECT_FALSE(lookup.addDevice({"not an address", "Broken", {}}));

    // A filled pixmap gives the icon real content, so the isNull check below tells whether the
    // image was kept with the device.
    QPixmap red(4, 4);
    red.fill(Qt::red);
    ASSERT_TRUE(lookup.addDevice({"aa-bb-cc-dd-ee-ff", "Headphones", QIcon(red)}));
    const auto found = lookup.deviceForAddress("AA:bb:CC:dd:EE:ff");
    ASSERT_TRUE(found);
    // The address comes back in canonical form, neither as it was added nor as it was asked for.
    EXPECT_EQ(found->address, "AA:BB:CC:DD:EE:FF");
    EXPECT_EQ(found->name, "Headphones");
    EXPECT_FALSE(found->image.isNull());
    EXPECT_FALSE(lookup.deviceForAddress("not an address"));

    ASSERT_TRUE(lookup.addDevice({"AA:BB:CC:DD:EE:FF", "Renamed", {}}));  // same address: replaced
    EXPECT_EQ(lookup.deviceForAddress("aa:bb:cc:dd:ee:ff")->name, "Renamed");
    // Added with colons and upper case but removed with dashes and lower case, so removal has to
    // normalise the address too.
    lookup.removeDevice("aa-bb-cc-dd-ee-ff");
    EXPECT_FALSE(lookup.deviceForAddress("AA:BB:CC:DD:EE:FF"));
}
