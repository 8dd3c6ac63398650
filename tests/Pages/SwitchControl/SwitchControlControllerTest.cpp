/*
 * Runs the Switch Control page and its controller against simulated services. Values are stored as
 * another process would store them, the page is shown, and the scheduler is run so that queued
 * re-reads and authorisation answers arrive before store, model and rows are compared. A change in
 * a row passes through the model into the store, while a foreign write comes back through a
 * notification and a re-read. Where a refused write could set off endless re-reading, the queue is
 * stepped a limited number of turns.
 */
#include "SwitchControlPageFixture.h"

#include "Framework/BVPSecureFileAuthenticationManager.h"
#include "Pages/SwitchControl/BVPSwitchOptionsView.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedAuthorizer.h"
#include "Platform/Simulated/SimulatedPrivilegedWriter.h"
#include "Platform/Support/BVAssistiveControl.h"
#include "Platform/Support/BVSwitchControlSettings.h"
#include "Platform/Support/BVVirtualKeyboard.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PreferenceWriters.h"
#include "Support/RecordingPaneSwitcher.h"
#include "Support/RefusingStore.h"
#include "Support/SecureTap.h"
#include "Framework/BVPPageEntry.h"
#include "Pages/SwitchControl/BVPSwitchControlViewVistra.h"
#include "Vistra/HostingWidget.h"

#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QVBoxLayout>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

using Vistra::Inspector;

// The switch-control controller behind its page: reading with the clamps,
// writing each row, re-reading on other writers' changes, the enable flows
// and the platform-switching permission.

namespace {

class SwitchControlControllerTest : public SwitchControlPageTest {
protected:
    // The cast is unchecked, here and for the writer below, so both rely on the test services
    // holding the simulated kinds.
    Platform::SimulatedAuthorizer& authorizer() {
        return static_cast<Platform::SimulatedAuthorizer&>(services().authorizer());
    }
    Platform::SimulatedPrivilegedWriter& writer() {
        return static_cast<Platform::SimulatedPrivilegedWriter&>(services().privilegedWriter());
    }
    // Runs the scheduler until the permission manager has finished.
    void finishAuthorisation() { finishSecureTapAuthorisation(controller().authenticationManager()); }
    // The leading colons pick the free function; without them the name would find this member. A
    // failed assertion returns from this helper only, and the test that called it goes on.
    void grantSecureTap() { ASSERT_TRUE(::grantSecureTap()); }
};

} // namespace

