/*
 * Checks the headphone part of the audio page from the simulated earbud manager to the controls
 * and back. Devices scripted into the manager reach the model's list through the controller's
 * refresh, the page draws rows or a sheet from those entries, and a changed entry sends its value
 * to the manager or, for loud noise reduction, to the accessory manager. Callbacks arrive on the
 * calling thread unless a test scripts otherwise, but their effect on the list waits for settle(),
 * so the tests script, settle and then look.
 */
#include "AudioFixture.h"
#include "QuietHeadphoneDelegate.h"
#include "ScribbledMemory.h"

#include "Pages/Audio/AudioNavKeys.h"
#include "Pages/Audio/HeadphoneSettingsView.h"
#include "Platform/HearingNotifications.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Simulated/SimulatedBluetoothDeviceLookup.h"
#include "Platform/Simulated/SimulatedBluetoothDiscovery.h"
#include "Platform/Simulated/SimulatedTunePipSettingManager.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/AccessibilityAudit.h"

#include <QComboBox>
#include <QPixmap>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace Platform;
using Vistra::Inspector;
using TunePips = SimulatedTunePipSettingManager;

namespace {

// The addresses double as row keys: a pair's row on the page is "AX_HEADPHONES." followed by its
// address.
const QString kLeftPair = QStringLiteral("AA:BB:CC:DD:EE:01");
const QString kRightPair = QStringLiteral("AA:BB:CC:DD:EE:02");

const QString kSwipeDescription = QStringLiteral(
    "Adjust the volume by swiping up or down on the device. The interval is how long it waits after a swipe before "
    "the next swipe changes the volume again.");

// The base SetUp() runs first, then the earbud manager and the discovery service are scripted to
// answer on the calling thread like the other simulated services. A test that wants another
// delivery mode sets it after this, before the calls it concerns.
class AudioHeadphonesTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        tunePips().delivery.mode = ScriptedDelivery::Mode::CallingThread;
        SimulatedBluetoothDiscovery::shared().delivery.mode = ScriptedDelivery::Mode::CallingThread;
        tunePips().setTitleForSettings(QStringLiteral("Earbuds"));
    }
    TunePips& tunePips() { return TunePips::shared(); }
    // Gives null when the address is not listed, so callers assert on the result before using it.
    // The shared pointer keeps an entry alive after the list drops it, and comparing two results
    // shows whether a refresh kept the same object.
    std::shared_ptr<BVPCustomizableHeadphoneListEntry> entryAt(const QString& address) {
        for (const auto& e : model().getHeadphoneList())
            if (e->deviceAddress.get() == address) return e;
        return nullptr;
    }
    QStringList listed() {
        QStringList out;
        for (const auto& e : model().getHeadphoneList()) out << e->deviceAddress.get();
        return out;
    }
    // Runs the controller's update directly, for changes made in the picture lookup or in
    // discovery, where no earbud or accessory callback is scripted to start one.
    void refresh() {
        controller()._updateTunePipSettings();
        settle();
    }
    // Switches the feature flag only. Tests set it before the pairing or accessory change whose
    // refresh has to see it.
    void hearingProtectionFeature(bool on) {
        services().featureFlags().simulateEnabled("ConnectedAudio", "HearingProtection", on);
    }
};

// Records the tap speeds headphone entries send, by address.
class RecordingHeadphoneDelegate : public QObject, public QuietHeadphoneDelegate {
public:
    // Kept in the order sent, so a test can check both how many writes went out and which address
    // each one named.
    std::vector<std::pair<QString, float>> tapSpeeds;
    void headphoneSetTapSpeed(float value, const QString& address) override { tapSpeeds.emplace_back(address, value); }
};

} // namespace

