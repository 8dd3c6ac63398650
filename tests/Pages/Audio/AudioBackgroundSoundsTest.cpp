/*
 * Exercises the background sounds part of the audio page in both directions. Assignments to the
 * model or calls on the controller are checked against the stored settings and the simulated
 * server, and changes made in those two are checked against the model. Reports from the server and
 * writes by another process reach the model through settle(), so it comes between the change and
 * the check. Downloads move on only when the scheduler is advanced. Several tests read preferences
 * explicitly, because a value set through sounds() is compared with what the next read shows.
 */
#include "AudioSoundsFixture.h"

#include "Platform/Log.h"
#include "Support/ClassicAlerts.h"
#include "Platform/NotificationCenter.h"
#include "Pages/Audio/BackgroundSoundClock.h"
#include "Platform/PreferenceStore.h"
#include "Platform/PropertyList.h"
#include "Platform/Simulated/SimulatedBackgroundSoundServer.h"
#include "Platform/Simulated/SimulatedBackgroundSoundSettings.h"

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Platform;

namespace {

class AudioBackgroundSoundsTest : public AudioSoundsTest {
protected:
    // Two downloadable ocean sounds, one installed (1,000,000 bytes).
    void twoOceanAssets() {
        // Both assets are in group 4, whose own sound is Ocean, the sound a missing member falls
        // back to. The first flag marks the asset as installed. The list given here replaces the
        // whole catalogue, so entries from before the call are gone after settle().
        server().setAssets({{"Waves", 4, 1000000, true, false}, {"Surf", 4, 2000000, false, false}});
        settle();
    }
    // Returns null for an ID the catalogue does not hold. The tests dereference the result
    // directly, so ask only for sounds of the current list. Looking the entry up afresh for each
    // check also means no test relies on an entry object outliving a server report.
    std::shared_ptr<BVPBackgroundSoundListEntry> entry(const QString& id) {
        for (const auto& e : model().backgroundListEntries.get())
            if (e->soundID.get() == id) return e;
        return nullptr;
    }
    // Assigns the table's selection as a click on a row would. The selection need not stay on this
    // ID: a sound that is not installed gives way to its group's own sound, so read the selection
    // back instead of assuming it.
    void choose(const QString& id) {
        model().backgroundSoundsTableSelectedSoundID = id;
        settle();
    }
    // Writes values into the sound settings as another process would.
    void writeSoundsElsewhere(const QVariantMap& values) {
        writeAsAnotherProcess(services(), Sounds::kDomain, values);
        settle();
    }
};

} // namespace

TEST_F(AudioBackgroundSoundsTest, TheCatalogueStartsWithTheGroupDefaultsAndFollowsTheServersReports) {
    // Before any server report the list holds the built-in group sounds. This is an ASSERT because
    // front() below must not run on an empty list.
    ASSERT_EQ(model().backgroundListEntries->size(), 16u);
    EXPECT_EQ(model().backgroundListEntries->front()->nameWithSize.get(), "Balanced Noise");
    EXPECT_EQ(model().backgroundSoundsTableSelectedSoundID.get(), QString("BalancedNoise"));

    LogCapture log;
    // The repeated Waves differs from the first in size and in not being installed, so the
    // isDownloaded check below also tells which of the two was kept.
    server().setAssets({{"Waves", 4, 1000000, true, false}, {"Surf", 4, 2000000, false, false},
                        {"Waves", 4, 5, false, false}});
    settle();
    ASSERT_EQ(model().backgroundListEntries->size(), 2u);  // the second "Waves" is dropped
    EXPECT_TRUE(log.contains("Background sounds: the catalogue lists Waves twice; keeping the first"));
    EXPECT_TRUE(entry("Waves")->isDownloaded);
    EXPECT_FALSE(entry("Waves")->downloadSize->isEmpty());
    EXPECT_EQ(entry("Waves")->nameWithSize.get(),
              entry("Waves")->name.get() + " (" + entry("Waves")->downloadSize.get() + ")");
    // Surf has a size of 2,000,000 bytes in its asset, yet shows none: the size text, and with it
    // the bracketed part of the name, appears only once a sound is installed.
    EXPECT_TRUE(entry("Surf")->downloadSize->isEmpty());
    EXPECT_EQ(entry("Surf")->nameWithSize.get(), entry("Surf")->name.get());

    // Progress reports: what counts as downloading, and at how much.
    struct Case {
        double reported;
        bool downloading;
        float shown;
    };
    // A report of 1.0 or more ends the downloading state and puts the progress back to 0. Below
    // that, the sound counts as downloading. A negative value or NaN still means downloading, but
    // is shown as 0 so that no meaningless progress reaches the page.
    const Case cases[] = {{0.4, true, 0.4f}, {1.0, false, 0.0f}, {std::numeric_limits<double>::quiet_NaN(), true, 0.0f},
                          {-2.0, true, 0.0f}, {3.0, false, 0.0f}};
    for (const Case& c : cases) {
        server().report({{"Surf", c.reported}});
        settle();
        EXPECT_EQ(entry("Surf")->isDownloading.get(), c.downloading) << c.reported;
        EXPECT_EQ(entry("Surf")->downloadProgress.get(), c.shown) << c.reported;
    }
    server().setAssets({});  // an empty report changes nothing
    settle();
    EXPECT_EQ(model().backgroundListEntries->size(), 2u);
}

