/*
 * Drives the controller against simulated Bluetooth, settings and a hearing aid server, and checks
 * which handlers it holds, which device it takes as its own and what it passes on to the model.
 * Most tests change the simulated side, call settle() so that queued work runs, then read model()
 * or paired(). The first controller() call creates the controller, so whatever must hold at
 * creation is set up before it. The last tests call the controller's text and volume cache methods
 * directly and check the result at once.
 */
#include "HearingDevicesFixture.h"

#include "Platform/ApplicationActivation.h"
#include "Platform/ApplicationLifecycle.h"

#include <gtest/gtest.h>

using Platform::HearingAidDevicePtr;
namespace HearingProperty = Platform::HearingProperty;

// Scanning needs Bluetooth on and the page visible.
TEST_F(HearingDevicesTest, CreatedWithBluetoothOnListensButScansOnlyOnceShown) {
    // The capture has to exist before controller(), because the message about not starting the
    // scan is logged while the controller is being created.
    Platform::LogCapture log;
    controller();
    EXPECT_EQ(server().propertyUpdateHandlerCount(), 1);
    EXPECT_EQ(server().controlMessageHandlerCount(), 1);
    EXPECT_EQ(server().availableDevicesHandlerCount(), 0);
    EXPECT_TRUE(log.contains("Hearing Devices View is not visible. Not starting scan."));
    EXPECT_TRUE(model().bluetoothIsEnabled);
    EXPECT_EQ(Platform::BluetoothPeripheralManager::madeCount(), 1);

    // Appearing adds only the list handler and the high priority; the other two handlers were
    // already there while the page was hidden.
    controller().viewDidAppear();
    settle();
    EXPECT_EQ(server().availableDevicesHandlerCount(), 1);
    EXPECT_EQ(server().messagePriority(), Platform::SimulatedHearingAidServer::Priority::high);

    // Disappearing takes back more than appearing added: the control message handler dates from
    // creation, yet it goes here too.
    controller().viewDidDisappear();
    settle();
    EXPECT_EQ(server().availableDevicesHandlerCount(), 0);
    EXPECT_EQ(server().controlMessageHandlerCount(), 0);
    EXPECT_EQ(server().propertyUpdateHandlerCount(), 1);  // the paired device keeps reporting
    EXPECT_EQ(server().messagePriority(), Platform::SimulatedHearingAidServer::Priority::normal);
}

// Power goes off before the first controller() call, so creation itself finds Bluetooth off. With
// it on, the same call registers two handlers and makes one peripheral manager.
TEST_F(HearingDevicesTest, CreatedWithBluetoothOffRegistersNothing) {
    bluetooth().setPowered(false);
    controller();
    EXPECT_FALSE(model().bluetoothIsEnabled);
    EXPECT_EQ(server().propertyUpdateHandlerCount(), 0);
    EXPECT_EQ(server().controlMessageHandlerCount(), 0);
    EXPECT_EQ(Platform::BluetoothPeripheralManager::madeCount(), 0);
}

// The toggle shows only while Bluetooth is off; whatever it is set to, it
// turns Bluetooth on.
TEST_F(HearingDevicesTest, TheBluetoothToggleAlwaysTurnsBluetoothOn) {
    for (bool value : {true, false}) {
        // Each pass has to start from off and deny-listed again, since the pass before it left
        // Bluetooth on and the second value would otherwise prove nothing.
        bluetooth().setPowered(false);
        bluetooth().setDenyListed(true);
        settle();
        EXPECT_FALSE(model().bluetoothIsEnabled);
        model().bluetoothIsEnabled = value;
        settle();
        EXPECT_TRUE(bluetooth().powered());
        EXPECT_FALSE(bluetooth().denyListed());
        EXPECT_TRUE(model().bluetoothIsEnabled);
    }
}