TEST_F(SwitchControlControllerTest, TimingsStoredOutsideTheirRangesAreStoredClampedOnReadingAndShownSo) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    using Field = BVField<double> BVPSwitchControlViewModel::*;
    // Each case is used twice: its stored value is corrected by the first read, then its changed
    // value is set through the model. The member pointer lets one loop reach different model
    // fields.
    struct Case {
        const char* key;
        double stored;
        double clamped;  // what reading stores and the row shows
        Field field;
        double changedTo;  // set through the model, as the row would
        double written;
    };
    // 90 is cut to 60 and 0.1 raised to 0.3, while NaN ends at the upper limit, 10. The speed 37.9
    // lies within its range and still becomes 37, because storing it back drops the fraction;
    // where nothing is written back, as in the forced and full-disk tests below, a fraction shows
    // unchanged.
    const Case cases[] = {
        {"switchControlHideUITimeout", 90, 60, &BVPSwitchControlViewModel::hideAfterInactivityDuration, 0, 0.25},
        {"switchControlSweepingCursorSpeed", 37.9, 37, &BVPSwitchControlViewModel::sweepingCursorInterval, 1e300, 100},
        {"switchControlHoldBeforeRepeatDuration", 0.1, 0.3, &BVPSwitchControlViewModel::holdBeforeRepeatDuration, 0.4, 0.4},
        {"switchControlFirstElementDelay", -3, 0, &BVPSwitchControlViewModel::firstItemDelay, 0.1, 0.1},
        {"switchControlMinimumPressDuration", nan, 10, &BVPSwitchControlViewModel::holdBeforePerformDuration, 11, 10},
        {"switchControlCoalescePressesDuration", 11, 10, &BVPSwitchControlViewModel::coalesceInterval, 9.9, 9.9},
    };
    QVariantMap values;
    for (const Case& c : cases) values.insert(c.key, c.stored);
    values.insert("switchControlAutoScanPanelInterval", 0.01);
    values.insert("switchControlAutoScanElementInterval", 12.5);
    // All values are stored in one go before the page is shown, so its first read has to correct
    // every one of them.
    writeAsAnotherProcess(services(), values, BVDomainSwitchSettingsDidChangeNotification);
    Inspector page = showPage();
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ((model().*c.field).get(), c.clamped) << c.key;
        EXPECT_DOUBLE_EQ(stored("com.orvelle.brivel", c.key).toDouble(), c.clamped) << c.key;
    }
    // The panel interval of 0.01 is raised to 0.05, while 12.5 is within the element interval's
    // range and stays as it is.
    EXPECT_DOUBLE_EQ(model().autoScanPanelInterval.get(), 0.05);
    EXPECT_DOUBLE_EQ(BVSwitchControlAutoScanPanelInterval(), 0.05);
    EXPECT_DOUBLE_EQ(model().autoScanElementInterval.get(), 12.5);

    // Another writer's value out of range is stored clamped on the re-read.
    writeAsAnotherProcess(services(), {{"switchControlHideUITimeout", 0.1}}, BVDomainSwitchSettingsDidChangeNotification);
    // The re-read runs on a later turn, so before this the store would still hold 0.1.
    settle();
    EXPECT_DOUBLE_EQ(BVSwitchControlHideUITimeout(), 0.25);
    EXPECT_DOUBLE_EQ(model().hideAfterInactivityDuration.get(), 0.25);

    // Each row's own change stores its value within range, and only its own.
    for (const Case& c : cases) {
        // The model must end up with the corrected value too: 1e300 written to the speed reads
        // back as 100 from the store and from the model.
        model().*c.field = c.changedTo;
        settle();
        EXPECT_DOUBLE_EQ(stored("com.orvelle.brivel", c.key).toDouble(), c.written) << c.key;
        EXPECT_DOUBLE_EQ((model().*c.field).get(), c.written) << c.key;
    }
    // The panel interval still has its value from the first read, untouched by the six changes
    // above.
    EXPECT_DOUBLE_EQ(BVSwitchControlAutoScanPanelInterval(), 0.05);
    controller().setAutoScanElementStepInterval(30);
    settle();
    // 30 is past the upper end of the element interval, so 25 is stored.
    EXPECT_DOUBLE_EQ(BVSwitchControlAutoScanElementInterval(), 25);
}

TEST_F(SwitchControlControllerTest, ReadingWritesNoForcedAndNoUnstoredTiming) {
    // Only this timing has a value, and it is a forced one. The others are not stored, so reading
    // must not write their defaults either.
    forceAccessibilityValues(services(), {{"switchControlCoalescePressesDuration", 11.0}});
    const QStringList timings{"switchControlHideUITimeout",           "switchControlCoalescePressesDuration",
                              "switchControlMinimumPressDuration",    "switchControlFirstElementDelay",
                              "switchControlAutoScanElementInterval", "switchControlAutoScanPanelInterval",
                              "switchControlSweepingCursorSpeed",     "switchControlHoldBeforeRepeatDuration"};
    QStringList written;
    // The observer is static and captures local variables by reference, so it must be taken off
    // before they go out of scope. Any access other than a read counts as a write.
    Platform::PreferenceStore::setAccessObserver([&](const Platform::PreferenceStore::Access& access) {
        if (access.kind != Platform::PreferenceStore::Access::Kind::Read && timings.contains(access.key))
            written << access.key;
    });
    Inspector page = showPage();
    settle();
    Platform::PreferenceStore::setAccessObserver(nullptr);
    // The model shows the nearer end, 10, for the forced 11 without a correction being written.
    EXPECT_DOUBLE_EQ(model().coalesceInterval.get(), 10);
    EXPECT_EQ(written, QStringList{});
}