TEST_F(AudioBackgroundSoundsTest, ChoosingAMissingSoundDownloadsItWhileItsGroupPlaysThenItCanBeChosen) {
    controller();
    twoOceanAssets();
    choose("Surf");
    EXPECT_EQ(server().downloadRequests(), QStringList{"Surf"});
    EXPECT_EQ(sounds().selectedSound().identifier, "Ocean");  // the group's own sound meanwhile
    EXPECT_EQ(model().backgroundSoundsTableSelectedSoundID.get(), QString("Ocean"));
    EXPECT_TRUE(entry("Surf")->isDownloading);
    choose("Surf");  // while it downloads: nothing more is asked
    EXPECT_EQ(server().downloadRequests(), QStringList{"Surf"});

    // One step brings the progress to 0.25. The four further steps below are enough to finish,
    // after which the entry turns from downloading to downloaded and can really be selected.
    scheduler().advance(Server::kDownloadStepMs);
    settle();
    EXPECT_FLOAT_EQ(entry("Surf")->downloadProgress, 0.25f);
    scheduler().advance(4 * Server::kDownloadStepMs);
    settle();
    EXPECT_TRUE(entry("Surf")->isDownloaded);
    EXPECT_FALSE(entry("Surf")->isDownloading);
    choose("Surf");
    EXPECT_EQ(sounds().selectedSound().identifier, "Surf");
    const QVariant before = services().preferences().value(Sounds::kDomain, Sounds::kSelectedSound);
    choose("Surf");  // already selected: nothing written
    EXPECT_EQ(services().preferences().value(Sounds::kDomain, Sounds::kSelectedSound), before);
}

TEST_F(AudioBackgroundSoundsTest, ASoundWithoutAssetRequestsNothingAndAFailedDownloadFallsBack) {
    LogCapture log;
    controller().downloadBackgroundSound("Rain");  // a built-in sound: no asset
    controller().downloadBackgroundSound("");
    EXPECT_TRUE(server().downloadRequests().isEmpty());
    EXPECT_TRUE(log.contains("Background sounds: Rain has no asset to download; nothing requested"));

    twoOceanAssets();
    // The failure is arranged before the request, because the request itself is still accepted:
    // the entry counts as downloading until the first step reports the failure. Afterwards both
    // flags are off, so the sound can be asked for again.
    server().failDownload("Surf");
    controller().downloadBackgroundSound("Surf");
    settle();
    EXPECT_EQ(server().downloadRequests(), QStringList{"Surf"});
    EXPECT_TRUE(entry("Surf")->isDownloading);
    scheduler().advance(Server::kDownloadStepMs);
    settle();
    EXPECT_FALSE(entry("Surf")->isDownloading);
    EXPECT_FALSE(entry("Surf")->isDownloaded);
}