// Three devices give two entries. Only B's left ear points at A's peripheral, so one shared ear is
// enough to drop B, and C moves up to index 1, where its changed name identifies it.
TEST_F(HearingDevicesTest, ListsNearbyDevicesOncePerPeripheralInTheServersOrder) {
    auto a = makePair("A");
    auto b = makePair("B");
    b->left.peripheral = a->identifier;  // B reaches A's peripheral: no entry of its own
    auto c = makePair("C");
    c->name = "Other";
    showAndList({a, b, c});
    ASSERT_EQ(model().availableHearingAids->size(), 2);
    EXPECT_EQ(model().availableHearingAids->at(0)->deviceUUID.get(), "A");
    EXPECT_EQ(model().availableHearingAids->at(1)->name.get(), "Other");
    EXPECT_FALSE(model().shouldSearchForAvailableHearingAids);
    EXPECT_EQ(model().availableHearingAids->at(0)->delegateObject(), nullptr);
}

// An empty list counts as an answer, not as the lack of one: the current device is dropped and its
// entry stops being paired, rather than both staying as last seen.
TEST_F(HearingDevicesTest, AnEmptyListShowsSearchingAndClearsThePairedDevice) {
    auto d = pairedDevice();
    EXPECT_EQ(controller().currentHearingDevice(), d);
    EXPECT_TRUE(paired().isPaired);

    server().setNearbyDevices({});
    settle();
    EXPECT_TRUE(model().shouldSearchForAvailableHearingAids);
    EXPECT_TRUE(model().availableHearingAids->isEmpty());
    EXPECT_EQ(controller().currentHearingDevice(), nullptr);
    EXPECT_FALSE(paired().isPaired);
}

// A list that arrives after the controller went does nothing: the handler
// runs, but the list never reaches the controller, which would take the
// recorded pair as its device and load that device's properties.
TEST_F(HearingDevicesTest, ALateListAfterTheControllerWentIsDropped) {
    // The record must exist first. Without it even a living controller would not take the listed
    // pair as its device, and the checks at the end would pass for the wrong reason.
    recordPairing();
    auto d = makePair();
    // In this mode the server holds its answers until answerHeld(), so the list is still on its
    // way when the controller is destroyed. The assertion on heldCount() makes sure that something
    // really is waiting.
    server().delivery.mode = Platform::ScriptedDelivery::Mode::Never;
    showAndList({d});
    ASSERT_GT(server().delivery.heldCount(), 0);
    destroyController();

    Platform::LogCapture log;
    server().delivery.answerHeld();
    settle();
    EXPECT_EQ(server().delivery.heldCount(), 0);
    EXPECT_TRUE(log.containsPrefix("Received update about available devices"));
    EXPECT_FALSE(log.containsPrefix("Paired hearing aids record:"));
    EXPECT_FALSE(d->requiredPropertiesLoaded);
}

// A recorded pair that turns up in the list normally becomes the current device. With this setting
// it stays an ordinary nearby entry instead, and that entry has pairing disabled.
TEST_F(HearingDevicesTest, OmbrelPairedHearingAidsNeverBecomeThePairedDevice) {
    recordPairing();
    settings().setPairedThroughOmbrel(true);
    auto d = makePair();
    d->left.available = d->right.available = false;
    showAndList({d});
    EXPECT_EQ(controller().currentHearingDevice(), nullptr);
    ASSERT_EQ(model().availableHearingAids->size(), 1);
    EXPECT_TRUE(model().availableHearingAids->at(0)->disablePairing);
}

TEST_F(HearingDevicesTest, BluetoothChangesRefreshAPairedDeviceOrSearch) {
    auto d = pairedDevice();
    // The name is changed on the device object without a property update, so the entry keeps "Sol
    // Pair" until something makes the controller read the device again.
    d->name = "Renamed";
    bluetooth().setDenyListed(false);  // unchanged: no post
    bluetooth().setPowered(false);
    settle();
    EXPECT_EQ(paired().name.get(), "Renamed");  // refreshed, not searched
    EXPECT_FALSE(model().bluetoothIsEnabled);
}

// The first post leaves the old name because the device counts as paired. Once the Ombrel setting
// is on it no longer does, and the next post brings the new name into the entry.
TEST_F(HearingDevicesTest, TheScreenComingBackRefreshesOnlyADeviceThatDoesNotCountAsPaired) {
    auto d = pairedDevice();
    d->name = "Renamed";
    services().distributedCenter().post(BVPHearingAidsViewController::kScreenIsUnlockedNotification);
    settle();
    EXPECT_EQ(paired().name.get(), "Sol Pair");
    settings().setPairedThroughOmbrel(true);
    services().distributedCenter().post(BVPHearingAidsViewController::kScreenSaverDidStopNotification);
    settle();
    EXPECT_EQ(paired().name.get(), "Renamed");
}

