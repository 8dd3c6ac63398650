/*
 * Runs the audio page's controller against simulated preferences, authorisation, a privileged
 * writer and headphone services. Values set on the model stand for the user's actions, and the
 * tests check what gets stored, asked for or shown in return. Writes and notifications from
 * elsewhere test the other direction. Answers can come at once, late, on another thread or not at
 * all, so a test sets the delivery mode first, triggers the change, then lets time or queued calls
 * run before it looks. Machine-wide values live in a separate file that the page reads but does
 * not write itself.
 */
#include "AudioFixture.h"
#include "Support/ClassicAlerts.h"

#include "Platform/HearingNotifications.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PropertyList.h"
#include "Platform/Support/BVAudio.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/RecordingPaneSwitcher.h"
#include "Vistra/Accessibility.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

class AudioControllerTest : public AudioTest {
protected:
    // The machine-wide file, as the writer leaves it.
    void storeMachineWide(const QVariantMap& values) {
        // This is the file machineWide() reads through the any-user, current-host scope, so the
        // two helpers must go on meaning the same place. Its folder is created first because
        // opening a QFile for writing does not create missing folders.
        const QString path = services().paths().systemRoot + "/etc/brivel/Preferences/com.orvelle.brivel.plist";
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // Truncating means that each call replaces the whole file, so keys from an earlier call
        // are gone. A failed ASSERT leaves only this helper and the calling test goes on. The data
        // is flushed when f is destroyed at the end of the helper.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(*PropertyList::write(values));
    }
    QVariant machineWide(const char* key) {
        return services().preferences().value("com.orvelle.brivel", key, PreferenceScope::AnyUserCurrentHost);
    }
    int soundPosts = 0;
    // Counts posts from any sender, the page included. The handler captures the fixture, so the
    // subscription must not outlive it; the caller holds it for as long as it wants to count.
    Subscription countSoundPosts() {
        return services().distributedCenter().observe(BVDomainSoundSettingsDidChangeNotification,
                                                      [this](const Notification&) { ++soundPosts; });
    }
};

} // namespace

TEST_F(AudioControllerTest, ReadsThePageSettingsAndFollowsAnotherProcessesWrites) {
    // These values are in place before the model is first looked at, so the checks below see what
    // was read and not a later change. Head tracking mode 3 is what the page itself writes for on,
    // and 0 for off.
    BVFlashScreenSetEnabled(true);
    BVSettingsSetSpatialAudioHeadTrackingMode(3);
    storeMachineWide({{"SystemSoundEnabledGlobal", true}});
    EXPECT_TRUE(model().flashScreenToggle);
    EXPECT_FALSE(model().playStereoAsMono);
    EXPECT_TRUE(model().playSystemSounds);
    EXPECT_TRUE(model().spatialAudioFollowsHeadMovements);
    EXPECT_TRUE(model().playSystemSoundsHidden);  // not offered
    EXPECT_TRUE(model().playStereoAsMonoHidden);  // not supported here

    // Both values are the opposite of what the page shows at this point, so neither check below
    // can pass on an old value. The notification posted along with the write is what makes the
    // page read again.
    writeAsAnotherProcess(services(), {{BVPlayStereoAsMonoKey, true}, {BVFlashScreenEnabledKey, false}},
                          BVDomainSoundSettingsDidChangeNotification);
    EXPECT_TRUE(model().playStereoAsMono);
    EXPECT_FALSE(model().flashScreenToggle);
}

