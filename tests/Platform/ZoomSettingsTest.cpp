/*
 * Tests the process's one zoom settings object against the preference store beneath it. Assigning
 * a property writes the store at once and posts a notification; values changed by others are taken
 * in when their notification or a check of the files comes. Tests compare what the property shows
 * with what is stored, after writes from here, from elsewhere and from the forced file. Further
 * tests cover undo scopes, writes that fail, services installed over others, and a second process
 * on the session bus.
 */
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"
#include "Platform/Support/BVColorFilters.h"
#include "Platform/Support/BVDisplaySettings.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVZoom.h"
#include "Platform/Support/BVZoomSettings.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

#include "Support/PageTestSupport.h"
#include "Support/PeerProcess.h"
#include "Support/PreferenceWriters.h"
#include "Support/QtPrinters.h"
#include "Support/TestServices.h"

using namespace Platform;

namespace {

// Counts the signals an object sends before its properties change; one signal stands for one
// changed property.
struct ChangeCounter {
    explicit ChangeCounter(ObservableObject& object) {
        QObject::connect(&object, &ObservableObject::objectWillChange, &context, [this] { ++count; });
    }
    // The connection's receiver. It is destroyed with the counter, and Qt then drops the
    // connection, so the callback cannot reach a counter that is gone.
    QObject context;
    int count = 0;
};

class ZoomSettingsTest : public ServicesTest {
protected:
    BVZoomSettings& settings() { return BVZoomSettings::shared(); }

    // Stores the value and posts the notification, as a well-behaved other program does.
    // writeValuesAsAnotherProcess, used further down, leaves the notification out.
    void writeElsewhere(const char* key, const QVariant& value) {
        writeAsAnotherProcess(services(), {{key, value}}, BVDomainNearLookSettingsDidChangeNotification);
    }
    void force(const QVariantMap& values) { forceAccessibilityValues(services(), values); }
};

} // namespace

TEST_F(ZoomSettingsTest, PropertiesStartAtTheirDefaultsAndWriteTheStoreAtOnce) {
    BVZoomSettings& s = settings();
    EXPECT_EQ(s.zoomMode.get(), BVZoomModeFullScreen);
    EXPECT_TRUE(s.smoothImages.get());
    EXPECT_EQ(s.scrollZoomModifiers.get(), BVModifierControl);
    EXPECT_TRUE(s.canSetZoomMode.get());
    EXPECT_FALSE(s.hasOpenUndoScope());

    QStringList posts;
    services().distributedCenter().addObserver(this, {}, [&](const Notification& n) { posts << n.name; });
    // Created before the four writes, which use assignment and set() in turn; both forms are
    // expected to act alike.
    ChangeCounter changes(s);
    s.zoomMode = BVZoomModeSplitScreen;
    s.smoothImages.set(false);
    s.zoomFocusMovementDelay = 0.35;
    s.zoomDisplayID = 42;
    EXPECT_EQ(stored(BVPreferencesDomain, "zoomMode"), QVariant(qlonglong(2)));
    EXPECT_EQ(stored(BVPreferencesDomain, "zoomSmoothImages"), QVariant(false));
    EXPECT_DOUBLE_EQ(stored(BVPreferencesDomain, "zoomFocusMovementDelay").toDouble(), 0.35);
    // Four writes, four changes: the object also hears its own notifications, and these must not
    // count as changes a second time.
    EXPECT_EQ(changes.count, 4);
    EXPECT_EQ(posts.count(BVDomainNearLookSettingsDidChangeNotification), 4);
    // The callback refers to a local list, so it has to be removed before the test returns.
    services().distributedCenter().removeObserver(this);

    // The function accessors reach the same keys.
    EXPECT_EQ(BVZoomDisplayID(), 42u);
    EXPECT_FALSE(BVZoomDisplayIsEnabled());
    BVZoomSetEnabled(true);
    // Written through the function, yet the object shows it with no further step.
    EXPECT_TRUE(s.zoomEnabled.get());
    EXPECT_TRUE(BVZoomDisplayIsEnabled());
}