// Tap speed and hold duration are matched to a preset, while the swipe interval is kept exactly as
// the device reports it. For instance a tap speed of 0.64 is listed as the slowest preset and a
// hold of 0.41 as the fast one, but a swipe of 0.35 stays 0.35.
TEST_F(AudioHeadphonesTest, DeviceValuesSnapOntoTheirPresetsAsTheyAreRead) {
    struct Case {
        float tap, hold, swipe;
        float wantTap, wantHold, wantSwipe;
    };
    // NaN compares false with every number, so a search for the nearest preset finds none. The
    // last case expects such a reading to end at the default preset instead of passing NaN on to
    // the controls.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0.64f, 0.36f, 0.42f, kBVPTunePipTapSpeedSlowest, kBVPTunePipHoldDurationFastest, 0.42f},
        {0.5f, 0.41f, 0.35f, kBVPTunePipTapSpeedSlow, kBVPTunePipHoldDurationFast, 0.35f},
        {0.3f, 0.45f, 0.5f, kBVPTunePipTapSpeedDefault, kBVPTunePipHoldDurationDefault, 0.5f},
        {nan, nan, 0.4f, kBVPTunePipTapSpeedDefault, kBVPTunePipHoldDurationDefault, 0.4f},
    };
    // Made before anything is paired, so each case reaches the list through the manager's callback
    // and not through the controller's first read.
    controller();
    for (const Case& c : cases) {
        TunePips::Device device;
        device.tapSpeed = c.tap;
        device.holdDuration = c.hold;
        device.volumeSwipeDuration = c.swipe;
        device.toneVolume = 37;
        device.defaultToneVolume = 80;
        // The same address is paired again in each round, so from the second case on this also
        // checks that an entry already listed takes the new readings.
        tunePips().pair(kLeftPair, "Left pair", device);
        settle();
        const auto e = entryAt(kLeftPair);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->tapSpeed.get(), c.wantTap) << c.tap;
        EXPECT_EQ(e->holdDuration.get(), c.wantHold) << c.hold;
        EXPECT_EQ(e->volumeSwipeDuration.get(), c.wantSwipe) << c.swipe;
        EXPECT_EQ(e->toneVolume.get(), 37.0f);
        EXPECT_EQ(e->toneVolumeDefault.get(), 80.0f);
        EXPECT_EQ(e->type.get(), BVPCustomizableHeadphoneType::tunePip);
    }
    // Filling an entry must not look like a user's change. If it did, snapping would overwrite the
    // device's own 0.64 with the preset merely because the page was opened.
    EXPECT_TRUE(tunePips().setCalls().empty());  // reading writes nothing back
    EXPECT_EQ(model().headphoneSectionTitle.get(), "Earbuds");
}

TEST_F(AudioHeadphonesTest, TheListKeepsOneEntryPerSupportedRecognisedDeviceInTheOrderFirstListed) {
    controller();
    TunePips::Device kevra;
    kevra.family = TunePips::Family::kevra;
    tunePips().pair(kLeftPair, "Left pair");
    tunePips().pair(kRightPair, "Right pair", kevra);
    settle();
    EXPECT_EQ(listed(), QStringList({kLeftPair, kRightPair}));
    EXPECT_EQ(entryAt(kRightPair)->type.get(), BVPCustomizableHeadphoneType::kevra);
    // Held so that the later comparison can tell an updated entry from a new one that happens to
    // have the same address.
    const auto firstLeft = entryAt(kLeftPair);

    // Listed twice, one without a name, one unrecognised, one offering only case tones and swipe.
    TunePips::Device unknown;
    unknown.family = TunePips::Family::none;
    TunePips::Device onlyCase;
    // Case tones and volume swipe are left supported, but those two alone do not earn a device a
    // place in the list.
    onlyCase.supportsTapSpeed = onlyCase.supportsHoldDuration = onlyCase.supportsNoiseCancellation =
        onlyCase.supportsToneVolume = false;
    tunePips().setDevice("AA:BB:CC:DD:EE:03", unknown);
    tunePips().setDevice("AA:BB:CC:DD:EE:04", onlyCase);
    // Capturing starts before the pairs are replaced, since the refresh logs its reason for each
    // device it skips.
    LogCapture log;
    // The right pair now comes first and the left pair appears twice. Neither may reorder the list
    // or add to it.
    tunePips().setPairedTunePips({{kRightPair, QStringLiteral("Right pair")},
                                  {kLeftPair, QStringLiteral("Left again")},
                                  {kLeftPair, QStringLiteral("Left twice")},
                                  {QStringLiteral("AA:BB:CC:DD:EE:05"), QString()},
                                  {std::nullopt, QStringLiteral("No address")},
                                  {QStringLiteral("AA:BB:CC:DD:EE:03"), QStringLiteral("Unknown")},
                                  {QStringLiteral("AA:BB:CC:DD:EE:04"), QStringLiteral("Case only")}});
    settle();
    EXPECT_EQ(listed(), QStringList({kLeftPair, kRightPair}));  // survivors keep their places
    // The entry is the same object with a new name. Of the two listings of this address the first
    // wins, so the name is "Left again" and not "Left twice".
    EXPECT_EQ(entryAt(kLeftPair), firstLeft);
    EXPECT_EQ(firstLeft->name.get(), "Left again");
    const auto logged = [&](const char* part) { return log.texts().join(u'\n').contains(part); };
    EXPECT_TRUE(logged("Skipping paired tunepip- no address/name"));
    EXPECT_TRUE(logged("- not recognized"));
    EXPECT_TRUE(logged("- no support for features"));

    // Each pair now fails for a different reason: the right one belongs to no known family, and
    // the left one has no name. Entries that were already listed must go as well, not just be
    // refused when new.
    tunePips().setDevice(kRightPair, unknown);  // no longer recognised
    tunePips().setPairedTunePips({{kRightPair, QStringLiteral("Right pair")}, {kLeftPair, QString()}});
    settle();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(model().headphoneSectionTitle.get(), "Earbuds");
}