TEST_F(SwitchControlControllerTest, TheInactivityStepperAtZeroStoresAndShowsTheMinimum) {
    BVSwitchControlSetHideUIEnabled(true);
    Inspector page = showPage();
    // Zero is below the minimum, so the row must afterwards show something other than what it was
    // set to: 0.25, as in the store and the model.
    ASSERT_TRUE(page.row("AX_SWITCH_HIDE_AFTER_DELAY_AMOUNT").set(0.0));
    settle();
    EXPECT_DOUBLE_EQ(BVSwitchControlHideUITimeout(), 0.25);
    EXPECT_DOUBLE_EQ(model().hideAfterInactivityDuration.get(), 0.25);
    EXPECT_DOUBLE_EQ(page.row("AX_SWITCH_HIDE_AFTER_DELAY_AMOUNT").value().toDouble(), 0.25);
}

TEST_F(SwitchControlControllerTest, EachRowWritesItsSettingAndReReadsAnotherWritersChange) {
    // The two values of a case must differ, or the re-read after the foreign write could not be
    // told from the row's own change.
    struct Case {
        const char* row;
        const char* key;
        QVariant shown;   // what the row is set to
        QVariant other;   // what another process stores then
    };
    const Case cases[] = {
        {"AX_SWITCH_HIDE_AFTER_DELAY", "switchControlHideUI", true, false},
        {"AX_SWITCH_HOVER_TEXT_TOOLBAR", "switchControlHoverTextToolbar", true, false},
        {"AX_SWITCH_AUTO_SPACING", "assistiveControlAutomaticSpace", false, true},
        {"AX_SWITCH_AUTO_CAPITALIZATION", "assistiveControlAutomaticShift", false, true},
        {"AX_SWITCH_NAV_FEEDBACK", "switchControlNavigationFeedback", qint64(3), qint64(1)},
        {"AX_SWITCH_SCAN_RESTART", "switchControlElementRestartOption", qint64(2), qint64(1)},
        {"AX_SWITCH_RESUME_AUTO_SCANNING", "switchControlResumeAutoScanAfterSelect", true, false},
        {"AX_SWITCH_MOUSE_CURSOR_EDGE", "switchControlReverseMouseAtScreenEdge", true, false},
        {"AX_SWITCH_CURSOR_SIZE", "switchControlCursorSize", qint64(3), qint64(1)},
        {"AX_SWITCH_MOUSE_MOVE_STYLE", "switchControlMouseMoveStyle", qint64(102), qint64(101)},
        {"AX_SWITCH_SCAN_CYCLE", "switchControlAutoScanCycles", qint64(7), qint64(2)},
    };
    Inspector page = showPage();
    for (const Case& c : cases) {
        ASSERT_TRUE(page.row(c.row).set(c.shown)) << c.row;
        settle();
        EXPECT_EQ(stored("com.orvelle.brivel", c.key), c.shown) << c.row;
        // The typing settings, whose keys start with "assistive", are announced by a notification
        // of their own; the rest use the switch settings' one.
        const char* notification = QByteArray(c.key).startsWith("assistive") ? BVDomainAssistiveControlSettingsDidChangeNotification
                                                                            : BVDomainSwitchSettingsDidChangeNotification;
        writeAsAnotherProcess(services(), {{c.key, c.other}}, notification);
        settle();
        EXPECT_EQ(page.row(c.row).value(), c.other) << c.row;
    }
}

