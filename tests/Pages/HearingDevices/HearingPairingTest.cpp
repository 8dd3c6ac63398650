/*
 * Plays hearing-device pairing, forgetting, repair and warnings against simulated platform
 * services, then checks the controller, the model, the stored settings and the log. The pairing
 * tests climb a shared ladder: an unpaired device is listed, a connect request is made, the device
 * turns paired, and requests for its left and right peripherals are fed to the agent. Forgetting
 * and repair both end in an alert whose buttons the tests press by name. Work is mostly
 * asynchronous, so settle() usually stands between an event and the check on it.
 */
#include "HearingDevicesFixture.h"

#include "Platform/HearingDeviceIdentifiers.h"
#include "Platform/HearingNotifications.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PreferenceWriters.h"

#include <gtest/gtest.h>

using Platform::BluetoothPeer;
namespace Ids = Platform::HearingDeviceIdentifiers;

namespace {
// The field order matters: a flag, a list of tags, an identifier. With the flag true and the tag
// present, the identifier and the device's own paired state are left to decide whether a request
// is answered. RequestsThatAreNotOursGetNoAnswer spells out the peers that lack the flag or the
// tag.
BluetoothPeer hearingPeer(const QString& id) { return {true, {QStringLiteral("IsHearingAid")}, id}; }
} // namespace

class HearingPairingTest : public HearingDevicesTest {
protected:
    // A nearby pair, listed on the shown page, with the paired record set so
    // it counts as paired once connected.
    Platform::HearingAidDevicePtr listedPair() {
        auto d = makePair();
        // Cleared before the device is listed, so the page first meets it unpaired; pairedByUser()
        // turns the flag on later through the returned pointer.
        d->paired = false;
        showAndList({d});
        return d;
    }
    // The user pressed connect and the device reports itself paired.
    Platform::HearingAidDevicePtr pairedByUser() {
        auto d = listedPair();
        controller().pairHearingDevice("HA-1");
        settle();
        // Set only after the connect request has settled, so that the request is made for a device
        // that is still unpaired. A test that simulates a pairing request without this flag gets
        // no answer.
        d->paired = true;
        return d;
    }
};

TEST_F(HearingPairingTest, PairingAnEmptyOrUnknownIdentifierDoesNothing) {
    listedPair();
    Platform::LogCapture log;
    controller().pairHearingDevice("");
    controller().pairHearingDevice("HA-9");
    settle();
    // The empty identifier has to stop before the log line, which would otherwise read "Connecting
    // to ." with no name. The unknown one is logged and stops after that, so neither of them
    // registers an agent.
    EXPECT_FALSE(log.containsPrefix("Connecting to ."));
    EXPECT_TRUE(log.contains("Connecting to HA-9."));
    EXPECT_FALSE(controller().isPairingAgentRegistered());
    EXPECT_EQ(agent().delegateRegistrations(), 0);
}

TEST_F(HearingPairingTest, ConnectMakesTheDeviceCurrentAndConnectsIt) {
    auto d = listedPair();
    // Sent through the model instead of calling the controller, so the link between the two is
    // tested as well.
    model().sendPairHearingDevice("HA-1");
    settle();
    EXPECT_TRUE(controller().isPairingAgentRegistered());
    EXPECT_EQ(Platform::BluetoothCentralManager::madeCount(), 1);
    EXPECT_EQ(controller().currentHearingDevice(), d);
    EXPECT_EQ(agent().connectRequests(d->identifier), 1);
    EXPECT_TRUE(d->keepInSync);
    EXPECT_EQ(d->otherProperties.value(Platform::HearingProperty::pairingSetup), QVariant(true));
    EXPECT_TRUE(d->requiredPropertiesLoaded);
    EXPECT_EQ(paired().name.get(), "Sol Pair");
}

// Both hearing aids' requests are answered; the second starts the timer,
// which gives the agent up after 300 s of virtual time.
TEST_F(HearingPairingTest, BothEarsAreAcceptedAndTheAgentIsGivenUpLater) {
    pairedByUser();
    agent().simulatePairingRequest(hearingPeer("HA-1-L"), 3);
    settle();
    // One ear is not enough: the device still has its right peripheral outstanding, so the timer
    // must not run yet.
    EXPECT_FALSE(controller().hasPairingTimer());
    agent().simulatePairingRequest(hearingPeer("HA-1-R"), 3);
    settle();
    // An ASSERT, because the lines below index the second answer and would read past the end of a
    // shorter list.
    ASSERT_EQ(agent().answers().size(), 2u);
    EXPECT_TRUE(agent().answers()[1].accepted);
    // The answer repeats the type that came with the request, here 3.
    EXPECT_EQ(agent().answers()[1].type, 3);
    EXPECT_TRUE(controller().hasPairingTimer());

    // Checks both sides of the limit: after 299,000 ms the agent is still registered, and 1,000 ms
    // more makes the full 300,000 ms.
    scheduler().advance(299 * 1000);
    settle();
    EXPECT_TRUE(controller().isPairingAgentRegistered());
    scheduler().advance(1000);
    settle();
    EXPECT_FALSE(controller().isPairingAgentRegistered());
    // Giving the agent up also empties the collected peripheral identifiers and detaches the
    // delegate; the registered state alone would not show that.
    EXPECT_TRUE(controller().peripheralsIDs().isEmpty());
    EXPECT_EQ(agent().delegate(), nullptr);
}