// The row needs the feature flag and an available value of 1, and a state of 2 hides it even then.
// State 1 reads as on and 0 as off. A hidden row also reads as off: with the flag off,
// availability 1 and state 1 still give hidden and not on.
TEST_F(AudioHeadphonesTest, LoudNoiseReductionFollowsTheFeatureAvailabilityAndState) {
    struct Case {
        bool feature;
        int available, state;
        bool hidden, on;
    };
    const Case cases[] = {{true, 1, 2, true, false}, {true, 1, 1, false, true}, {true, 1, 0, false, false},
                          {false, 1, 1, true, false}, {true, 0, 1, true, false}};
    controller();
    tunePips().pair(kLeftPair, "Left pair");
    for (const Case& c : cases) {
        // The flag is changed first because the accessory change on the next line brings the
        // refresh, which must already see this case's flag.
        hearingProtectionFeature(c.feature);
        accessories().setActiveHearingProtection(kLeftPair, c.available, c.state);  // its change refreshes
        settle();
        const auto e = entryAt(kLeftPair);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->loudNoiseReductionEnabledHidden.get(), c.hidden) << c.feature << c.available << c.state;
        EXPECT_EQ(e->loudNoiseReductionEnabled.get(), c.on) << c.feature << c.available << c.state;
    }
}

TEST_F(AudioHeadphonesTest, ChangedSettingsAreWrittenToTheirDeviceVolumesTruncated) {
    controller();
    hearingProtectionFeature(true);
    // Availability is scripted before the pairing, so the entry's first reading already includes
    // loud noise reduction.
    accessories().setActiveHearingProtection(kLeftPair, 1, 0);
    tunePips().pair(kLeftPair, "Left pair");
    settle();
    const auto e = entryAt(kLeftPair);
    ASSERT_TRUE(e);
    e->tapSpeed = kBVPTunePipTapSpeedSlow;
    e->tapSpeed = kBVPTunePipTapSpeedSlow;  // unchanged: sent once
    // Volumes lose their fraction and are not rounded: 37.9 is sent as 37, and 15.99 as 15.
    e->toneVolume = 37.9f;
    e->caseTonesVolume = 15.99f;
    e->volumeSwipeDuration = kBVPTunePipVolumeSwipeDurationLongest;
    e->noiseCancellationEnabled = true;
    e->loudNoiseReductionEnabled = true;
    // Calls are compared in the order the entry was changed. Loud noise reduction is absent
    // because it goes to the accessory manager, which is checked separately below.
    const std::vector<TunePips::SetCall> want{
        {"setTapSpeed", kBVPTunePipTapSpeedSlow, kLeftPair},
        {"setToneVolume", 37, kLeftPair},
        {"setCaseTonesVolume", qlonglong(15), kLeftPair},
        {"setVolumeSwipeDuration", kBVPTunePipVolumeSwipeDurationLongest, kLeftPair},
        {"setNoiseCancellationEnabledWithOneUnit", true, kLeftPair},
    };
    EXPECT_EQ(tunePips().setCalls(), want);
    ASSERT_EQ(accessories().activeHearingProtectionSets().size(), 1u);
    EXPECT_EQ(accessories().activeHearingProtectionSets().front(), std::make_pair(kLeftPair, true));
    // The entry held 37.9 until now. Re-reading the device replaces it with the 37 that was really
    // stored, so entry and device agree again.
    settle();  // the device reports it and the page re-reads
    EXPECT_EQ(tunePips().toneVolumeForDeviceAddress(kLeftPair), 37u);
    EXPECT_EQ(e->toneVolume.get(), 37.0f);
    EXPECT_TRUE(e->loudNoiseReductionEnabled);
}