TEST_F(SwitchControlControllerTest, AWriteRefusedForAForcedKeyShowsTheStoredValueAgain) {
    // Forced automatic scanning off without a step switch stays off.
    forceAccessibilityValues(services(), {{"switchControlCursorSize", 2},
                                          {"switchControlAutoScanPanelInterval", 4.0},
                                          {"switchControlAutoScan", false}});
    Inspector page = showPage();
    EXPECT_FALSE(page.row("AX_SWITCH_AUTOSCAN").isOn());
    // The forced row is locked; a change reaching the model all the same
    // shows the forced value again.
    EXPECT_FALSE(page.row("AX_SWITCH_CURSOR_SIZE").set(qint64(3)));
    // Setting the model directly goes round the row's lock, so this tests that the controller
    // itself puts the forced 2 back.
    model().cursorSize = 3;
    settle();
    EXPECT_EQ(page.row("AX_SWITCH_CURSOR_SIZE").value(), qint64(2));
    controller().setAutoScanPanelStepInterval(9.0);
    settle();
    // The 9.0 is within the interval's range, so it is the forced value, not a limit, that brings
    // back 4.0.
    EXPECT_DOUBLE_EQ(model().autoScanPanelInterval.get(), 4.0);
}

TEST_F(SwitchControlControllerTest, ATimingManagementForcesIsShownLockedAtTheNearerEndAndNeverWritten) {
    // 0.1 is below its range and shows as 0.3, 90 is above and shows as 60. 37.5 is within its
    // range and keeps its fraction, since nothing is written back.
    forceAccessibilityValues(services(), {{"switchControlHoldBeforeRepeatDuration", 0.1},
                                          {"switchControlHideUITimeout", 90.0},
                                          {"switchControlSweepingCursorSpeed", 37.5},
                                          {"switchControlHideUI", true}});
    controller();
    // A write the store refuses would bring a re-read, which would write
    // again, on every turn of the main queue.
    const auto turns = [this] {
        // The condition does the work and ends the loop when the queue is empty. The limit of 20
        // turns makes an endless chain of writes and re-reads show up as a growing count and not
        // as a test that hangs.
        for (int turn = 0; turn < 20 && scheduler().runNext(); ++turn) {
        }
    };
    turns();
    const int reads = controller().switchSettingsReads();
    EXPECT_LE(reads, 1);  // the defaults the first read stored, once
    turns();
    // The count must be the same after a second batch of turns, which shows that the re-reading
    // has died down. The checks below compare with it, so a failure stops the test.
    ASSERT_EQ(controller().switchSettingsReads(), reads);
    EXPECT_DOUBLE_EQ(model().holdBeforeRepeatDuration.get(), 0.3);
    EXPECT_DOUBLE_EQ(model().hideAfterInactivityDuration.get(), 60);
    EXPECT_DOUBLE_EQ(model().sweepingCursorInterval.get(), 37.5);

    // A change reaching the controller all the same writes nothing and shows the forced value.
    controller().setMinimumPressBeforeRepeatDuration(2.0);
    // One change comes through the controller's setter and one through the model, as both ways
    // must end at the forced value.
    model().hideAfterInactivityDuration = 10;
    turns();
    // The forced values come back without another counted read, so neither change led to a refused
    // write and its re-read.
    EXPECT_EQ(controller().switchSettingsReads(), reads);
    EXPECT_DOUBLE_EQ(model().holdBeforeRepeatDuration.get(), 0.3);
    EXPECT_DOUBLE_EQ(model().hideAfterInactivityDuration.get(), 60);
    // The store still gives the forced 0.1; the 0.3 exists only in what is shown.
    EXPECT_DOUBLE_EQ(BVSwitchControlHoldBeforeRepeatDuration(), 0.1);

    Inspector page = showPage();
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page, {"AX_SWITCH_HIDE_AFTER_DELAY_AMOUNT"}));
    ASSERT_TRUE(page.row("AX_SWITCH_TIMING").press());
    settle();
    Inspector sheet = page.sheet();
    EXPECT_DOUBLE_EQ(sheet.row("AX_SWITCH_REPEAT_HOLD").value().toDouble(), 0.3);
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet, {"AX_SWITCH_REPEAT_HOLD"}));
    // This row is in the same sheet but its timing is not forced, which shows that the lock
    // applies to single rows.
    EXPECT_FALSE(sheet.row("AX_SWITCH_MIN_DURATION").isDisabled());
    sheet.pressDefault();
    settle();
}

