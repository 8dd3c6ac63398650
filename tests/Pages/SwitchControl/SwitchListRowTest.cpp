/*
 * Checks a single row of the switch list on its own, without a page or a controller: when it
 * counts as empty, which title it gives, how it reads a remote device's name and when two rows are
 * equal. The tests mostly change a row through the description that deviceSettings() returns by
 * reference, so later calls on the same row see each change. The last test also turns a row into a
 * list entry, to compare the two ways of naming it.
 */
#include "Framework/BVPUtilities.h"
#include "Pages/SwitchControl/BVPSwitch.h"
#include "Pages/SwitchControl/BVPSwitchControlInputEntity.h"
#include "Pages/SwitchControl/BVPSwitchListEntry.h"
#include "Platform/Support/BVSwitchControl.h"
#include "Support/TestServices.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
class SwitchListRowTest : public ServicesTest {};

// The value stays a QVariant because the tests pass both a map with a device name and a bare
// number.
BVSwitchDescription remoteSwitch(const QVariant& value) {
    BVSwitchDescription d;
    bvSwitch_setTriggerType(d, BVSwitchTriggerRemoteDevice);
    bvSwitch_setSwitchValue(d, value);
    return d;
}
} // namespace

TEST_F(SwitchListRowTest, ANewRowStaysEmptyUntilItsDescriptionGainsAnEntry) {
    BVPSwitchControlInputEntity row(-1, std::nullopt);
    EXPECT_TRUE(row.isEmpty());
    // The first call creates the description along with its uuid. Later calls must return that
    // same one, or edits made through separate calls would land in different switches.
    BVSwitchDescription& first = row.deviceSettings();
    const QString identity = bvSwitch_uuid(first);
    EXPECT_FALSE(identity.isEmpty());
    EXPECT_EQ(bvSwitch_uuid(row.deviceSettings()), identity);
    EXPECT_TRUE(row.isEmpty());  // only its identity
    bvSwitch_setTriggerType(row.deviceSettings(), BVSwitchTriggerMouseButton);
    EXPECT_FALSE(row.isEmpty());
    // Clearing drops the stored description itself, so the next deviceSettings() call starts
    // another one under a new uuid.
    row.clear();
    EXPECT_FALSE(row.storedDeviceSettings());
    EXPECT_NE(bvSwitch_uuid(row.deviceSettings()), identity);

    // Being required is enough to make a row count as filled, even with no action key and no
    // description.
    BVPSwitchControlInputEntity required(-1, std::nullopt);
    required.setIsRequired(true);
    EXPECT_FALSE(required.isEmpty());
}

TEST_F(SwitchListRowTest, TitlesRemoteNamesAndEquality) {
    BVPSwitchControlInputEntity heading(0, std::nullopt);
    heading.setIsHeader(true);
    EXPECT_EQ(heading.title(), BVPLOCSTR("switch.category.optional"));
    heading.setIsRequired(true);
    EXPECT_EQ(heading.title(), BVPLOCSTR("switch.category.required"));

    BVPSwitchControlInputEntity select(1, QString(BVSwitchControlActionSelectKey));
    EXPECT_TRUE(select.hasSystemDefinedAction());
    EXPECT_EQ(select.title(), BVPLOCSTR("switch.action.select.displayName"));
    BVPSwitchControlInputEntity shortcut(2, QString(BVSwitchControlActionRunShortcutKey));
    bvSwitch_setSwitchActions(shortcut.deviceSettings(), {6});
    EXPECT_FALSE(shortcut.hasSystemDefinedAction());
    EXPECT_EQ(shortcut.title(), BVPLOCSTR("switch.action.runShortcut.displayName"));

    BVPSwitchControlInputEntity remote(3, QString(BVSwitchControlActionStepKey));
    remote.setDeviceSettings(remoteSwitch(QVariantMap{{BVSwitchControlValueRemoteDeviceNameKey, "Phone"}}));
    EXPECT_TRUE(remote.isRemoteSwitch());
    EXPECT_EQ(remote.remoteDeviceName(), "Phone");
    // A number in place of the map leaves the row a remote switch but gives no device name.
    remote.setDeviceSettings(remoteSwitch(4));
    EXPECT_TRUE(remote.isRemoteSwitch());
    EXPECT_EQ(remote.remoteDeviceName(), std::nullopt);
    EXPECT_FALSE(select.isRemoteSwitch());

    // A row with no name is listed by the generic title; names make rows equal.
    std::unique_ptr<BVPSwitchListEntry> entry(BVPSwitchListEntry::fromEntity(select));
    EXPECT_EQ(entry->localizedName.get(), BVPLOCSTR("switch.generic_title"));
    EXPECT_EQ(entry->id.get(), 1);
    EXPECT_FALSE(entry->editable.get());
    bvSwitch_setNickname(select.deviceSettings(), "Chin");
    BVPSwitchControlInputEntity copy;
    copy.setWithEntity(select);
    EXPECT_TRUE(copy.isEqual(select));
    // The position takes part in equality: the copy matches at index 1 and no longer at 9, though
    // nothing else changed.
    copy.setIndex(9);
    EXPECT_FALSE(copy.isEqual(select));
    // With neither a key nor a name a row does not even equal itself, so isEqual cannot serve as
    // an identity test.
    BVPSwitchControlInputEntity keyless(5, std::nullopt);
    EXPECT_FALSE(keyless.isEqual(keyless));
    EXPECT_TRUE(select.description().contains("SwitchName:Chin"));
}