// The page stays shown throughout, so the list handler goes and comes back with the application's
// state alone, without a second viewDidAppear().
TEST_F(HearingDevicesTest, ResigningActiveStopsScanningAndBecomingActiveStartsIt) {
    controller().viewDidAppear();
    settle();
    Platform::ApplicationLifecycle::postDidResignActive();
    settle();
    EXPECT_EQ(server().availableDevicesHandlerCount(), 0);
    Platform::ApplicationActivation::postWillBecomeActive();
    settle();
    EXPECT_EQ(server().availableDevicesHandlerCount(), 1);
}

// The device is listed before any record names it, so at first it is only nearby. The record then
// arrives with no new list from the server, and the controller has to match it to the device it
// already knows.
TEST_F(HearingDevicesTest, APairedRecordChangedElsewhereRefreshesTheList) {
    controller().viewDidAppear();
    settle();
    auto d = makePair();
    server().setNearbyDevices({d});
    settle();
    EXPECT_EQ(controller().currentHearingDevice(), nullptr);
    writeSettingAsAnotherProcess("PairedHearingAids", QVariantMap{{"Name", "Sol Pair"}});
    EXPECT_EQ(controller().currentHearingDevice(), d);
}

// Property updates ---------------------------------------------------------

TEST_F(HearingDevicesTest, PropertyUpdatesOfThePairedDeviceReachItsEntry) {
    // An update is keyed by device identifier, then by the property number written as text. The
    // battery value is a list with the left ear first, so 0.2 goes left and 0.9 goes right.
    auto d = pairedDevice();
    server().reportPropertyUpdate({{"HA-1", QVariantMap{{QString::number(HearingProperty::name), "Kitchen Pair"},
                                                        {QString::number(HearingProperty::battery), QVariantList{0.2, 0.9}},
                                                        {QString::number(HearingProperty::leftMixedVolume), 0.3}}}});
    settle();
    EXPECT_EQ(d->name, "Kitchen Pair");
    EXPECT_EQ(paired().name.get(), "Kitchen Pair");
    EXPECT_DOUBLE_EQ(paired().leftHearingAidsBatteryLevel, 0.2);
    EXPECT_DOUBLE_EQ(paired().rightHearingAidsBatteryLevel, 0.9);
    EXPECT_DOUBLE_EQ(paired().mixedVolumeForLeftHearingAids, 0.3);
}

// Another device's update, a payload that is no dictionary, identifiers
// that are no numbers and values of the wrong type change nothing.
TEST_F(HearingDevicesTest, BadOrForeignPropertyUpdatesAreIgnored) {
    auto d = pairedDevice();
    Platform::LogCapture log;
    const QString name = QString::number(HearingProperty::name);
    server().reportPropertyUpdate({{"HA-2", QVariantMap{{name, "Not Mine"}}}});
    server().reportPropertyUpdate({{"HA-1", "not a dictionary"}});
    // The number 42 could be converted to the text "42", so the name survives only if the value's
    // type is checked rather than converted. The key "volume" fails earlier, as it is no number.
    server().reportPropertyUpdate({{"HA-1", QVariantMap{{"volume", 0.4}, {name, 42}}}});
    server().reportPropertyUpdate({{"HA-1", QVariantMap{{QString::number(HearingProperty::battery), "full"}}}});
    settle();
    EXPECT_EQ(paired().name.get(), "Sol Pair");
    EXPECT_DOUBLE_EQ(paired().leftHearingAidsBatteryLevel, 0.5);
    EXPECT_TRUE(log.containsPrefix("Ignoring a property whose identifier is not a number"));
    EXPECT_TRUE(log.containsPrefix("Ignoring a value of the wrong type"));
}