TEST_F(AudioControllerTest, FlashAndMonoWritePausingTheirObserverSpatialAudioDoesNot) {
    controller();
    const Subscription counting = countSoundPosts();
    int reads = 0;
    // Counts the model's announcements, which serve as the sign that the page has read its
    // settings again.
    QObject::connect(&model(), &ObservableObject::objectWillChange, [&] { ++reads; });

    model().flashScreenToggle = true;
    model().playStereoAsMono = true;
    EXPECT_TRUE(BVFlashScreenIsEnabled());
    EXPECT_TRUE(BVPlayStereoAsMonoIsEnabled());
    // The observer is paused only for the length of each write. If it stayed paused, later changes
    // by other processes would no longer reach the page.
    EXPECT_TRUE(controller().isListeningForChanges());
    const int readsAfterPausedWrites = reads;

    model().spatialAudioFollowsHeadMovements = true;
    EXPECT_EQ(BVSettingsSpatialAudioHeadTrackingMode(), 3);
    // One announcement comes from the assignment itself. Anything beyond that one comes from the
    // page reading again, hence the added 1.
    EXPECT_GT(reads, readsAfterPausedWrites + 1);  // its own post made the page read again
    model().spatialAudioFollowsHeadMovements = false;
    EXPECT_EQ(BVSettingsSpatialAudioHeadTrackingMode(), 0);
    // One post each for flash and mono, and two for spatial audio on and off. Pausing the page's
    // own observer does not hold back the post, so other listeners still hear of the change.
    EXPECT_EQ(soundPosts, 4);
}

TEST_F(AudioControllerTest, ForcedFlashAndMonoAreLockedAndARefusedWriteShowsTheForcedValue) {
    forceAccessibilityValues(services(), {{BVFlashScreenEnabledKey, true}, {BVPlayStereoAsMonoKey, false}});
    // Mono is hidden where the capability is missing, so it is switched on here for the row to be
    // there to check.
    services().featureFlags().simulateCapability("PlayStereoAsMono", true);
    showPage();
    settle();
    for (const char* key : {"AX_FLASH_SCREEN", "AX_MONO_AUDIO"})
        EXPECT_TRUE(Vistra::isLockedControl(page().row(key).control())) << key;
    // The forced value is true, so the write of false does not hold and the model is back at true
    // directly after the assignment, without a settle().
    model().flashScreenToggle = false;
    EXPECT_TRUE(model().flashScreenToggle);
    EXPECT_TRUE(model().playSystemSoundsAllowed);
}

TEST_F(AudioControllerTest, HiddenFlagsFollowOfferSupportAndDevicesButTheDebugSwitchLeavesThem) {
    offerSystemSounds();
    services().featureFlags().simulateCapability("PlayStereoAsMono", true);
    EXPECT_FALSE(model().playSystemSoundsHidden);
    EXPECT_FALSE(model().playStereoAsMonoHidden);
    EXPECT_TRUE(model().spatialAudioFollowsHeadMovementsHidden);

    // With the debug switch on, a read leaves the hidden flags alone. Removing the offer in the
    // next step would otherwise hide the system sounds row, so the flag staying false shows that
    // the read skipped it.
    BVSetShowAllPrefPaneUIForDebugging(true);
    services().preferences().remove("com.orvelle.brivel", "ShouldShowSystemSoundCheckbox");
    controller().readPreferences(nullptr);
    EXPECT_FALSE(model().playSystemSoundsHidden);  // kept as it was

    // A device connecting still updates the spatial-audio row.
    bluetooth().addPairedDevice({"AA:BB:CC:DD:EE:01", "Pips", true, true});
    EXPECT_FALSE(model().spatialAudioFollowsHeadMovementsHidden);
}

TEST_F(AudioControllerTest, SoundButtonAsksForTheSoundPane) {
    // The recorder is not handed to the controller, so it has to exist before the button is
    // pressed in order to catch the request.
    RecordingPaneSwitcher switcher;
    controller().pressOpenSoundPreferences(nullptr);
    EXPECT_EQ(switcher.panes, QStringList{"Sound"});
}