TEST_F(SwitchControlControllerTest, WhereEveryWriteFailsReadingTriesItsRepairsOnceAndTellsNothing) {
    // Automatic scanning off with no step switch, and timings past their
    // ranges: reading stores the fallback and the clamped timings, which
    // the full disk refuses.
    writeAsAnotherProcess(services(),
                          {{"switchControlAutoScan", false},
                           {"switchControlHoldBeforeRepeatDuration", 0.1},
                           {"switchControlSweepingCursorSpeed", 5.25},
                           {"switchControlHideUITimeout", 1e300}},
                          BVDomainSwitchSettingsDidChangeNotification);
    RefusingStore refusing(services().preferences());
    Platform::LogCapture log;
    controller();
    const auto turns = [this] {
        for (int turn = 0; turn < 20 && scheduler().runNext(); ++turn) {
        }
    };
    turns();
    const int reads = controller().switchSettingsReads();
    // Taken after the first batch of turns and compared after the second: a repair tried again on
    // each read would raise both this count and the number of reads.
    const quint64 refused = services().preferences().refusedWriteCount();
    turns();
    ASSERT_EQ(controller().switchSettingsReads(), reads);
    EXPECT_EQ(services().preferences().refusedWriteCount(), refused);
    // Four stored values call for a repair, yet at most one write is refused.
    EXPECT_LE(refused, 1u);  // the first write-back ends the attempt for the file
    EXPECT_LE(log.texts().filter("writ").size(), 2) << log.texts().join(u'\n').toStdString();
    // Repairs made while reading are not the user's doing, so their failure is not reported to the
    // user, only logged at most twice.
    EXPECT_EQ(refusing.told, QStringList{});

    // What is stored shows, the timings at their nearer ends.
    EXPECT_FALSE(model().automaticScanning.get());
    EXPECT_DOUBLE_EQ(model().holdBeforeRepeatDuration.get(), 0.3);
    // 5.25 keeps its fraction because the write that would have dropped it failed.
    EXPECT_DOUBLE_EQ(model().sweepingCursorInterval.get(), 5.25);
    EXPECT_DOUBLE_EQ(model().hideAfterInactivityDuration.get(), 60);

    // The user's own change is told.
    model().cursorSize = 3;
    turns();
    // The same kind of refusal is now reported, once and under the key of the setting that was
    // changed.
    EXPECT_EQ(refusing.told, QStringList{"switchControlCursorSize"});
}

TEST_F(SwitchControlControllerTest, TheSwitchDomainsPostsAreReReadOnceOnALaterTurn) {
    showPage();
    // Taken after the page is shown, so only reads caused by the lines below are counted.
    const int before = controller().switchSettingsReads();
    // Posts during this controller's own writes and bursts from elsewhere
    // bring one re-read after the posting code has finished.
    controller().setAutoScanPanelStepInterval(3.0);
    controller().setAutoScanElementStepInterval(4.0);
    services().distributedCenter().post(QString::fromLatin1(BVDomainSwitchSettingsDidChangeNotification));
    // Two setters and a post have run by now, yet the count has not moved: a post only queues the
    // re-read, and the three together bring a single one.
    EXPECT_EQ(controller().switchSettingsReads(), before);
    settle();
    EXPECT_EQ(controller().switchSettingsReads(), before + 1);
    EXPECT_DOUBLE_EQ(model().autoScanPanelInterval.get(), 3.0);
    EXPECT_DOUBLE_EQ(model().autoScanElementInterval.get(), 4.0);
    EXPECT_DOUBLE_EQ(BVSwitchControlAutoScanElementInterval(), 4.0);
}