TEST_F(AudioHeadphonesTest, ManagerCallbacksFromOtherThreadsAndDisconnectsRefreshOnTheMainQueue) {
    // Both modes are set before the controller is made, so callbacks come from another thread from
    // the start. The list may change only once the main queue runs, never on the thread that calls
    // back.
    tunePips().delivery.mode = ScriptedDelivery::Mode::OtherThread;
    accessories().delivery.mode = ScriptedDelivery::Mode::OtherThread;
    controller();
    tunePips().pair(kLeftPair, "Left pair");
    EXPECT_TRUE(listed().isEmpty());  // not before the main queue runs
    settle();
    EXPECT_EQ(listed(), QStringList{kLeftPair});

    // A device without an entry, and a post that names no device, change nothing.
    tunePips().setPairedTunePips({});
    services().localCenter().post(kBluetoothDeviceDisconnectedNotification, {{"address", kRightPair}});
    // The address here is a number instead of a string, so it must match no entry.
    services().localCenter().post(kBluetoothDeviceDisconnectedNotification, {{"address", 7}});
    EXPECT_EQ(listed(), QStringList{kLeftPair});
    // A disconnect that names a listed address removes its entry during the post itself; no
    // settle() comes between the post and the check.
    services().localCenter().post(kBluetoothDeviceDisconnectedNotification, {{"address", kLeftPair}});
    EXPECT_TRUE(listed().isEmpty());

    tunePips().pair(kRightPair, "Right pair");
    tunePips().delivery.mode = ScriptedDelivery::Mode::Never;  // only the accessory manager tells now
    accessories().setBluetoothAvailable(false);
    // The main queue has not run since the pairing, so the right pair is not listed yet; the
    // settle() below brings it in.
    EXPECT_EQ(listed(), QStringList{});
    settle();
    EXPECT_EQ(listed(), QStringList{kRightPair});
}

// Three outcomes in turn: discovery answers with a picture, discovery fails and the quick lookup's
// picture stays, and finally a device is found whose picture is null.
TEST_F(AudioHeadphonesTest, ThePictureComesFromDiscoveryElseTheQuickLookup) {
    auto& lookup = SimulatedBluetoothDeviceLookup::shared();
    QPixmap red(8, 8);
    red.fill(Qt::red);
    lookup.addDevice({kLeftPair, "Left pair", QIcon(red)});
    controller();
    tunePips().pair(kLeftPair, "Left pair");
    settle();
    EXPECT_FALSE(entryAt(kLeftPair)->image.get().isNull());

    LogCapture log;
    SimulatedBluetoothDiscovery::shared().setError("unreachable");
    refresh();
    EXPECT_TRUE(log.contains("Unable to get matching device with error unreachable"));
    EXPECT_FALSE(entryAt(kLeftPair)->image.get().isNull());  // the quick picture

    // With the error cleared the lookup's null icon is what counts. The refresh has to log it and
    // empty the entry's image, not keep the red picture from before.
    SimulatedBluetoothDiscovery::shared().setError({});
    lookup.addDevice({kLeftPair, "Left pair", QIcon()});
    refresh();
    EXPECT_TRUE(log.contains("The device image is nil"));
    EXPECT_TRUE(entryAt(kLeftPair)->image.get().isNull());
}