TEST_F(AudioBackgroundSoundsTest, DeletingAsksFirstAndCancellingKeepsTheAsset) {
    showPage();
    twoOceanAssets();
    // This call only opens the alert. The server is asked to remove the asset when Delete is
    // clicked, which is why the removals are checked after each answer.
    controller().deleteBackgroundSound("Waves");
    QMessageBox* box = controller().deleteAlert();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().contains(entry("Waves")->name.get()));
    EXPECT_TRUE(showsAlertSymbol(box, "ear.and.waveform"));
    // A classic alert: Return answers its first button, Delete; Escape Cancel.
    ASSERT_NE(box->defaultButton(), nullptr);
    EXPECT_EQ(box->defaultButton()->text(), "Delete");
    ASSERT_NE(box->escapeButton(), nullptr);
    EXPECT_EQ(box->escapeButton()->text(), "Cancel");
    ASSERT_TRUE(clickAlertButton(box, "Cancel"));
    settle();
    EXPECT_TRUE(server().removals().isEmpty());
    EXPECT_TRUE(entry("Waves")->isDownloaded);

    // After Cancel a second request has to bring up an alert again, and it is fetched anew from
    // the controller because the earlier pointer belongs to the alert already answered.
    controller().deleteBackgroundSound("Waves");
    ASSERT_NE(controller().deleteAlert(), nullptr);
    ASSERT_TRUE(clickAlertButton(controller().deleteAlert(), "Delete"));
    settle();
    EXPECT_EQ(server().removals(), QStringList{"Waves"});
    EXPECT_FALSE(entry("Waves")->isDownloaded);
}

TEST_F(AudioBackgroundSoundsTest, SwitchVolumeAndLockAreWrittenAndAnotherProcessesWritesAreRead) {
    model().backgroundSounds = true;
    model().backgroundSoundVolume = 0.25f;
    model().backgroundSoundsStopWithLockScreen = true;
    EXPECT_TRUE(sounds().enabled());
    EXPECT_EQ(sounds().relativeVolume(), 0.25);
    EXPECT_TRUE(sounds().stopOnLock());
    model().backgroundSounds = false;
    // The volume and lock writes above come between the two switch changes and add no start of
    // their own, so the count is exactly one for on and one for off.
    EXPECT_EQ(server().starts(), 2);  // on and off both start the service

    // Change notices now arrive on another thread. The settle() inside writeSoundsElsewhere lets
    // the main thread take them in before the model is checked.
    sounds().updateDelivery.mode = ScriptedDelivery::Mode::OtherThread;
    writeSoundsElsewhere({{Sounds::kRelativeVolume, 0.75}});
    EXPECT_EQ(model().backgroundSoundVolume.get(), 0.75f);

    // Bad stored values read as defaults or clamped, and stay as stored.
    LogCapture log;
    struct Case {
        QVariant stored;
        float shown;
    };
    // The volume's range is 0 to 1: 3.0 shows as 1.0 and -1.0 as 0.0. What is not a usable number
    // shows the default 0.5. The model stands at 0.75 when the loop begins, so the first case
    // tells a default from an old value that was merely kept.
    const Case cases[] = {{QString("loud"), 0.5f}, {std::numeric_limits<double>::quiet_NaN(), 0.5f}, {3.0, 1.0f},
                          {-1.0, 0.0f}};
    for (const Case& c : cases) {
        writeSoundsElsewhere({{Sounds::kRelativeVolume, c.stored}});
        EXPECT_EQ(model().backgroundSoundVolume.get(), c.shown) << c.stored.toString().toStdString();
    }
    // The last case stored -1.0 and the page showed 0.0. Finding -1.0 still in the store proves
    // that clamping happens on reading and is not written back, so keep that case last.
    EXPECT_EQ(services().preferences().value(Sounds::kDomain, Sounds::kRelativeVolume).toDouble(), -1.0);
    EXPECT_TRUE(log.texts().join('\n').contains("RelativeVolume is stored as QString; reading the default"));
}

// The settings store no value set to what its unstored key reads already.
TEST_F(AudioBackgroundSoundsTest, TheSettingsStoreNoUnstoredDefault) {
    PreferenceStore& store = services().preferences();
    // Asks for storedValue and not value: the first is invalid for a key with nothing stored,
    // which is the difference this test is about.
    const auto storedIn = [&store](const char* key) { return store.storedValue(Sounds::kDomain, key).isValid(); };
    // The default of group 1 is what an unstored selection already reads, so setting it must leave
    // the key absent. The default of group 2 differs from it and therefore has to be stored.
    const BackgroundSound first = *BackgroundSound::defaultSoundForGroup(1);
    const BackgroundSound other = *BackgroundSound::defaultSoundForGroup(2);

    sounds().setSelectedSound(first);
    sounds().setTimerEndTime(0);
    EXPECT_FALSE(storedIn(Sounds::kSelectedSound));
    EXPECT_FALSE(storedIn(Sounds::kTimerEndTime));

    sounds().setSelectedSound(other);
    EXPECT_TRUE(sounds().isStored(Sounds::kSelectedSound));
}