TEST_F(SwitchControlControllerTest, TurningOnAsksForTheSecureTapFirstThenOverTheKeyboardHandsOverAfterTwoSeconds) {
    BVVirtualKeyboardSetEnabledSetting(true);
    writer().delayMs = 1000;  // the flag file shows a second after the write
    // The order under test is authorisation, then the question about the keyboard, then a delay,
    // then the setting. Each stage is checked before the next is let through.
    Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_SWITCH_CONTROL_ENABLE").set(true));
    settle();
    EXPECT_EQ(authorizer().requestedRights, QStringList{"system.preferences.accessibility"});
    EXPECT_TRUE(alertText().isEmpty());  // not before the permission is there
    finishAuthorisation();
    EXPECT_TRUE(controller().authenticationManager().secureTapEnabled());
    EXPECT_EQ(alertText(), "The on-screen keyboard is on. Turn it off and turn on Switch Control?");
    ASSERT_TRUE(pressAlertButton("OK"));
    EXPECT_FALSE(BVVirtualKeyboardIsEnabled());  // at once
    // The keyboard goes off as soon as the question is answered, but Switch Control waits, so for
    // two seconds neither is on.
    EXPECT_FALSE(BVSwitchControlIsEnabled());
    // 1999 ms and then 1 ms pin the delay to exactly two seconds: nothing may be stored one
    // millisecond early.
    scheduler().advance(1999);
    settle();
    EXPECT_FALSE(BVSwitchControlIsEnabled());
    scheduler().advance(1);
    settle();
    EXPECT_TRUE(BVSwitchControlIsEnabled());
    EXPECT_TRUE(BVSwitchControlLastSetEnabledFlag());
    EXPECT_TRUE(page.row("AX_SWITCH_CONTROL_ENABLE").isOn());
}

TEST_F(SwitchControlControllerTest, CancellingEitherConfirmationPutsTheToggleBackAndWritesNothing) {
    // With the permission granted beforehand, turning on goes straight to the question about the
    // keyboard.
    grantSecureTap();
    BVVirtualKeyboardSetEnabledSetting(true);
    Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_SWITCH_CONTROL_ENABLE").set(true));
    settle();
    ASSERT_TRUE(pressAlertButton("Cancel"));
    EXPECT_FALSE(page.row("AX_SWITCH_CONTROL_ENABLE").isOn());
    EXPECT_TRUE(BVVirtualKeyboardIsEnabled());
    // An invalid value means that the key was never stored, which is stricter than finding it
    // false.
    EXPECT_FALSE(stored("com.orvelle.brivel", "switchControlEnabled").isValid());

    BVVirtualKeyboardSetEnabledSetting(false);
    // Turned on through the setting and not the row, so the toggle gets its state from a re-read
    // and no question is asked.
    BVSwitchControlSetEnabledSetting(true);
    settle();
    ASSERT_TRUE(page.row("AX_SWITCH_CONTROL_ENABLE").set(false));
    settle();
    EXPECT_EQ(alertText(), "Are you sure you want to turn off Switch Control?");
    ASSERT_TRUE(pressAlertButton("Cancel"));
    EXPECT_TRUE(page.row("AX_SWITCH_CONTROL_ENABLE").isOn());
    EXPECT_TRUE(BVSwitchControlIsEnabled());
    // Works only because cancelling has put the toggle back to on, so that there is a change to
    // make again.
    ASSERT_TRUE(page.row("AX_SWITCH_CONTROL_ENABLE").set(false));
    settle();
    ASSERT_TRUE(pressAlertButton("Turn Off"));
    EXPECT_FALSE(BVSwitchControlIsEnabled());
    EXPECT_FALSE(page.row("AX_SWITCH_CONTROL_ENABLE").isOn());
}

TEST_F(SwitchControlControllerTest, ARefusedSecureTapLeavesSwitchControlOff) {
    authorizer().answer = Platform::Authorizer::Result::Refused;
    Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_SWITCH_CONTROL_ENABLE").set(true));
    settle();
    finishAuthorisation();
    EXPECT_FALSE(BVSwitchControlIsEnabled());
    EXPECT_FALSE(page.row("AX_SWITCH_CONTROL_ENABLE").isOn());
    // After the refusal the toggle must be free again, or the user could not make another attempt.
    EXPECT_FALSE(page.row("AX_SWITCH_CONTROL_ENABLE").isDisabled());
}