// The layout depends on the number of entries: one pair shows its settings directly on the page,
// while two give a list whose rows open a sheet.
TEST_F(AudioHeadphonesTest, OnePairShowsInPlaceTwoListAndOpenASheetDoneCloses) {
    TunePips::Device kevra;
    kevra.family = TunePips::Family::kevra;
    // Without swipe support the row must be left out altogether, hence the check with exists()
    // below and not with isShown().
    kevra.supportsVolumeSwipe = false;
    tunePips().pair(kLeftPair, "Left pair", kevra);
    showPage();
    settle();
    EXPECT_TRUE(page().row("AX_HEADPHONES." + kLeftPair).isShown());
    EXPECT_TRUE(page().row("AX_HEADPHONE_PRESS_SPEED").isShown());
    EXPECT_TRUE(page().rowWithText("Adjust how quickly you must press the button of your headphones two or three times.")
                    .exists());
    EXPECT_FALSE(page().row("AX_HEADPHONE_VOLUME_SWIPE").exists());
    EXPECT_FALSE(page().row("headphones").exists());

    tunePips().pair(kRightPair, "Right pair");
    settle();
    EXPECT_TRUE(page().row("headphones").isShown());
    EXPECT_EQ(page().row("headphones").text(), "Earbuds");
    // The manager's heading is shown as it comes: an empty one shows none.
    tunePips().setTitleForSettings(QString());
    // Pairing an address that is already listed adds no entry. It serves here to bring a refresh
    // after the title was emptied.
    tunePips().pair(kRightPair, "Right pair");
    settle();
    EXPECT_FALSE(page().row("headphones").exists());
    EXPECT_TRUE(page().row("AX_HEADPHONES." + kRightPair).isShown());
    EXPECT_FALSE(page().row("AX_HEADPHONE_PRESS_SPEED").exists());
    EXPECT_TRUE(passesAccessibilityAudit(page().root().widget(), page()));

    Inspector sheet = page().sheet();
    ASSERT_TRUE(page().row("AX_HEADPHONES." + kRightPair).press());
    settle();
    sheet = page().sheet();
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_TRUE(sheet.rowWithText("Right pair").exists());  // headed by its name
    EXPECT_TRUE(sheet.row("AX_HEADPHONE_VOLUME_SWIPE").isShown());
    ASSERT_TRUE(sheet.row("AX_HEADPHONE_PRESS_SPEED").set(QVariant::fromValue(kBVPTunePipTapSpeedSlowest)));
    // The change must reach the right pair, whose row was pressed; both pairs have a press speed
    // row, so the address tells whether the sheet is bound to the correct entry.
    EXPECT_EQ(tunePips().tapSpeedForDeviceAddress(kRightPair), kBVPTunePipTapSpeedSlowest);
    ASSERT_TRUE(sheet.row("AX_HEADPHONE_VOLUME_SWIPE_DURATION").set(QVariant::fromValue(kBVPTunePipVolumeSwipeDurationLong)));
    EXPECT_EQ(tunePips().volumeSwipeDurationForDeviceAddress(kRightPair), kBVPTunePipVolumeSwipeDurationLong);
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
    EXPECT_TRUE(sheet.pressDefault());
    settle();
    EXPECT_FALSE(page().sheet().isOpen());
    // The model's record of the sheet's entry has to be cleared on closing, because it also keeps
    // that entry alive.
    EXPECT_EQ(model().headphoneSheetHeadphones.get(), nullptr);

    // A reveal of one pair's key opens its sheet.
    reveal(("ax_headphones." + kLeftPair).toLower());
    // The key was passed to reveal() in lower case, so finding the pair must not depend on the
    // case of its address.
    ASSERT_TRUE(page().sheet().isOpen());
    EXPECT_EQ(model().headphoneSheetHeadphones.get()->deviceAddress.get(), kLeftPair);
}