TEST_F(AudioBackgroundSoundsTest, TheTimerReadsMinutesAndTheNegatedFirstSessionAndWritesOnlyChanges) {
    // The settings keep seconds and the page shows minutes: 1800 becomes 30 here, 45 is written as
    // 2700 further down, and 90 reads as 1.5, so part minutes are not rounded away.
    sounds().setTimerDuration(1800);
    // The stored flag and the page's switch are opposites: "only the first session" on means
    // "always enabled" off, in reading and in writing.
    sounds().setTimerOnlyFirstSession(true);
    sounds().setTimerEndTime(0);
    const QDateTime shownEnd = model().backgroundSoundsTimerEndInterval.get();
    controller().readPreferences(nullptr);
    EXPECT_EQ(model().duration.get(), 30.0);
    EXPECT_FALSE(model().backgroundSoundsTimerAlwaysEnabled);
    EXPECT_GT(sounds().timerEndTime(), 0.0);  // the current time was stored ...
    EXPECT_EQ(model().backgroundSoundsTimerEndInterval.get(), shownEnd);  // ... and not shown yet

    model().duration = 45;
    EXPECT_EQ(sounds().timerDuration(), 2700);
    model().backgroundSoundsTimerAlwaysEnabled = true;
    EXPECT_FALSE(sounds().timerOnlyFirstSession());
    // End times are stored as seconds from the start of 1 January 2001 UTC, so one o'clock on that
    // day becomes 3600.
    model().backgroundSoundsTimerEndInterval = QDateTime(QDate(2001, 1, 1), QTime(1, 0), Qt::UTC);
    EXPECT_EQ(sounds().timerEndTime(), 3600.0);

    sounds().setTimerDuration(90);
    controller().readPreferences(nullptr);
    EXPECT_EQ(model().duration.get(), 1.5);
}