TEST_F(SwitchControlControllerTest, TurningOnWhereTheAuthorisationIsRefusedOrCannotBeAskedTellsWhy) {
    using Result = Platform::Authorizer::Result;
    // Each way the authorisation can fail has its own explanation. A cancel has none, since the
    // user ended it and needs no reason.
    const struct {
        Result why;
        const char* told;  // the start of the alert's explanation; none for a cancel
    } cases[] = {
        {Result::NoService, "An administrator authorization cannot be asked for on this computer"},
        {Result::NoAgent, "An administrator authorization cannot be asked for in this session"},
        {Result::Refused, "The administrator authorization was refused."},
        {Result::Cancelled, nullptr},
    };
    Inspector page = showPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.why));
        // Only the missing service makes the authorizer unavailable; the other cases are answers
        // from one that is there.
        authorizer().available = c.why != Result::NoService;
        authorizer().answer = c.why;
        ASSERT_TRUE(page.row("AX_SWITCH_CONTROL_ENABLE").set(true));
        settle();
        finishAuthorisation();
        EXPECT_FALSE(BVSwitchControlIsEnabled());
        EXPECT_FALSE(page.row("AX_SWITCH_CONTROL_ENABLE").isOn());
        // May be null, as after a cancel, so it is checked before its text is read.
        QMessageBox* alert = controller().shownAlert();
        if (!c.told) {
            EXPECT_TRUE(alertText().isEmpty());
            continue;
        }
        EXPECT_EQ(alertText(), "“Switch Control” could not be turned on.");
        ASSERT_TRUE(alert);
        EXPECT_TRUE(alert->informativeText().startsWith(c.told)) << alert->informativeText().toStdString();
        // Closing the alert matters for the next round: after the refused case, the cancelled one
        // expects that no alert is showing.
        ASSERT_TRUE(pressAlertButton("OK"));
    }
}

TEST_F(SwitchControlControllerTest, PlatformSwitchingGoesThroughThePrivilegedWriterAndLocksBothTogglesMeanwhile) {
    writer().delayMs = 1000;  // the flag file shows a second after the write
    Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_SWITCH_CONTROL_PLATFORM_SWITCHING").set(true));
    settle();
    // Checked between the request and its end, the only time in which both toggles must be locked.
    EXPECT_TRUE(controller().authenticationManager().isAuthorizing());
    EXPECT_TRUE(page.row("AX_SWITCH_CONTROL_PLATFORM_SWITCHING").isDisabled());
    EXPECT_TRUE(page.row("AX_SWITCH_CONTROL_ENABLE").isDisabled());
    finishAuthorisation();
    EXPECT_FALSE(writer().calls.empty());
    // The flag file holds the actual state of this permission, and the toggle has to agree with it
    // after each outcome.
    EXPECT_TRUE(QFileInfo::exists(BVPSecureFileAuthenticationManager::_fileForPermissionType(1)));
    EXPECT_TRUE(page.row("AX_SWITCH_CONTROL_PLATFORM_SWITCHING").isOn());
    EXPECT_FALSE(page.row("AX_SWITCH_CONTROL_PLATFORM_SWITCHING").isDisabled());
    EXPECT_FALSE(page.row("AX_SWITCH_CONTROL_ENABLE").isDisabled());

    // A refused change shows the state the file really has, and says why.
    authorizer().answer = Platform::Authorizer::Result::Refused;
    ASSERT_TRUE(page.row("AX_SWITCH_CONTROL_PLATFORM_SWITCHING").set(false));
    finishAuthorisation();
    // The toggle was set to off but the file is still there, so it returns to on.
    EXPECT_TRUE(page.row("AX_SWITCH_CONTROL_PLATFORM_SWITCHING").isOn());
    EXPECT_TRUE(QFileInfo::exists(BVPSecureFileAuthenticationManager::_fileForPermissionType(1)));
    EXPECT_EQ(alertText(), "“Allow platform switching to control your computer” could not be turned off.");
    ASSERT_TRUE(pressAlertButton("OK"));

    // A read while the permission is being asked for unlocks the toggles.
    authorizer().answer = Platform::Authorizer::Result::Granted;
    ASSERT_TRUE(page.row("AX_SWITCH_CONTROL_PLATFORM_SWITCHING").set(false));
    settle();
    ASSERT_TRUE(page.row("AX_SWITCH_CONTROL_PLATFORM_SWITCHING").isDisabled());
    // A read in the middle of an authorisation releases the lock but does not call the request
    // off: once it finishes, the file is gone.
    controller().readPreferences(nullptr);
    settle();
    EXPECT_FALSE(page.row("AX_SWITCH_CONTROL_PLATFORM_SWITCHING").isDisabled());
    finishAuthorisation();
    EXPECT_FALSE(QFileInfo::exists(BVPSecureFileAuthenticationManager::_fileForPermissionType(1)));
}