TEST_F(ZoomSettingsTest, ChangesWrittenElsewhereArriveWithTheNotification) {
    BVZoomSettings& s = settings();
    ChangeCounter changes(s);
    writeElsewhere("zoomKeyboardZoomEnabled", true);
    EXPECT_TRUE(s.keyboardZoomEnabled.get());
    EXPECT_EQ(changes.count, 1);

    // A guard is observed like a setting.
    force({{"zoomMode", 1}});
    // Writing the forced file tells nobody, so the notification is posted by hand to make the
    // object read again.
    services().distributedCenter().post(BVDomainNearLookSettingsDidChangeNotification);
    EXPECT_FALSE(s.canSetZoomMode.get());
    EXPECT_EQ(s.zoomMode.get(), BVZoomModePictureInPicture);
    EXPECT_TRUE(s.canSetSmoothImages.get());
    // One change for keyboard zoom, then two more from a single notification: the guard and the
    // mode itself. The guard of smoothImages did not change and adds none.
    EXPECT_EQ(changes.count, 3);
}

TEST_F(ZoomSettingsTest, AForcedSettingRefusesTheWriteAndShowsTheForcedValueAgain) {
    // The file is in place before the settings are first asked for in this test, so no
    // notification is needed.
    force({{"zoomInvertColors", true}});
    BVZoomSettings& s = settings();
    ASSERT_FALSE(s.canSetInvertColors.get());
    ASSERT_TRUE(s.invertColors.get());

    LogCapture log;
    // An assignment gives no answer, so the refusal shows only in the value read back and in the
    // log.
    s.invertColors = false;
    EXPECT_TRUE(s.invertColors.get());
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: zoomInvertColors of com.orvelle.brivel is forced"));
}

// The scope takes back what was written in it (recordingUndoable, as a
// sheet's controls write) and nothing else: not another program's change,
// not a write of this process through the same object outside it.
TEST_F(ZoomSettingsTest, UndoScopeTakesBackEveryChangeRecordedSinceItOpened) {
    BVZoomSettings& s = settings();
    s.largerBookmarkedZoomScale = 12.0;
    // Comes after 12.0 was written, which makes that the value to go back to.
    s.beginUndoableModifications();
    s.recordingUndoable([&s] {
        s.largerBookmarkedZoomScale = 20.0;
        s.invertColors = true;  // was never stored
    });
    s.beginUndoableModifications();  // a rebuilt sheet begins again: the scope stays
    s.recordingUndoable([&s] { s.largerBookmarkedZoomScale = 30.0; });
    writeElsewhere("zoomSmoothImages", false);  // not ours: undo leaves it
    s.keepZoomWindowStationary = true;        // the process's, not the scope's
    // Both recorded scales, 20 and 30, are taken back in one go to 12, the value before the first
    // of them and not the one before the last.
    s.undoModifications();

    EXPECT_DOUBLE_EQ(s.largerBookmarkedZoomScale.get(), 12.0);
    EXPECT_FALSE(s.invertColors.get());
    // The key is removed again. A stored false would read the same, but would hide any default
    // registered later.
    EXPECT_FALSE(stored(BVPreferencesDomain, "zoomInvertColors").isValid());
    EXPECT_FALSE(s.smoothImages.get());
    EXPECT_TRUE(s.keepZoomWindowStationary.get());
    EXPECT_FALSE(s.hasOpenUndoScope());

    s.beginUndoableModifications();
    s.recordingUndoable([&s] { s.zoomPanningMode = BVPanModeEdge; });
    // Closes the scope and keeps its changes, which leaves the next undo nothing to take back.
    s.commitUndoableModifications();
    s.undoModifications();  // nothing open: nothing happens
    EXPECT_EQ(s.zoomPanningMode.get(), BVPanModeEdge);
}