TEST_F(HearingPairingTest, AOneEarDeviceStartsTheTimerOnItsOnlyRequest) {
    auto d = pairedByUser();
    // With no left peripheral there is only the right ear to wait for, so a single request
    // completes the set and starts the timer.
    d->left.peripheral.clear();
    agent().simulatePairingRequest(hearingPeer("HA-1-R"));
    settle();
    EXPECT_TRUE(controller().hasPairingTimer());
}

TEST_F(HearingPairingTest, RequestsThatAreNotOursGetNoAnswer) {
    auto d = pairedByUser();
    // The first three requests fail on one point each: the flag is false, the IsHearingAid tag is
    // absent, or the identifier belongs to no listed device.
    agent().simulatePairingRequest({false, {QStringLiteral("IsHearingAid")}, QStringLiteral("HA-1-L")});
    agent().simulatePairingRequest({true, {}, QStringLiteral("HA-1-L")});
    agent().simulatePairingRequest(hearingPeer("SOMEONE-ELSE"));
    // The peer that follows is acceptable in itself, which leaves the device's unpaired state as
    // the reason to stay silent.
    d->paired = false;
    agent().simulatePairingRequest(hearingPeer("HA-1-L"));
    settle();
    EXPECT_TRUE(agent().answers().empty());
}

TEST_F(HearingPairingTest, HidingThePageStopsTheTimerAndGivesTheAgentUp) {
    pairedByUser();
    // Both ears are answered first, since the timer starts on the second one and the test needs it
    // running when the page goes away.
    agent().simulatePairingRequest(hearingPeer("HA-1-L"));
    agent().simulatePairingRequest(hearingPeer("HA-1-R"));
    settle();
    model().sendViewDidDisappear();
    settle();
    EXPECT_FALSE(controller().hasPairingTimer());
    EXPECT_FALSE(controller().isPairingAgentRegistered());
}

TEST_F(HearingPairingTest, AFailedPairingIsLoggedAndTold) {
    pairedByUser();
    Platform::LogCapture log;
    // The failure is reported for a single ear. The log therefore names the peripheral, HA-1-L,
    // while the alert names the whole device by its display name.
    agent().simulatePairingFailure(hearingPeer("HA-1-L"), "timed out");
    settle();
    EXPECT_TRUE(log.contains("HA-1-L - timed out"));
    EXPECT_EQ(alertText(), "Couldn’t connect to “Sol Pair”");
}

// Forgetting -----------------------------------------------------------------

TEST_F(HearingPairingTest, ForgettingAsksFirstAndCancelKeepsEverything) {
    auto d = pairedDevice();
    // Moved away from true, the value that forgetting writes, so that a reset carried out despite
    // Cancel would show in the last check.
    settings().setStreamToLeftAid(false);
    model().sendForgetHearingAids();
    settle();
    EXPECT_EQ(alertText(), "Forget “Sol Pair”?");
    EXPECT_TRUE(showsAlertSymbol(controller().lastAlert(), "hearingdevice.ear"));
    ASSERT_TRUE(pressAlertButton("Cancel"));
    EXPECT_TRUE(settings().hasPairedHearingAids());
    EXPECT_EQ(controller().currentHearingDevice(), d);
    EXPECT_FALSE(settings().streamToLeftAid());
}

TEST_F(HearingPairingTest, ForgettingClearsTheRecordAndStreamsToBothEars) {
    pairedDevice();
    // Only the left stream is turned off; forgetting has to bring it back to true and leave the
    // right one true as well.
    settings().setStreamToLeftAid(false);
    model().sendForgetHearingAids();
    settle();
    ASSERT_TRUE(pressAlertButton("Forget Device"));
    EXPECT_FALSE(settings().hasPairedHearingAids());
    EXPECT_TRUE(settings().streamToLeftAid());
    EXPECT_TRUE(settings().streamToRightAid());
    EXPECT_EQ(server().availableDevicesHandlerCount(), 1);  // searching again
}

TEST_F(HearingPairingTest, ForgettingWithoutANameAsksNothing) {
    controller().forgetHearingAids(QString());
    settle();
    // A null alert means that the request ended before any question was put to the user.
    EXPECT_EQ(controller().lastAlert(), nullptr);
}