// System sounds: every answer of the authoriser and the writer.
TEST_F(AudioControllerTest, SystemSoundsRunThroughAuthorisationAndThePrivilegedWriter) {
    // One row is one complete attempt to turn system sounds on. Where authenticated is true the
    // answer must not matter, which is why that row carries Refused and still expects the value to
    // be written. expectWait means that the switch is still disabled once everything due at once
    // has run, because the written value has not shown up yet.
    struct Case {
        const char* name;
        bool authenticated;
        Authorizer::Result answer;
        int writerDelayMs;  // negative: the write never shows
        bool expectWritten;
        bool expectWait;
        const char* told = nullptr;  // the start of the alert's explanation, when one says why
    };
    // Only a refusal and a missing agent bring up an alert. Cancelling is logged like those two
    // but shows none, and a write that does not show up just puts the switch back to off after the
    // wait.
    const Case cases[] = {
        {"granted, stored", false, Authorizer::Result::Granted, 0, true, false},
        {"authenticated, stored", true, Authorizer::Result::Refused, 0, true, false},
        {"granted, late", false, Authorizer::Result::Granted, 500, true, true},
        {"granted, never", false, Authorizer::Result::Granted, -1, false, true},
        {"refused", false, Authorizer::Result::Refused, 0, false, false, "The administrator authorization was refused."},
        {"cancelled", false, Authorizer::Result::Cancelled, 0, false, false},
        {"no agent", false, Authorizer::Result::NoAgent, 0, false, false,
         "An administrator authorization cannot be asked for in this session"},
    };
    offerSystemSounds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the file back to off and reads it, as a row that succeeded leaves true behind and
        // the next assignment of true would then be no change.
        storeMachineWide({{"SystemSoundEnabledGlobal", false}});
        controller().readPreferences(nullptr);
        authorizer().authenticated = c.authenticated;
        authorizer().answer = c.answer;
        // The list of requested rights grows across rows, so it is emptied to hold just this row's
        // request.
        authorizer().requestedRights.clear();
        writer().delayMs = c.writerDelayMs;
        LogCapture log;

        model().playSystemSounds = true;
        EXPECT_FALSE(model().playSystemSoundsAllowed);
        // If this second change were taken up, the rows that expect a stored value would end with
        // the switch off.
        model().playSystemSounds = false;  // a second change while the first runs is dropped
        scheduler().runUntilIdle();
        EXPECT_EQ(authorizer().requestedRights, c.authenticated ? QStringList() : QStringList{"com.orvelle.brivel"});
        EXPECT_EQ(model().playSystemSoundsAllowed.get(), !c.expectWait);
        // Lets the longest wait for the written value pass. By its end the late write, due after
        // 500 ms, has been seen and the missing one has been given up, and in both cases the
        // switch is usable again.
        scheduler().advance(BVPAudioViewController::kSystemSoundsSettleWaitMs);
        EXPECT_TRUE(model().playSystemSoundsAllowed);
        EXPECT_FALSE(controller().isAuthorizing());
        EXPECT_EQ(model().playSystemSounds.get(), c.expectWritten);
        if (c.answer != Authorizer::Result::Granted && !c.authenticated) {
            EXPECT_TRUE(log.containsPrefix("Error authorizing: "));
        }
        QMessageBox* alert = controller().systemSoundsRefusalAlert();
        EXPECT_EQ(shownAlertText(alert), c.told ? "“Play system sounds” could not be turned on." : QString());
        if (c.told && alert) {
            EXPECT_TRUE(alert->informativeText().startsWith(c.told)) << alert->informativeText().toStdString();
        }
        clickAlertButton(alert, "OK");
        scheduler().advance(1000);
        if (c.writerDelayMs >= 0 && c.expectWritten) {
            // One switch stands for a group of keys, and the writer has to set them all, not just
            // the one stored at the start of the row.
            for (const QString& key : BVPAudioViewController::_allSystemSoundKeys())
                EXPECT_EQ(machineWide(key.toLatin1().constData()), QVariant(true)) << key.toStdString();
        }
    }
}

TEST_F(AudioControllerTest, SystemSoundsWithoutAnAuthorisationServiceSayWhyAndAskNothing) {
    offerSystemSounds();
    controller().readPreferences(nullptr);
    // Without the service no right is asked for. The switch goes back to off and is usable at
    // once, and the alert has the same heading as for a refusal, with a different explanation.
    authorizer().available = false;
    model().playSystemSounds = true;
    scheduler().runUntilIdle();
    EXPECT_TRUE(authorizer().requestedRights.isEmpty());
    EXPECT_FALSE(model().playSystemSounds.get());
    EXPECT_TRUE(model().playSystemSoundsAllowed.get());
    QMessageBox* alert = controller().systemSoundsRefusalAlert();
    EXPECT_EQ(shownAlertText(alert), "“Play system sounds” could not be turned on.");
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->informativeText().contains("no authorization service"));
    clickAlertButton(alert, "OK");
}