TEST_F(ZoomSettingsTest, UndoPutsEverySettingBackInOneWriteAndLeavesAForcedOneAlone) {
    BVZoomSettings& s = settings();
    s.largerBookmarkedZoomScale = 12.0;
    s.beginUndoableModifications();
    s.recordingUndoable([&s] {
        s.largerBookmarkedZoomScale = 20.0;
        s.smallerBookmarkedZoomScale = 3.0;
        s.invertColors = true;
    });
    // No notification is posted, so the undo itself has to meet a key that was free when it was
    // recorded.
    force({{"zoomSmallerBookmarkedZoomScale", 4.0}});  // management takes one over meanwhile
    QList<Notification> posts;
    services().distributedCenter().addObserver(this, BVDomainNearLookSettingsDidChangeNotification,
                                               [&](const Notification& n) { posts << n; });
    s.undoModifications();

    // Must hold before front() is used: two settings are put back, but there is one post for both.
    ASSERT_EQ(posts.size(), 1);
    QStringList changed = posts.front().userInfo.value(PreferenceStore::changedKeysInfoKey).toStringList();
    // Sorted because the order of the keys is not part of what is promised.
    changed.sort();
    EXPECT_EQ(changed, (QStringList{"zoomInvertColors", "zoomLargerBookmarkedZoomScale"}));
    EXPECT_DOUBLE_EQ(s.largerBookmarkedZoomScale.get(), 12.0);
    EXPECT_FALSE(stored(BVPreferencesDomain, "zoomInvertColors").isValid());
    // Neither the recorded 3.0 nor the value before it shows, but the forced one.
    EXPECT_DOUBLE_EQ(s.smallerBookmarkedZoomScale.get(), 4.0);
    services().distributedCenter().removeObserver(this);
}

TEST_F(ZoomSettingsTest, UndoNeverWritesARegisteredDefaultIntoTheFile) {
    // The registered default is false while the setting's own is true. Before the scope the
    // setting therefore read false with nothing in the file, and undo has to keep those two facts
    // apart.
    services().preferences().registerDefaults(BVPreferencesDomain, {{"zoomSmoothImages", false}});
    BVZoomSettings& s = settings();
    s.beginUndoableModifications();
    s.recordingUndoable([&s] { s.smoothImages = true; });
    s.undoModifications();
    // storedValue() looks past registered defaults, so it tells an absent key from one that merely
    // reads as the default.
    EXPECT_FALSE(services().preferences().storedValue(BVPreferencesDomain, "zoomSmoothImages").isValid());
    EXPECT_FALSE(s.smoothImages.get());
}

TEST_F(ZoomSettingsTest, RestoringShortcutsStateTurnsEachShortcutBackToItsDefault) {
    BVZoomSettings& s = settings();
    // Set to the opposite of the default, whichever that is, so that the restore has something to
    // change.
    s.quickSwitchHotKeysEnabled = !s.quickSwitchHotKeysEnabled.defaultValue();
    s.temporarilyToggleZoomHotKeyEnabled = !s.temporarilyToggleZoomHotKeyEnabled.defaultValue();
    s.resizeHotKeysEnabled = true;
    s.restoreShortcutsState();
    EXPECT_EQ(s.quickSwitchHotKeysEnabled.get(), s.quickSwitchHotKeysEnabled.defaultValue());
    EXPECT_EQ(s.temporarilyToggleZoomHotKeyEnabled.get(), s.temporarilyToggleZoomHotKeyEnabled.defaultValue());
    // Still as set above: restoring does not cover this setting.
    EXPECT_TRUE(s.resizeHotKeysEnabled.get());
}

TEST_F(ZoomSettingsTest, AValueOfAnotherTypeReadsAsTheDefaultAndIsLogged) {
    LogCapture log;
    writeElsewhere("zoomFocusFollowMode", "always");
    // The default is itself the "always" mode, so the value alone could not show that the text was
    // not decoded. The log line does.
    EXPECT_EQ(settings().zoomFocusFollowMode.get(), BVFocusFollowModeAlways);
    EXPECT_TRUE(log.containsPrefix("BrivelPrefs: zoomFocusFollowMode of com.orvelle.brivel holds a value of type QString"));
}