// Position 0 of each list belongs to the left ear and position 1 to the right, while a list of one
// serves either ear: {"A"} with only the right ear available gives "A (Right)". Two available ears
// share a line only when maker and model both match; otherwise each ear that has a name gets its
// own line, left first.
TEST_F(HearingDevicesTest, ManufacturerLineFollowsTheEars) {
    const struct {
        QStringList makers, models;
        bool left, right;
        const char* line;
    } cases[] = {
        {{"A", "A"}, {"X", "X"}, true, true, "A X (Left and Right)"},
        {{"A", "A"}, {"X", "Y"}, true, true, "A X (Left)\nA Y (Right)"},
        {{"A", "B"}, {"X", "Y"}, false, true, "B Y (Right)"},
        {{"A"}, {"X"}, true, false, "A X (Left)"},
        // A missing name leaves no gap; an ear whose hearing aid names
        // neither maker nor model has no line (the page then shows none).
        {{"A"}, {}, false, true, "A (Right)"},
        {{}, {"X"}, true, false, "X (Left)"},
        {{"A", ""}, {"X", ""}, true, true, "A X (Left)"},
        {{"", "B"}, {"", "Y"}, true, true, "B Y (Right)"},
        {{}, {}, true, true, ""},
        {{}, {}, false, false, ""},
    };
    for (const auto& c : cases) {
        auto d = makePair();
        d->manufacturers = c.makers;
        d->models = c.models;
        d->left.available = c.left;
        d->right.available = c.right;
        EXPECT_EQ(controller().getManufactorModel(d), QString::fromUtf8(c.line)) << c.line;
    }
}

// Chained arg() calls would treat the "%2" inside an inserted name as a marker for the next value.
// The names must come out untouched.
TEST_F(HearingDevicesTest, ANameHoldingAPlaceholderShowsAsTyped) {
    auto d = makePair();
    d->manufacturers = {"%1 Labs", "%1 Labs"};
    d->models = {"%2", "%2"};
    EXPECT_EQ(controller().getManufactorModel(d), "%1 Labs %2 (Left and Right)");
}

// Caching and averaging, restoring all or only the kinds whose combined
// control shows.
TEST_F(HearingDevicesTest, VolumeCacheAveragesAndRestores) {
    // The cache has to be filled before averaging, which overwrites both ears: 0.2 and 0.6 become
    // 0.4 and 0.4. Passing true then restores every kind, so the mixed volume is back at 0.5 too.
    auto d = pairedDevice();
    d->left.microphone = 0.2;
    d->right.microphone = 0.6;
    d->left.mixed = 0.1;
    d->right.mixed = 0.5;
    controller().cacheVolumeProperties();
    controller().applyAverageVolume();
    EXPECT_DOUBLE_EQ(d->left.microphone, 0.4);
    EXPECT_DOUBLE_EQ(d->right.microphone, 0.4);
    controller().applyCachedVolumeProperties(true);
    EXPECT_DOUBLE_EQ(d->left.microphone, 0.2);
    EXPECT_DOUBLE_EQ(d->right.microphone, 0.6);
    EXPECT_DOUBLE_EQ(d->right.mixed, 0.5);

    // Only sensitivity has a combined control now.
    d->combinedSupport = {HearingProperty::leftSensitivity};
    // Both kinds are moved off their cached values, so that restoring can be told from leaving
    // alone. Sensitivity returns to its cached 0.0, while the microphone stays at 0.3 instead of
    // going back to 0.2 and 0.6. The left identifier in combinedSupport stands for the kind on
    // both ears.
    d->left.sensitivity = d->right.sensitivity = 0.9;
    d->left.microphone = d->right.microphone = 0.3;
    Platform::LogCapture log;
    controller().applyCachedVolumeProperties(false);
    EXPECT_DOUBLE_EQ(d->left.sensitivity, 0.0);
    EXPECT_DOUBLE_EQ(d->left.microphone, 0.3);
    EXPECT_TRUE(log.contains("Not applying the cached cached microphone volume."));
    EXPECT_TRUE(log.contains("Not applying the cached cached main volume."));
    EXPECT_TRUE(log.contains("Not applying the cached streaming volume."));
    EXPECT_FALSE(log.contains("Not applying the cached sensitivity volume."));
}