// A swipe interval none of the three options holds shows no option chosen,
// says so, and stays on the device as it is.
TEST_F(AudioHeadphonesTest, ASwipeIntervalNoOptionHoldsShowsNoneChosenAndIsKept) {
    // Tap speed and hold duration would be snapped to a preset on reading; the swipe interval is
    // not, so 0.42 arrives at the pop-up unchanged.
    TunePips::Device device;
    device.volumeSwipeDuration = 0.42f;
    tunePips().pair(kLeftPair, "Left pair", device);
    tunePips().pair(kRightPair, "Right pair");
    showPage();
    settle();
    ASSERT_TRUE(page().row("AX_HEADPHONES." + kLeftPair).press());
    settle();
    const Inspector sheet = page().sheet();
    ASSERT_TRUE(sheet.isOpen());
    auto* popUp = qobject_cast<QComboBox*>(sheet.row("AX_HEADPHONE_VOLUME_SWIPE_DURATION").control());
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->count(), 3);
    // An index of -1 is how QComboBox reports that nothing is selected. Falling back to one of the
    // three options would show a value the device does not have.
    EXPECT_EQ(popUp->currentIndex(), -1);
    EXPECT_EQ(popUp->accessibleDescription(), "No option chosen");
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
    EXPECT_EQ(tunePips().volumeSwipeDurationForDeviceAddress(kLeftPair), 0.42f);
    // Opening the sheet and building the pop-up must not count as a choice, or the device's 0.42
    // would be overwritten.
    EXPECT_TRUE(tunePips().setCalls().empty());
}

// Turning the setting on takes effect at once, turning it off waits for an answer, and under
// hearing protection the answer "Turn Off" leaves it on.
TEST_F(AudioHeadphonesTest, TurningLoudNoiseReductionOffAsksFirstAndNotAtAllUnderHearingProtection) {
    hearingProtectionFeature(true);
    accessories().setActiveHearingProtection(kLeftPair, 1, 0);
    // The "%1" in the name checks that the alert inserts the name as plain text; a further round
    // of argument substitution over the finished message would damage it.
    tunePips().pair(kLeftPair, "Left %1 pair");
    showPage();
    settle();
    const auto e = entryAt(kLeftPair);
    ASSERT_TRUE(page().row("AX_HEADPHONE_LOUD_NOISE_REDUCTION").press());  // on at once
    settle();
    EXPECT_TRUE(e->loudNoiseReductionEnabled);
    EXPECT_FALSE(page().alert().isOpen());

    ASSERT_TRUE(page().row("AX_HEADPHONE_LOUD_NOISE_REDUCTION").press());
    settle();
    ASSERT_TRUE(page().alert().isOpen());
    EXPECT_EQ(page().alert().message(),
              "Loud sounds around you will no longer be reduced while you wear Left %1 pair.");
    ASSERT_TRUE(page().alert().press("Cancel"));
    settle();
    EXPECT_TRUE(e->loudNoiseReductionEnabled);
    // Still one write, the one from turning it on: neither opening the alert nor cancelling it
    // sent anything to the device.
    ASSERT_EQ(accessories().activeHearingProtectionSets().size(), 1u);

    ASSERT_TRUE(page().row("AX_HEADPHONE_LOUD_NOISE_REDUCTION").press());
    settle();
    ASSERT_TRUE(page().alert().press("Turn Off"));
    settle();
    EXPECT_FALSE(e->loudNoiseReductionEnabled);
    EXPECT_EQ(accessories().activeHearingProtectionSets().back(), std::make_pair(kLeftPair, false));

    // The personal-audio state is set first, so the refresh brought by the accessory change after
    // it reads both: reduction on again, and ppeEnabled true.
    personalAudio().setHearingProtection(kLeftPair, true, true);
    accessories().setActiveHearingProtection(kLeftPair, 1, 1);
    settle();
    ASSERT_TRUE(e->ppeEnabled);
    ASSERT_TRUE(page().row("AX_HEADPHONE_LOUD_NOISE_REDUCTION").press());
    settle();
    EXPECT_EQ(page().alert().title(), "Hearing protection is on");
    ASSERT_TRUE(page().alert().press("Turn Off"));
    settle();
    // The same button name that turned the setting off a moment ago must not do so here.
    EXPECT_TRUE(e->loudNoiseReductionEnabled);
}