TEST_F(AudioControllerTest, AMalformedOrMistypedSystemSoundValueReadsOffAndTheStoreNeverWritesTheMachineFile) {
    // A string is not converted, whatever it says: "yes" reads as off and leaves a line in the
    // log.
    storeMachineWide({{"SystemSoundEnabledGlobal", "yes"}});
    LogCapture log;
    EXPECT_FALSE(controller()._systemSoundsStateFromPrefs());
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: SystemSoundEnabledGlobal is not a number"));

    const QString path = services().paths().systemRoot + "/etc/brivel/Preferences/com.orvelle.brivel.plist";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The closing tags are missing, so the whole file counts as unreadable. It reads as off
    // although the true value stands in the text.
    f.write("<plist><dict><key>SystemSoundEnabledGlobal</key><true/>");
    // f stays in scope to the end of the test, so it is closed here to get the buffered text onto
    // disk before the controller reads it.
    f.close();
    EXPECT_FALSE(controller()._systemSoundsStateFromPrefs());
    EXPECT_TRUE(QFile::exists(path));  // not ours: never moved aside
    EXPECT_FALSE(services().preferences().setValue("com.orvelle.brivel", "SystemSoundEnabledGlobal", true,
                                                   PreferenceScope::AnyUserCurrentHost));
}