// Repair ---------------------------------------------------------------------

TEST_F(HearingPairingTest, OnlyARepairPayloadOfOneAsksToRepair) {
    pairedDevice();
    const QString key = QString::fromLatin1(Platform::SimulatedHearingAidServer::kControlMessagePayloadKey);
    // Three near misses: the right key with another number, the right key with a text, and the
    // number 1 under another key. They are settled together, so one null alert covers them all.
    server().sendControlMessage({{key, 2}});
    server().sendControlMessage({{key, "one"}});
    server().sendControlMessage({{"Other", 1}});
    settle();
    EXPECT_EQ(controller().lastAlert(), nullptr);

    server().sendControlMessage({{key, 1}});
    settle();
    EXPECT_EQ(alertText(), "Your hearing devices need to be paired again");
    ASSERT_TRUE(pressAlertButton("Forget Device"));
    // Accepting a repair raises this flag besides clearing the paired record. It leaves the stream
    // settings alone, which ForgettingAndRemovingAPairingAreOneWriteEach checks through the list
    // of changed keys.
    EXPECT_TRUE(settings().clearPartialPairing());
    EXPECT_FALSE(settings().hasPairedHearingAids());
}

TEST_F(HearingPairingTest, DecliningTheRepairKeepsThePairing) {
    pairedDevice();
    server().sendControlMessage({{Platform::SimulatedHearingAidServer::kControlMessagePayloadKey, 1}});
    settle();
    // Capturing starts once the question is already on screen, so the logged line has to come from
    // pressing Cancel.
    Platform::LogCapture log;
    ASSERT_TRUE(pressAlertButton("Cancel"));
    EXPECT_TRUE(log.contains("User decided not to repair pairing"));
    EXPECT_TRUE(settings().hasPairedHearingAids());
}

// Settings written together ------------------------------------------------

namespace {
// The change notifications of the hearing-aid settings while it lives.
class HearingSettingsPosts {
public:
    // The callback holds this object's address and appends to its list, so an instance must stay
    // where it was built and must not be copied.
    HearingSettingsPosts()
        : _watch(Platform::Services::current().distributedCenter().observe(
              Platform::PreferenceStore::defaultNotificationName(
                  QString::fromLatin1(Platform::SimulatedHearingAidSettings::kDomain)),
              [this](const Platform::Notification& n) { posts << n; })) {}
    QList<Platform::Notification> posts;

private:
    // Declared after posts, so it is built later and destroyed first: the list outlives the
    // subscription that appends to it.
    Platform::Subscription _watch;
};

// Sorts the names, so the order in which the store reports them does not matter. Expected lists
// must therefore be written in sorted order.
QStringList changedKeys(const Platform::Notification& n) {
    QStringList keys = n.userInfo.value(QString::fromLatin1(Platform::PreferenceStore::changedKeysInfoKey)).toStringList();
    keys.sort();
    return keys;
}
} // namespace

// Forgetting the device and removing a broken pairing each change several
// settings: one write of the store and one notification naming them all.
TEST_F(HearingPairingTest, ForgettingAndRemovingAPairingAreOneWriteEach) {
    // Both actions lead to an alert with a "Forget Device" button, which lets the loop share one
    // ending; only the request and the expected keys differ.
    const struct {
        const char* action;
        std::function<void()> ask;
        QStringList keys;
    } actions[] = {
        {"forget", [this] { model().sendForgetHearingAids(); },
         {"PairedHearingAids", "StreamToLeftAid", "StreamToRightAid"}},
        {"repair",
         [this] {
             server().sendControlMessage(
                 {{QString::fromLatin1(Platform::SimulatedHearingAidServer::kControlMessagePayloadKey), 1}});
         },
         {"ClearPartialPairing", "PairedHearingAids"}},
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(a.action);
        pairedDevice();
        // Turning both streams off makes the reset to true a real change, so forgetting has to
        // report both stream keys. A repair must not report them although they are off here too.
        ASSERT_TRUE(settings().setStreamToLeftAid(false));
        ASSERT_TRUE(settings().setStreamToRightAid(false));
        a.ask();
        settle();
        // The count and the watcher are taken after the setup and just before the button is
        // pressed, so changes made by the setup stay out of the measurement.
        const int writes = settings().writeCount();
        HearingSettingsPosts seen;
        ASSERT_TRUE(pressAlertButton("Forget Device"));
        EXPECT_EQ(settings().writeCount(), writes + 1);
        ASSERT_EQ(seen.posts.size(), 1);
        EXPECT_EQ(changedKeys(seen.posts.front()), a.keys);
        EXPECT_FALSE(settings().hasPairedHearingAids());
    }
}