TEST_F(AudioHeadphonesTest, UnderTheDebugSwitchHiddenPrimaryRowsShowButCaseAndSwipeRowsDoNot) {
    TunePips::Device device;
    // Support is withdrawn from both groups of rows, so what appears below is due to the debug
    // switch and not to the device. The switch brings back the primary rows only.
    device.supportsCaseTones = device.supportsCaseTonesVolume = device.supportsVolumeSwipe = false;
    device.supportsTapSpeed = device.supportsHoldDuration = device.supportsNoiseCancellation = false;
    tunePips().pair(kLeftPair, "Left pair", device);
    BVSetShowAllPrefPaneUIForDebugging(true);
    showPage();
    settle();
    for (const char* key : {"AX_HEADPHONE_PRESS_SPEED", "AX_HEADPHONE_HOLD_DURATION", "AX_HEADPHONE_NOISE_CANCEL",
                            "AX_HEADPHONE_LOUD_NOISE_REDUCTION", "AX_HEADPHONE_TONE_VOLUME"})
        EXPECT_TRUE(page().row(key).isShown()) << key;
    for (const char* key : {"AX_HEADPHONE_CASE_TONES", "AX_HEADPHONE_CASE_TONES_VOLUME", "AX_HEADPHONE_VOLUME_SWIPE"})
        EXPECT_FALSE(page().row(key).exists()) << key;
    // An unclassified device still needs words for its descriptions, and it gets those of the
    // earbud line.
    EXPECT_EQ(HeadphoneSettingsView::typeForLocString(BVPCustomizableHeadphoneType::unclassified), "tunepips");
}

// Each product line reads its own words: the texts of the second brand name
// ear cups, the headphone button and its touch control, and never an
// earbud's stem; those of the earbud line the stem and one earbud. The swipe
// interval says what it sets, not what the swipe switch says.
TEST_F(AudioHeadphonesTest, EachProductLineShowsTheDescriptionsOfItsOwnKind) {
    // Each line pairs texts that must appear with fragments that must not, so a description
    // borrowed from the other product line fails even when the right ones are present as well.
    const struct {
        TunePips::Family family;
        const char* word;
        std::vector<const char*> shown;
        std::vector<const char*> absent;
    } lines[] = {
        {TunePips::Family::kevra, "kevra",
         {"Adjust how quickly you must press the button of your headphones two or three times.",
          "Adjust how long you must press and hold the button of your headphones.",
          "Noise cancellation with one ear cup", "Allow noise cancellation when only one ear cup is on."},
         {"earbud", "stem"}},
        {TunePips::Family::tunePip, "tunepips",
         {"Adjust how quickly you must press the stem of your earbuds two or three times.",
          "Adjust how long you must press and hold the stem of your earbuds.",
          "Noise cancellation with one earbud", "Allow noise cancellation when you wear only one earbud."},
         {"headphones wait", "touch control"}},
    };
    showPage();
    for (const auto& line : lines) {
        SCOPED_TRACE(line.word);
        TunePips::Device device;
        device.family = line.family;
        tunePips().pair(kLeftPair, "Left pair", device);
        settle();
        ASSERT_TRUE(page().row("AX_HEADPHONE_PRESS_SPEED").isShown());
        ASSERT_TRUE(page().row("AX_HEADPHONE_VOLUME_SWIPE").isShown());
        for (const char* text : line.shown) EXPECT_TRUE(page().rowWithText(QString::fromUtf8(text)).exists()) << text;
        QStringList texts;
        // Collects the text of a row and of everything below it. It is a std::function because the
        // lambda calls itself, and it appends to texts, so the list has to be cleared before
        // another subtree is measured.
        std::function<void(const Vistra::Row&)> collect = [&](const Vistra::Row& row) {
            texts << row.text();
            for (const Vistra::Row& child : row.children()) collect(child);
        };
        collect(page().row("AX_HEADPHONES." + kLeftPair));
        for (const char* word : line.absent)
            EXPECT_TRUE(texts.filter(QString::fromUtf8(word), Qt::CaseInsensitive).isEmpty()) << word;
        // Volume swipe and its interval share one description, whatever the kind.
        for (const char* key : {"AX_HEADPHONE_VOLUME_SWIPE", "AX_HEADPHONE_VOLUME_SWIPE_DURATION"}) {
            texts.clear();
            collect(page().row(QString::fromLatin1(key)));
            // The filter matches the description as part of a text, and exactly one match is
            // wanted: none means the row lost its description, two that it is shown twice.
            EXPECT_EQ(texts.filter(kSwipeDescription).size(), 1) << key << texts.join(" | ").toStdString();
        }
        const auto entry = entryAt(kLeftPair);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(HeadphoneSettingsView::typeForLocString(entry->type), QString::fromLatin1(line.word));
        // The list is emptied before the next product line uses the same address, so its rows are
        // not left over from this one.
        tunePips().setPairedTunePips({});
        settle();
    }
}