// A setting the speed slider (single precision) sets is stored as the slider
// shows it; so are the filter intensity and contrast the display page sets.
TEST_F(ZoomSettingsTest, ValuesOfSinglePrecisionSlidersAreStoredAsTheyShow) {
    // The subtraction is done in single precision and widened afterwards, which adds digits the
    // slider never had. The store keeps a short decimal that gives the same single-precision
    // number.
    settings().zoomFocusMovementDelay = double(float(kZoomMovementSpeedSliderMaximum) - 0.4f);  // speed 0.4
    EXPECT_EQ(stored(BVPreferencesDomain, "zoomFocusMovementDelay"), QVariant(0.099999994));  // not 0.0999999940395355
    // Going back the same way gives exactly 0.4f, so the slider does not move after its own write.
    EXPECT_EQ(float(kZoomMovementSpeedSliderMaximum) - float(settings().zoomFocusMovementDelay.get()), 0.4f);

    // Widened, 0.4f is about 0.400000006 and 0.3f about 0.300000012; what is stored is 0.4 and
    // 0.3. The filter value also shows that another domain is treated alike.
    BVColorFilterSetIntensity(kBVColorFilterGrayscale, double(0.4f));
    EXPECT_EQ(stored(BVColorFiltersDomain, "grayscaleIntensity"), QVariant(0.4));
    BVEnhanceContrastSetLevel(double(0.3f));
    EXPECT_EQ(stored(BVPreferencesDomain, BVContrastKey), QVariant(0.3));
}

// A file another program replaces (a temporary file and a rename, without a
// notification) reaches the settings with the folder watcher's check.
TEST_F(ZoomSettingsTest, AFileReplacedByAnotherProgramReachesTheSettingsWithTheWatchersCheck) {
    BVZoomSettings& s = settings();
    ASSERT_FALSE(s.keyboardZoomEnabled.get());
    writeValuesAsAnotherProcess(services(), BVPreferencesDomain,
                                {{"zoomKeyboardZoomEnabled", true}, {"zoomLargerBookmarkedZoomScale", 6.0}});
    // The object still shows the old value: without a notification or a check it does not look at
    // the file.
    EXPECT_FALSE(s.keyboardZoomEnabled.get());

    ChangeCounter changes(s);
    // Called directly, so that the test need not wait for the folder watcher.
    services().preferences().checkForOutsideChanges();
    EXPECT_TRUE(s.keyboardZoomEnabled.get());
    EXPECT_DOUBLE_EQ(s.largerBookmarkedZoomScale.get(), 6.0);
    // One check of one file, but two settings in it changed, and each is announced.
    EXPECT_EQ(changes.count, 2);
}

// A write the store cannot make leaves the setting showing the stored value,
// whatever the cause.
TEST_F(ZoomSettingsTest, AWriteTheStoreCannotMakeShowsTheStoredValueAgain) {
    BVZoomSettings& s = settings();
    s.invertColors = true;
    PreferenceStore& store = services().preferences();
    // A full disk and a read-only file system must end alike, with the stored true showing and
    // kept.
    for (const int error : {ENOSPC, EROFS}) {
        // While this is set, writes fail with the given error number, and the file itself stays as
        // it was.
        store.setWriteErrorForTesting([error](const QString&) { return error; });
        s.invertColors = false;
        EXPECT_TRUE(s.invertColors.get()) << std::strerror(error);
        EXPECT_EQ(stored(BVPreferencesDomain, "zoomInvertColors"), QVariant(true));
    }
    // Takes the made-up failure away, so that the next one comes from the file system itself.
    store.setWriteErrorForTesting({});
    // A folder where the file should be: nothing is stored, so the default shows.
    const QString file = store.filePath(BVPreferencesDomain);
    // The file exists because invertColors was stored above; it has to go before a folder can take
    // its name.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));
    s.zoomMode = BVZoomModePictureInPicture;
    // The picture-in-picture mode just assigned must not stay on show, since it was never stored.
    EXPECT_EQ(s.zoomMode.get(), BVZoomModeFullScreen);
}