// A grouped write answers whether every value was kept: a forced one keeps
// its value, the others are written, and the page logs what it could not do.
TEST_F(HearingPairingTest, AGroupedWriteAnswersWhetherEveryValueWasKept) {
    using Settings = Platform::SimulatedHearingAidSettings;
    EXPECT_TRUE(settings().setValues({{Settings::kStreamToLeftAid, false}, {Settings::kMultideviceSettings, false}}));
    EXPECT_FALSE(settings().streamToLeftAid());
    EXPECT_FALSE(settings().multideviceSettings());
    const int writes = settings().writeCount();
    // An unknown name refuses the whole group: the write count stays the same, and the left stream
    // keeps false although true was offered for it.
    EXPECT_FALSE(settings().setValues({{Settings::kStreamToLeftAid, true}, {"noSuchSetting", true}}));
    EXPECT_EQ(settings().writeCount(), writes);
    EXPECT_FALSE(settings().streamToLeftAid());

    pairedDevice();
    // Forced to false, the opposite of what forgetting writes, so the reset further down cannot
    // succeed in full.
    forceValues(services(), {{QString::fromLatin1(Settings::kDomain), {{"StreamToLeftAid", false}}}});
    EXPECT_FALSE(settings().setStreamToLeftAid(true));
    // Unlike the unknown name above, a forced key does not hold back its group: the call answers
    // false, yet the right stream is written.
    EXPECT_FALSE(settings().setValues({{Settings::kStreamToLeftAid, true}, {Settings::kStreamToRightAid, false}}));
    EXPECT_FALSE(settings().streamToRightAid());

    Platform::LogCapture log;
    model().sendForgetHearingAids();
    settle();
    ASSERT_TRUE(pressAlertButton("Forget Device"));
    // The forced left stream does not stop the rest of the reset: the record is cleared and the
    // right stream returns to true, and only the left one stays false.
    EXPECT_FALSE(settings().hasPairedHearingAids());
    EXPECT_TRUE(settings().streamToRightAid());
    EXPECT_FALSE(settings().streamToLeftAid());
    EXPECT_TRUE(log.contains("Not every hearing-aid setting of Sol Pair could be reset"));
    clearForcedValues(services());
}

// Warnings -------------------------------------------------------------------

TEST_F(HearingPairingTest, AnOldMakerDeviceDisablesConnectingOnlyWhenItIsTheMakers) {
    controller();
    // Source, vendor and product have to fit together for a warning. The third case joins the USB
    // source to the Bluetooth company identifier, the fourth has another vendor with a listed
    // product, and the fifth has the right vendor with an unlisted product.
    const struct {
        int source;
        quint16 vendor;
        quint32 product;
        bool warns;
    } cases[] = {
        {Ids::kVendorIDSourceBluetooth, Ids::kMakerBluetoothCompanyIdentifier, Ids::kFirstGenerationProductsChecked[1], true},
        {Ids::kVendorIDSourceUSB, Ids::kMakerUSBVendorIdentifier, Ids::kFirstGenerationProductsOthers[5], true},
        {Ids::kVendorIDSourceUSB, Ids::kMakerBluetoothCompanyIdentifier, Ids::kFirstGenerationProductsOthers[0], false},
        {Ids::kVendorIDSourceBluetooth, 0x0001, Ids::kFirstGenerationProductsChecked[0], false},
        {Ids::kVendorIDSourceBluetooth, Ids::kMakerBluetoothCompanyIdentifier, 0x1234, false},
    };
    for (const auto& c : cases) {
        // The result is scripted first because the notification is what makes the page ask again.
        // No settle() follows, so the flag has to be up to date as soon as post() returns.
        discovery().script(Ids::kHearingDiscoveryFlags, {{c.source, c.vendor, c.product}});
        services().localCenter().post(Platform::kBluetoothConnectionStatusChangedNotification);
        EXPECT_EQ(model().showFirstGenJVNWarning.get(), c.warns) << c.product;
    }
    Platform::LogCapture log;
    // The last case left the warning off, so this checks that a failed discovery does not raise it
    // and that its reason reaches the log.
    discovery().scriptError("no controller");
    services().localCenter().post(Platform::kBluetoothConnectionStatusChangedNotification);
    EXPECT_FALSE(model().showFirstGenJVNWarning);
    EXPECT_TRUE(log.contains("Getting devices needed for JVN warning failed with: no controller"));
}

TEST_F(HearingPairingTest, TheLowEnergyWarningEndsWithTheLastDeviceListed) {
    auto first = makePair("A");
    first->left.leaProtocolVersion = 1;
    auto second = makePair("B");
    showAndList({first});
    EXPECT_TRUE(model().showLEAWarning);
    // The order matters: A, with protocol version 1, is still listed, but B now comes last and
    // decides. With A alone the warning was on.
    server().setNearbyDevices({first, second});
    settle();
    EXPECT_FALSE(model().showLEAWarning);
}