TEST_F(SwitchControlControllerTest, ThePanelEditorAndTheKeyboardPaneAreAsked) {
    Inspector page = showPage();
    ASSERT_TRUE(page.row("AX_SWITCH_PANEL_EDITOR").press());
    // The request is recorded even though no editor is there to answer it; the alert follows on a
    // later turn.
    EXPECT_EQ(BVAssistiveControlPanelEditorRequests(),
              std::vector<BVAssistiveControlPanelEditor>{BVAssistiveControlPanelEditor::switchControl});
    // No panel editor is installed: the page says so.
    settle();
    ASSERT_TRUE(page.alert().isOpen());
    EXPECT_EQ(page.alert().message(), "The panel editor is not installed on this computer.");
    ASSERT_TRUE(page.alert().press("OK"));
    settle();
    // Has to exist before the row is pressed in order to record the switch to the other pane.
    RecordingPaneSwitcher switches;
    ASSERT_TRUE(page.row("AX_KB_PREFS_SWITCH_CONTROL").press());
    EXPECT_EQ(switches.panes, QStringList{"com.orvelle.preference.keyboard"});
    EXPECT_EQ(switches.anchors, QVariantList{QStringLiteral("Text")});
}

TEST_F(SwitchControlControllerTest, ItsOwnViewIsMadeAtCreationAndGoesWithItsSheetBeforeTheKeyboardPane) {
    // Creation loads the controller's classic view, the typing child and the
    // switch sheet's action pop-up; the page is built around it when asked
    // (as the legacy pane does).
    EXPECT_TRUE(controller().loadedView());
    // Must be set before the view is asked for, because the page is built at that moment.
    controller().setPageMaker(&BVPOwnedPageAround<BVPSwitchControlViewVistra, BVPSwitchControlViewController, BVPPanel::switchControl>);
    QWidget* own = controller().view();
    auto* page = qobject_cast<Vistra::HostingWidget*>(own);
    // The cast gives null if the view is not a hosting widget, and the next line uses it.
    ASSERT_TRUE(page);
    EXPECT_TRUE(Inspector(*page).row("AX_SWITCH_CONTROL_ENABLE").exists());
    EXPECT_TRUE(controller().assistiveTypingViewController());
    EXPECT_EQ(controller().deviceAssignmentOptionsView()->deviceActionPopupButton()->count(), 9);

    // Shown in a sheet (as the legacy pane may), the sheet closes first.
    QWidget host;
    host.show();
    // The sheet belongs to the host, and the layout makes the controller's view a child of the
    // sheet, so all of them go when the host does.
    auto* sheet = new QDialog(&host);
    sheet->setWindowModality(Qt::WindowModal);
    (new QVBoxLayout(sheet))->addWidget(own);
    sheet->open();
    RecordingPaneSwitcher switches;
    controller().showAssistiveTypingKeyboardPreferences(nullptr);
    // The sheet must be closed by the time the keyboard pane has been asked for, as a window-modal
    // sheet would go on blocking its host.
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(switches.panes, QStringList{"com.orvelle.preference.keyboard"});
}

TEST_F(SwitchControlControllerTest, AskingForHelpDismissesAnAuthorisationUnderWay) {
    // Compared as a difference, so dismissals from the setup do not matter. Asking for the help
    // anchor adds exactly one, even though this test has started no authorisation.
    const int before = authorizer().dismissCount;
    EXPECT_FALSE(controller().helpAnchorForCurrentState().isEmpty());
    EXPECT_EQ(authorizer().dismissCount, before + 1);
}