TEST_F(AudioControllerTest, AccommodationStatusFollowsTheRouteAnsweredOnAnyThread) {
    services().featureFlags().setSystemFeatureEnabled("Accessibility", "WXJPlus", true);
    const QString address = "AA:BB:CC:DD:EE:01";
    accessories().setQTAEverywhereSupported(address, true);
    personalAudio().setHearingAssist(address, true, true);
    controller();
    EXPECT_FALSE(model().currentDeviceSupportsHeadphoneAccommodations);
    EXPECT_TRUE(model().regionSupportedForHearingAssist);

    struct Case {
        ScriptedDelivery::Mode mode;
        std::uint64_t wxj;
        bool splitter;
        bool supported, transparency, two, four;
    };
    // Each row uses another delivery mode. The number given to the route decides the version
    // flags: 3 supports version two only, 4 both, and 0 neither. The last row also turns the
    // splitter on, and there accommodations and transparency are off while the address is still
    // shown.
    const Case cases[] = {
        {ScriptedDelivery::Mode::OtherThread, 3, false, true, true, true, false},
        {ScriptedDelivery::Mode::Late, 4, false, true, true, true, true},
        {ScriptedDelivery::Mode::CallingThread, 0, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        accessories().delivery.mode = c.mode;
        accessories().delivery.delayMs = 50;
        // The splitter and the delivery mode are set before the route changes, because the route
        // change is what sets off the questions they affect.
        accessories().setWirelessSplitterEnabled(c.splitter);
        routeTo(address, c.wxj);
        // Covers the 50 ms delay of the late row; settle() then takes in answers given on another
        // thread.
        scheduler().advance(200);
        settle();
        EXPECT_EQ(model().currentDeviceSupportsHeadphoneAccommodations.get(), c.supported);
        EXPECT_EQ(model().address.get(), address);
        EXPECT_EQ(model().currentDeviceSupportsTransparencyMode.get(), c.transparency);
        EXPECT_EQ(model().currentDeviceSupportsVersionTwo.get(), c.two);
        EXPECT_EQ(model().currentDeviceSupportsVersionFour.get(), c.four);
        // Both belong to the headphones' address, which is the same in each row, so they stay on
        // even where the route supports no accommodations.
        EXPECT_TRUE(model().supportsQTAonBuds);
        EXPECT_TRUE(model().isHearingAssistEnabled);
    }

    // A manager that never answers leaves the fields as they were, until it does.
    accessories().delivery.mode = ScriptedDelivery::Mode::Never;
    accessories().setWirelessSplitterEnabled(false);
    // The route is now empty, but the manager holds its answer back, so the two fields keep the
    // values of the old route. answerHeld() releases the answer and both turn off.
    routeTo(QString());
    EXPECT_TRUE(model().supportsQTAonBuds);
    accessories().delivery.answerHeld();
    settle();
    EXPECT_FALSE(model().supportsQTAonBuds);
    EXPECT_FALSE(model().isHearingAssistEnabled);

    // An internal build's mock region switch.
    internalBuild();
    // The switch is set for an internal build. The delivery mode has to leave Never as well, and
    // the posted route notification then makes the controller look again.
    personalAudio().setTestSwitch(SimulatedPersonalAudioSettings::kMockNonQuorlRegion, true);
    accessories().delivery.mode = ScriptedDelivery::Mode::CallingThread;
    services().systemCenter().post(kHearingRoutesDidChangeNotification);
    settle();
    EXPECT_FALSE(model().regionSupportedForHearingAssist);
}

TEST_F(AudioControllerTest, TransparencyModeAndResetWorkOnTheCurrentRoute) {
    const QString address = "AA:BB:CC:DD:EE:01";
    routeTo(address, 2);
    controller();
    settle();
    personalAudio().setTransparencyValue(SimulatedPersonalAudioSettings::kTransparencyAmplification, 0.75, address);
    personalAudio().setTransparencyValue(SimulatedPersonalAudioSettings::kTransparencyNoiseSupressor, 0.5, address);

    accessories().delivery.mode = ScriptedDelivery::Mode::OtherThread;
    controller().setDeviceToTransprencyMode();
    // Asking for the mode a second time is not dropped as a repeat: the accessory gets the value 8
    // twice.
    controller().setDeviceToTransprencyMode();
    settle();
    EXPECT_EQ(accessories().listeningModesSet(), (std::vector<std::uint64_t>{8, 8}));
    EXPECT_TRUE(personalAudio().transparencyCustomized(address));
    EXPECT_TRUE(model().transparencyEnabled());

    controller().resetTransprencySettings();
    settle();
    EXPECT_FALSE(personalAudio().transparencyCustomized(address));
    // The reset puts the amplification back to 0 but leaves the noise suppressor at the 0.5 set
    // above.
    EXPECT_EQ(model().amplification(), 0.0f);
    EXPECT_EQ(model().noiseSupressor(), 0.5f);
}

TEST_F(AudioControllerTest, TransparencyChangesElsewhereAreAnnouncedNeverWrittenBack) {
    const QString address = "AA:BB:CC:DD:EE:01";
    routeTo(address, 2);
    controller();
    personalAudio().updateDelivery.mode = ScriptedDelivery::Mode::OtherThread;
    int announced = 0;
    QObject::connect(&model(), &ObservableObject::objectWillChange, [&] { ++announced; });

    // Has more digits than a float can hold. If the page wrote back the float it shows, the stored
    // double would change and the exact comparison below would fail.
    const double precise = 0.123456789012345;
    personalAudio().setTransparencyValue(SimulatedPersonalAudioSettings::kTransparencyBalance, precise, address);
    // The notice arrived on another thread, and the model must not announce from there. The single
    // announcement comes once settle() has run the main thread's queue.
    EXPECT_EQ(announced, 0);  // not off the main thread
    settle();
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(personalAudio().transparencyValue(SimulatedPersonalAudioSettings::kTransparencyBalance, address), precise);

    // The same value again (as the page shows it) is not announced again.
    announced = 0;
    // The added 1e-12 makes a different double but the same float, since floats near 0.12 lie
    // several billionths apart. What the page shows does not change, so nothing is announced.
    personalAudio().setTransparencyValue(SimulatedPersonalAudioSettings::kTransparencyBalance, precise + 1e-12, address);
    settle();
    EXPECT_EQ(announced, 0);
}