// Services installed over others (as by the next test) are followed: the
// object reads and writes their store and listens on their centre only.
TEST(ZoomSettingsFollowsServices, ReadsWritesAndListensOnTheInstalledServicesOnly) {
    ScopedTestServices first;
    BVZoomSettings& s = BVZoomSettings::shared();
    s.zoomMode = BVZoomModeSplitScreen;
    s.beginUndoableModifications();
    NotificationCenter& firstCentre = first.services().distributedCenter();
    // Counted after the object has attached itself to this centre, so the number includes its
    // observer.
    const int firstObservers = firstCentre.observerCount();
    {
        ScopedTestServices second;
        // The object stays the same when services are replaced, so references that callers hold
        // remain valid and only the values behind them change.
        ASSERT_EQ(&BVZoomSettings::shared(), &s);
        EXPECT_EQ(s.zoomMode.get(), BVZoomModeFullScreen);  // nothing stored here
        // The scope opened above belonged to the first services; carried over, its undo would
        // write their values into this store.
        EXPECT_FALSE(s.hasOpenUndoScope());
        s.smoothImages = false;
        EXPECT_EQ(stored(BVPreferencesDomain, "zoomSmoothImages"), QVariant(false));
        // The object has left the first centre, so posts there no longer reach it.
        EXPECT_EQ(firstCentre.observerCount(), firstObservers - 1);

        writeAsAnotherProcess(second.services(), {{"zoomInvertColors", true}},
                              BVDomainNearLookSettingsDidChangeNotification);
        EXPECT_TRUE(s.invertColors.get());
    }
    // The first services are installed again: their values come back.
    BVZoomSettings::shared();
    // Their values are read from their own store, and what was written under the second services
    // is not carried over.
    EXPECT_EQ(s.zoomMode.get(), BVZoomModeSplitScreen);
    EXPECT_TRUE(s.smoothImages.get());
    EXPECT_FALSE(s.invertColors.get());
    EXPECT_EQ(firstCentre.observerCount(), firstObservers);
    // stored() takes no services and reads those now installed, so the false written in the block
    // above must not appear here.
    EXPECT_FALSE(stored(BVPreferencesDomain, "zoomSmoothImages").isValid());
}

// Another process changes a zoom setting through its own settings object; the
// change reaches ours over the session bus.
namespace {
// The variable exists for its initialiser, which registers the mode before main() runs. The
// function runs in the started process, and its result becomes that process's exit code.
const bool zoomWriterPeer = registerPeerMode(QStringLiteral("zoomSettingsWriter"), [] {
    auto services = Services::makeReal();
    Services::install(services);
    // Written through the property, so the peer takes the same path of store and notification as
    // an ordinary program.
    BVZoomSettings::shared().zoomPanningMode = BVPanModeCentered;
    // A round trip to the bus daemon: it answers after routing the signal.
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without the wait, the process could end with its signal still unsent and the other side
    // would wait in vain.
    return bus.interface()->serviceOwner(bus.baseService()).isValid() ? 0 : 1;
});
} // namespace

TEST(ZoomSettingsAcrossProcesses, AnotherProcessWritingZoomSettingsReachesThisOne) {
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "this test runs under dbus-run-session";
    // The centres use the session bus here, since the notification has to come in from another
    // process.
    ScopedTestServices env(Services::TestCenters::SessionBus);
    BVZoomSettings& s = BVZoomSettings::shared();
    // The start value must differ from the one the peer writes, or the wait below would end at
    // once and prove nothing.
    ASSERT_EQ(s.zoomPanningMode.get(), BVPanModeContinuous);

    QProcessEnvironment extra;
    // Both processes work on the same folders: the signal tells of the change, and the value comes
    // from the shared file.
    extra.insert("BRIVEL_HOME", env.services().paths().preferenceHome);
    extra.insert("BRIVEL_MANAGED", env.services().paths().managedRoot);
    auto peer = startPeer(QStringLiteral("zoomSettingsWriter"), extra);
    // Waits on the event loop before waitForFinished(), because the signal is delivered by that
    // loop. The longer limit leaves time for the peer to start.
    ASSERT_TRUE(waitOnEventLoop([&] { return s.zoomPanningMode.get() == BVPanModeCentered; }, 10000, &env.scheduler()));
    EXPECT_TRUE(peer->waitForFinished(5000));
    EXPECT_EQ(peer->exitCode(), 0);
}