// A refresh that drops the device whose sheet is open: the sheet goes on
// showing it and sending its changes until it is closed, and closing it
// lets go of the entry without touching it again (a destroyed entry's
// memory is scribbled here, so a late touch would crash).
class AudioHeadphoneSheetTest : public AudioHeadphonesTest {
protected:
    // Declared here: given back after the page and its model went (the
    // registered page and its owners go in TearDown).
    ScribbledMemory memory;
    // Entries hold the address of this recorder, so it has to outlive their last write. Being
    // declared after memory, it is destroyed before it.
    RecordingHeadphoneDelegate delegate;
};

TEST_F(AudioHeadphoneSheetTest, ASheetWhoseDeviceLeftTheListKeepsItUntilItCloses) {
    // These entries go straight into the model without a paired device behind them, so the test
    // decides who owns them and where their changes are sent.
    BVPHeadphoneEntries entries;
    for (const char* name : {"First", "Second", "Third"}) {
        auto entry = memory.makeShared<BVPCustomizableHeadphoneListEntry>();
        entry->updateProgrammatically([&] {
            entry->name = QString::fromLatin1(name);
            // The address is derived from the entries added so far: the first gets 0 + 1 and ends
            // in 01, the third ends in 03.
            entry->deviceAddress = "AA:BB:CC:DD:EE:0" + QString::number(entries.size() + 1);
        });
        // Set after the name and address are filled in, so the recorder sees only what the sheet
        // changes later.
        entry->setDelegate(&delegate);
        entries.push_back(entry);
    }
    const QString leaving = entries.back()->deviceAddress;
    // Watches the third entry without owning it. Together with clearing the vector below, this
    // leaves the model and the sheet to keep it alive, so a leaked reference shows up as a pointer
    // that never expires.
    std::weak_ptr<BVPCustomizableHeadphoneListEntry> watched = entries.back();
    model().headphoneListAddEntries(entries);
    entries.clear();
    showPage();
    settle();
    ASSERT_TRUE(page().row("AX_HEADPHONES." + leaving).press());
    settle();
    Inspector sheet = page().sheet();
    ASSERT_TRUE(sheet.isOpen());

    model().headphoneListRemoveEntriesWithAddresses({leaving});
    settle();
    EXPECT_FALSE(page().row("AX_HEADPHONES." + leaving).exists());
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_TRUE(sheet.rowWithText("Third").exists());
    ASSERT_TRUE(sheet.row("AX_HEADPHONE_PRESS_SPEED").set(QVariant::fromValue(kBVPTunePipTapSpeedSlow)));
    ASSERT_EQ(delegate.tapSpeeds.size(), 1u);
    // The entry has left the list, yet its change still goes out under its own address.
    EXPECT_EQ(delegate.tapSpeeds.front(), std::make_pair(leaving, kBVPTunePipTapSpeedSlow));

    EXPECT_TRUE(sheet.pressDefault());
    settle();
    EXPECT_FALSE(page().sheet().isOpen());
    // The list let go when the entry was removed, and closing the sheet must release the last
    // reference.
    EXPECT_TRUE(watched.expired());

    // A list down to one pair shows it in place: the open sheet ends with
    // the list, and does not come back when a second pair does.
    const auto second = model().getHeadphoneList().back();
    ASSERT_TRUE(page().row("AX_HEADPHONES." + second->deviceAddress.get()).press());
    settle();
    ASSERT_TRUE(page().sheet().isOpen());
    model().headphoneListRemoveEntriesWithAddresses({second->deviceAddress});
    settle();
    EXPECT_FALSE(page().sheet().isOpen());
    EXPECT_EQ(model().headphoneSheetHeadphones.get(), nullptr);
    // The test still holds this entry, so the very object the sheet had shown returns to the list.
    // That is the case in which a remembered entry could open the sheet again.
    model().headphoneListAddEntries({second});
    settle();
    EXPECT_TRUE(page().row("headphones").isShown());
    EXPECT_FALSE(page().sheet().isOpen());
}