// An end time that reads 0 or less (none, not a number) is replaced by now
// on reading and shown from the next read; one above 0 is
// left as stored, also one past what a date holds (that shows the end last
// read). A replaced end is not replaced again on the next read.
TEST_F(AudioBackgroundSoundsTest, AnUnusableEndTimeIsReplacedByNowOnReadingAndAnyOtherStays) {
    PreferenceStore& store = services().preferences();
    // Fetching the controller has already caused a first read: the end time is above 0 on the next
    // line although the test has not called readPreferences.
    controller();
    ASSERT_GT(sounds().timerEndTime(), 0.0);  // none was stored: now
    // The earliest acceptable replacement, in seconds from the reference date. It is taken before
    // the loop, so each "now" written later lies after it, and one second is taken off as a margin
    // for rounding.
    const double before = double(backgroundSoundReferenceDate().msecsTo(QDateTime::currentDateTimeUtc())) / 1000.0 - 1;
    // The 4000.0 case has to stay last. The check after the loop expects the page to show it: 4000
    // seconds are 1 hour, 6 minutes and 40 seconds after the reference date.
    const struct {
        QVariant stored;
        bool replaced;
    } cases[] = {
        {-5.0, true},
        {0.0, true},
        {-1e300, true},
        {std::numeric_limits<double>::quiet_NaN(), true},
        {-std::numeric_limits<double>::infinity(), true},
        {QString("soon"), true},
        {1e300, false},
        {4000.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        // Writes the key through the store itself, so that a case can also put a string there.
        store.setValue(Sounds::kDomain, Sounds::kTimerEndTime, c.stored);
        const QVariant written = store.storedValue(Sounds::kDomain, Sounds::kTimerEndTime);
        const QDateTime shownEnd = model().backgroundSoundsTimerEndInterval.get();
        controller().readPreferences(nullptr);
        settle();
        const QVariant after = store.storedValue(Sounds::kDomain, Sounds::kTimerEndTime);
        if (c.replaced) {
            EXPECT_GE(after.toDouble(), before);
            // The comparison above would also let positive infinity through, so finiteness is
            // checked separately.
            EXPECT_TRUE(std::isfinite(after.toDouble()));
            EXPECT_EQ(model().backgroundSoundsTimerEndInterval.get(), shownEnd);  // shown from the next read
            controller().readPreferences(nullptr);
            settle();
            // The value written by the first read is above 0, so the second read leaves it alone
            // and only now puts it on the page. Without this rule the end would move on with each
            // read.
            EXPECT_EQ(store.storedValue(Sounds::kDomain, Sounds::kTimerEndTime), after);
            EXPECT_EQ(model().backgroundSoundsTimerEndInterval.get(), backgroundSoundDate(after.toDouble()));
        } else {
            EXPECT_TRUE(PropertyList::equal(after, written));
        }
    }
    EXPECT_EQ(model().backgroundSoundsTimerEndInterval.get(), QDateTime(QDate(2001, 1, 1), QTime(1, 6, 40), Qt::UTC));
}

// Another program that keeps the end time as a date (a property list's own
// form of a moment) finds it as it left it after each start of the page:
// it is read as the moment it names, never replaced by now as a real.
TEST_F(AudioBackgroundSoundsTest, AnEndTimeStoredAsADateIsReadAsItsMomentAndNotWrittenOver) {
    const QDateTime end(QDate(2030, 1, 1), QTime(6, 30), Qt::UTC);
    writeSoundsElsewhere({{Sounds::kTimerEndTime, end}});
    // Compares the raw bytes of the file, because a date rewritten as a real would still name the
    // same moment and pass a comparison by time. The file is closed in between, as a QFile that is
    // already open cannot be opened again.
    QFile file(services().preferences().filePath(Sounds::kDomain));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    file.close();
    controller().readPreferences(nullptr);  // what each start of the page reads
    settle();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), stored);
    EXPECT_EQ(sounds().timerEndTime(), double(backgroundSoundReferenceDate().msecsTo(end)) / 1000.0);
    EXPECT_EQ(model().backgroundSoundsTimerEndInterval.get(), end);
}

TEST_F(AudioBackgroundSoundsTest, TheTinnitusFilterReadsWritesAndKeepsItsPointOnThePad) {
    sounds().setTinnitusFilterEnabled(true);
    // Each coordinate of the pad runs from -1 to 1. Here -2.0 reaches the page as -1.0, and
    // further down an x of 1.1 set on the page is stored as 1.0 while the y of 0.3 stays as it is.
    sounds().setTinnitusFilterPoint({0.5, -2.0});
    sounds().setTinnitusFilterMode(0);
    // Quarters and halves are exact in both float and double, so the balance can be compared for
    // equality although the model holds a float and the settings a double.
    sounds().setTinnitusBalance(0.25);
    controller().readPreferences(nullptr);
    EXPECT_TRUE(model().tinnitusFilterEnabled);
    EXPECT_EQ(model().backgroundSoundsTinnitusFilterPoint.get(), QPointF(0.5, -1.0));
    EXPECT_EQ(model().backgroundSoundsTinnitusFilterMode.get(), 0);
    EXPECT_EQ(model().backgroundSoundsTinnitusBalance.get(), 0.25f);

    model().backgroundSoundsTinnitusFilterPoint = QPointF(1.1, 0.3);
    EXPECT_EQ(sounds().tinnitusFilterPoint(), QPointF(1.0, 0.3));
    model().backgroundSoundsTinnitusBalance = -0.5f;
    EXPECT_EQ(sounds().tinnitusBalance(), -0.5);
    const QVariantMap before = services().preferences().values(Sounds::kDomain);
    controller().resetTinnitusFilters(nullptr);
    EXPECT_EQ(services().preferences().values(Sounds::kDomain), before);

    // Maps -1 to 1 linearly onto the given range: the ends give 20 and 40, and 0 falls halfway, at
    // 30.
    EXPECT_EQ(BVPAudioViewController::denormalizedValueWithRange(-1, 20, 40), 20.0);
    EXPECT_EQ(BVPAudioViewController::denormalizedValueWithRange(0, 20, 40), 30.0);
    EXPECT_EQ(BVPAudioViewController::denormalizedValueWithRange(1, 20, 40), 40.0);
}
