#include "AudioSoundsFixture.h"

#include "Pages/Audio/BackgroundSoundClock.h"
#include "Pages/Audio/BackgroundSoundsView.h"
#include "Platform/Simulated/SimulatedBackgroundSoundServer.h"
#include "Platform/Simulated/SimulatedBackgroundSoundSettings.h"
#include "Controls/BVPChartForEQWidget.h"
#include "Support/AccessibilityAudit.h"
#include "Support/KeyInput.h"
#include "Support/ScopedLocale.h"
#include "Framework/BVPHelp.h"
#include "Platform/HearingLocalization.h"
#include "Platform/Localization.h"
#include "Platform/PreferenceStore.h"
#include "Support/PreferenceWriters.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace Platform;
using Vistra::Inspector;

namespace {

class AudioBackgroundSoundsPageTest : public AudioSoundsTest {
protected:
    Inspector openSheet(const char* chooseKey) {
        EXPECT_TRUE(page().row(chooseKey).press());
        settle();
        return page().sheet();
    }
};

} // namespace

// A sound's row is read as the sound it shows (its name, with its size once
// downloaded), and its Download or Delete button as a control of its own,
// never run together with the row ("Surf Download").
TEST_F(AudioBackgroundSoundsPageTest, EachSoundRowReadsItsSoundAndItsButtonApart) {
    server().setAssets({{"Waves", 4, 1000000, true, false}, {"Surf", 4, 2000000, false, false}});
    showPage();
    settle();
    Inspector sheet = openSheet("AX_BACKGROUND_SOUND_CHOOSE");
    ASSERT_TRUE(sheet.isOpen());
    QAbstractItemView* list = nullptr;
    for (QWidget* w = sheet.row("AX_SOUND.Surf").widget(); w && !list; w = w->parentWidget())
        list = qobject_cast<QAbstractItemView*>(w);
    ASSERT_TRUE(list);
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(list)->tableInterface();
    ASSERT_TRUE(table);
    QStringList read, shown;
    for (int r = 0; r < table->rowCount(); ++r) read << table->cellAt(r, 0)->text(QAccessible::Name);
    for (const auto& entry : model().backgroundListEntries.get()) shown << entry->nameWithSize.get();
    EXPECT_EQ(read, shown);
    const auto nameOf = [&](const char* id) {
        for (const auto& entry : model().backgroundListEntries.get())
            if (entry->soundID.get() == QLatin1String(id)) return entry->name.get();
        return QString();
    };
    EXPECT_EQ(sheet.row("AX_Surf_DOWNLOAD").accessibleName(), "Download " + nameOf("Surf"));
    EXPECT_EQ(sheet.row("AX_Waves_TRASH").accessibleName(), "Delete " + nameOf("Waves"));
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
}

TEST_F(AudioBackgroundSoundsPageTest, TheSectionShowsItsRowsAndTheSoundSheetChoosesDownloadsAndCancels) {
    server().setAssets({{"Waves", 4, 1000000, true, false}, {"Surf", 4, 2000000, false, false}});
    sounds().setSelectedSound(*BackgroundSound::fromAsset(server().assets().front()));
    showPage();
    settle();
    for (const char* key : {"AX_BACKGROUND_SOUNDS", "AX_BACKGROUND_SOUND_CHOOSE", "AX_BACKGROUND_SOUNDS_VOLUME",
                            "AX_BACKGROUND_SOUND_FILTER_CHOOSE", "AX_BACKGROUND_SOUND_TIMER_CHOOSE",
                            "AX_BACKGROUND_SOUNDS_LOCK_SCREEN"})
        EXPECT_TRUE(page().row(key).isShown()) << key;
    EXPECT_TRUE(page().rowWithText(BackgroundSound::fromAsset(server().assets().front())->localizedName()).exists());
    ASSERT_TRUE(page().row("AX_BACKGROUND_SOUNDS_VOLUME").set(0.5));
    EXPECT_EQ(sounds().relativeVolume(), 0.5);
    EXPECT_TRUE(passesAccessibilityAudit(page().root().widget(), page()));

    Inspector sheet = openSheet("AX_BACKGROUND_SOUND_CHOOSE");
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_EQ(model().previouslySelectedBackgroundSoundID.get(), QString("Waves"));
    EXPECT_TRUE(sheet.row("AX_SOUND.Surf").isShown());
    EXPECT_TRUE(sheet.row("AX_Waves_TRASH").isShown());
    ASSERT_TRUE(sheet.row("AX_Surf_DOWNLOAD").press());
    settle();
    EXPECT_EQ(server().downloadRequests(), QStringList{"Surf"});
    EXPECT_FALSE(sheet.row("AX_Surf_DOWNLOAD").exists());  // a progress indicator instead
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));

    ASSERT_TRUE(sheet.row("AX_Waves_TRASH").press());
    settle();
    ASSERT_NE(controller().deleteAlert(), nullptr);
    controller().deleteAlert()->reject();
    settle();

    model().backgroundSoundsTableSelectedSoundID = QString("Surf");  // still downloading: its group plays
    settle();
    EXPECT_EQ(sounds().selectedSound().identifier, "Ocean");
    sheet.cancel();
    settle();
    EXPECT_FALSE(page().sheet().isOpen());
    EXPECT_EQ(sounds().selectedSound().identifier, "Waves");  // the earlier choice, sent back
}

TEST_F(AudioBackgroundSoundsPageTest, TheTimerSheetEditsAtOnceCancelRestoresAndTheRowCountsDown) {
    sounds().setTimerOption(1);
    sounds().setTimerDuration(600);
    showPage();
    settle();
    EXPECT_EQ(page().row("AX_BACKGROUND_SOUND_TIMER_CHOOSE").exists(), true);
    Inspector sheet = openSheet("AX_BACKGROUND_SOUND_TIMER_CHOOSE");
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_TRUE(sheet.row("AX_BACKGROUND_SOUNDS_TIMER_DURATION").isShown());
    EXPECT_FALSE(sheet.row("AX_BACKGROUND_SOUNDS_TIMER_END").exists());
    ASSERT_TRUE(sheet.row("AX_BACKGROUND_SOUNDS_TIMER_TOGGLE").set(true));
    ASSERT_TRUE(sheet.row("AX_BACKGROUND_SOUNDS_TIMER_DURATION").set(45.0));
    EXPECT_EQ(sounds().timerDuration(), 2700.0);
    ASSERT_TRUE(sheet.row("AX_BACKGROUND_SOUNDS_TIMER_OPTIONS").set(0));
    settle();
    EXPECT_TRUE(sheet.row("AX_BACKGROUND_SOUNDS_TIMER_END").isShown());
    EXPECT_FALSE(sheet.row("AX_BACKGROUND_SOUNDS_TIMER_DURATION").exists());
    ASSERT_TRUE(sheet.row("AX_BACKGROUND_SOUNDS_TIMER_END").set(QTime(21, 30)));
    EXPECT_EQ(model().backgroundSoundsTimerEndInterval->toLocalTime().time(), QTime(21, 30));
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
    sheet.cancel();
    settle();
    EXPECT_FALSE(sounds().timerEnabled());
    EXPECT_EQ(sounds().timerOption(), 1);
    EXPECT_EQ(sounds().timerDuration(), 600.0);

    // Running: a countdown that follows the scheduler's clock.
    sounds().setTimerEnabled(true);
    sounds().setEnabled(true);
    const double end = backgroundSoundReferenceDate().msecsTo(backgroundSoundNow().addSecs(90)) / 1000.0;
    sounds().setActiveTimerEndTime(end);
    settle();
    ASSERT_TRUE(page().row("TimerCountDown").isShown());
    EXPECT_EQ(page().row("TimerCountDown").accessibleValue(), "1:30");
    scheduler().advance(1000);
    settle();
    EXPECT_EQ(page().row("TimerCountDown").accessibleValue(), "1:29");
    scheduler().advance(120000);
    settle();
    sounds().setActiveTimerEndTime(end);  // a re-read finds it past
    settle();
    EXPECT_FALSE(page().row("TimerCountDown").exists());
}

// Cancel of the timer sheet puts back what the sheet stored of its five
// values, untouched writes nothing, and a forced switch stays as forced.
TEST_F(AudioBackgroundSoundsPageTest, CancellingTheTimerSheetPutsBackWhatItStored) {
    sounds().setTimerOption(1);
    showPage();
    settle();
    const struct {
        const char* name;
        bool forced, edited;
    } cases[] = {{"untouched", false, false}, {"edited", false, true}, {"both switches forced", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.forced)
            forceValues(services(), Sounds::kDomain, {{Sounds::kTimerEnabled, true}, {Sounds::kTimerOnlyFirstSession, true}});
        controller().readPreferences(nullptr);
        settle();
        const QVariantMap before = services().preferences().values(Sounds::kDomain);
        Inspector sheet = openSheet("AX_BACKGROUND_SOUND_TIMER_CHOOSE");
        ASSERT_TRUE(sheet.isOpen());
        int posts = 0;
        const Platform::Subscription counting = services().distributedCenter().observe(
            Platform::PreferenceStore::defaultNotificationName(Sounds::kDomain),
            [&posts](const Platform::Notification&) { ++posts; });
        if (c.edited) {
            model().backgroundSoundsTimerEnabled = !model().backgroundSoundsTimerEnabled.get();
            model().duration = 45;
            model().backgroundSoundsTimerOption = 0;
            model().backgroundSoundsTimerAlwaysEnabled = !model().backgroundSoundsTimerAlwaysEnabled.get();
        }
        const int written = posts;
        sheet.cancel();
        settle();
        EXPECT_EQ(posts - written, c.edited ? 1 : 0);  // in one write
        EXPECT_EQ(services().preferences().values(Sounds::kDomain), before);
    }
    clearForcedValues(services());
}

TEST_F(AudioBackgroundSoundsPageTest, TheFilterSheetTurnsSoundsOnWhileShapingAndOkOrCancelPutThemBack) {
    showPage();
    settle();
    Inspector sheet = openSheet("AX_BACKGROUND_SOUND_FILTER_CHOOSE");
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_FALSE(sheet.row("AX_BACKGROUND_SOUND_FILTER_OPTION").exists());
    ASSERT_TRUE(sheet.row("AX_BACKGROUND_SOUNDS_FILTER").set(true));
    settle();
    ASSERT_TRUE(sheet.row("AX_BACKGROUND_SOUND_FILTER_OPTION").isShown());
    Vistra::Row chart = sheet.row("AX_BACKGROUND_SOUNDS_FILTER_CHART");
    ASSERT_TRUE(chart.set(QPointF(0.3, -0.2)));  // as a drag leaves it
    settle();
    EXPECT_TRUE(sounds().enabled());
    EXPECT_EQ(sounds().tinnitusFilterPoint(), QPointF(0.3, -0.2));
    // Read as the pad shows it under its grid.
    EXPECT_EQ(chart.accessibleValue(), "Pitch 30%, width -20%");
    // The named move actions step by a tenth and stay on the pad.
    auto* pad = qobject_cast<BVPChartForEQWidget*>(chart.control());
    ASSERT_NE(pad, nullptr);
    QAccessibleInterface* padAccess = QAccessible::queryAccessibleInterface(pad);
    ASSERT_TRUE(padAccess && padAccess->actionInterface());
    EXPECT_TRUE(padAccess->actionInterface()->actionNames().contains("Move up"));
    pad->setValue({0.3, 0.95});
    padAccess->actionInterface()->doAction("Move up");
    settle();
    EXPECT_EQ(model().backgroundSoundsTinnitusFilterPoint.get(), QPointF(0.3, 1.0));
    ASSERT_TRUE(chart.set(QPointF(0.3, -0.2)));
    settle();
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
    ASSERT_TRUE(sheet.pressDefault());
    settle();
    EXPECT_FALSE(sounds().enabled());
    EXPECT_FALSE(sounds().isStored(Sounds::kEnabled));  // as before: never stored
    EXPECT_TRUE(sounds().tinnitusFilterEnabled());
    EXPECT_EQ(sounds().tinnitusFilterPoint(), QPointF(0.3, -0.2));

    sheet = openSheet("AX_BACKGROUND_SOUND_FILTER_CHOOSE");
    ASSERT_TRUE(sheet.row("AX_BACKGROUND_SOUND_FILTER_OPTION").set(0));  // the other mode: the point goes home
    settle();
    EXPECT_EQ(sounds().tinnitusFilterPoint(), QPointF(0, 0));
    EXPECT_TRUE(sounds().enabled());
    ASSERT_TRUE(sheet.row("AX_BACKGROUND_SOUNDS_FILTER_BALANCE").set(0.5));
    sheet.cancel();
    settle();
    EXPECT_FALSE(sounds().enabled());
    EXPECT_EQ(sounds().tinnitusFilterMode(), 1);
    EXPECT_EQ(sounds().tinnitusFilterPoint(), QPointF(0.3, -0.2));
    // The balance is not Cancel's to restore: it stays as set, and shows so.
    EXPECT_EQ(sounds().tinnitusBalance(), 0.5);
    EXPECT_TRUE(sounds().isStored(Sounds::kTinnitusBalance));
    EXPECT_EQ(model().backgroundSoundsTinnitusBalance.get(), 0.5f);
    // The point is read in whole hundredths, halves away from zero.
    const struct {
        QPointF point;
        const char* text;
    } points[] = {
        {{0.125, -0.125}, "Pitch 13%, width -13%"},
        {{0.375, -0.004}, "Pitch 38%, width 0%"},
        {{1.0, -1.0}, "Pitch 100%, width -100%"},
    };
    for (const auto& p : points) EXPECT_EQ(BackgroundSoundsView::filterPointDescription(p.point), p.text);
    // Two plain integers, whatever the locale would make of a number.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    EXPECT_EQ(BackgroundSoundsView::filterPointDescription({0.125, -0.125}), "Pitch 13%, width -13%");
    QLocale::setDefault(before);
}

// While the filter sheet shows, values read again (another process changed
// the volume) are not the user's shaping: the filter the user turned off
// stays off, its point stays where it was and the sounds stay as they were.
TEST_F(AudioBackgroundSoundsPageTest, AReadWhileTheFilterSheetShowsKeepsWhatTheUserChose) {
    sounds().setTinnitusFilterEnabled(true);
    sounds().setTinnitusFilterPoint({0.3, -0.2});
    showPage();
    settle();
    Inspector sheet = openSheet("AX_BACKGROUND_SOUND_FILTER_CHOOSE");
    ASSERT_TRUE(sheet.row("AX_BACKGROUND_SOUNDS_FILTER").set(false));
    settle();
    ASSERT_FALSE(sounds().tinnitusFilterEnabled());
    const bool soundsOn = sounds().enabled();

    sounds().setRelativeVolume(0.3);
    settle();
    EXPECT_EQ(model().backgroundSoundVolume.get(), 0.3f);   // read again
    EXPECT_FALSE(sounds().tinnitusFilterEnabled());
    EXPECT_FALSE(sheet.row("AX_BACKGROUND_SOUNDS_FILTER").isOn());
    EXPECT_EQ(sounds().tinnitusFilterPoint(), QPointF(0.3, -0.2));
    EXPECT_EQ(sounds().enabled(), soundsOn);
}

// Another window or program changes a value a sheet shows while it is
// open: the sheet's Cancel, and the filter sheet's OK, put back only what the
// sheet itself changed; the other change stays.
TEST_F(AudioBackgroundSoundsPageTest, CancelAndOkKeepWhatAnotherWindowChangedWhileTheSheetWasOpen) {
    sounds().setTimerOption(1);
    sounds().setTimerDuration(1800);
    sounds().setTinnitusFilterPoint({0.3, -0.2});
    showPage();
    settle();
    const auto elsewhere = [this](const QVariantMap& values) {
        writeAsAnotherProcess(services(), Sounds::kDomain, values);
        settle();
    };
    const auto shape = [this] {
        model().backgroundSoundsTinnitusFilterPoint = QPointF(0.4, 0.1);  // turns the sounds and the filter on
        settle();
    };
    const BackgroundSound otherSound = *BackgroundSound::defaultSoundForGroup(2);
    const struct {
        const char* name;
        const char* chooseKey;
        bool ok;
        std::function<void()> changes, check;
    } cases[] = {
        {"timer", "AX_BACKGROUND_SOUND_TIMER_CHOOSE", false,
         [&] {
             model().duration = 45;
             elsewhere({{Sounds::kTimerEnabled, true}, {Sounds::kTimerOption, 0}, {Sounds::kTimerOnlyFirstSession, true}});
         },
         [this] {
             EXPECT_EQ(sounds().timerDuration(), 1800.0);  // the sheet's own change goes
             EXPECT_TRUE(sounds().timerEnabled());
             EXPECT_EQ(sounds().timerOption(), 0);
             EXPECT_TRUE(sounds().timerOnlyFirstSession());
         }},
        {"filter, Cancel", "AX_BACKGROUND_SOUND_FILTER_CHOOSE", false,
         [&] {
             elsewhere({{Sounds::kTinnitusFilterMode, 0}});
             shape();
         },
         [this] {
             EXPECT_EQ(sounds().tinnitusFilterPoint(), QPointF(0.3, -0.2));
             EXPECT_FALSE(sounds().enabled());
             EXPECT_FALSE(sounds().tinnitusFilterEnabled());
             EXPECT_EQ(sounds().tinnitusFilterMode(), 0);
         }},
        // Sounds another window turned on stay on, through OK and through
        // the filter turned off again.
        {"filter, OK", "AX_BACKGROUND_SOUND_FILTER_CHOOSE", true,
         [&] {
             elsewhere({{Sounds::kEnabled, true}});
             shape();
             model().tinnitusFilterEnabled = false;
             settle();
         },
         [this] {
             EXPECT_TRUE(sounds().enabled());
             EXPECT_FALSE(sounds().tinnitusFilterEnabled());
             EXPECT_EQ(sounds().tinnitusFilterPoint(), QPointF(0.4, 0.1));
         }},
        {"sound", "AX_BACKGROUND_SOUND_CHOOSE", false,
         [&] {
             sounds().setSelectedSound(otherSound);
             settle();
         },
         [&] { EXPECT_EQ(sounds().selectedSound(), otherSound); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Inspector sheet = openSheet(c.chooseKey);
        ASSERT_TRUE(sheet.isOpen());
        c.changes();
        if (c.ok) ASSERT_TRUE(sheet.pressDefault());
        else sheet.cancel();
        settle();
        c.check();
        elsewhere({{Sounds::kEnabled, false}, {Sounds::kTinnitusFilterMode, 1}});
    }
}

// A start stores only the timer's end time, and only while none is stored;
// a sheet cancelled untouched stores nothing, even defaults it writes back.
TEST_F(AudioBackgroundSoundsPageTest, StartingAndCancellingUntouchedSheetsStoreNothingNew) {
    showPage();
    settle();
    const QVariantMap started = services().preferences().values(Sounds::kDomain);
    EXPECT_EQ(started.keys(), QStringList{Sounds::kTimerEndTime});
    for (const char* key : {"AX_BACKGROUND_SOUND_TIMER_CHOOSE", "AX_BACKGROUND_SOUND_FILTER_CHOOSE",
                            "AX_BACKGROUND_SOUND_CHOOSE"}) {
        Inspector sheet = openSheet(key);
        ASSERT_TRUE(sheet.isOpen()) << key;
        sheet.cancel();
        settle();
        EXPECT_EQ(services().preferences().values(Sounds::kDomain), started) << key;
    }
    BVPAudioViewController again;
    settle();
    EXPECT_EQ(services().preferences().values(Sounds::kDomain), started);

    // What a sheet did change, its Cancel puts back; a value nothing was
    // stored for goes back to being unstored, not to its default written.
    const QString otherSound = BackgroundSound::defaultSoundForGroup(2)->identifier;
    const struct {
        const char* chooseKey;
        std::function<void(Inspector&)> change;
    } sheets[] = {
        {"AX_BACKGROUND_SOUND_CHOOSE", [&](Inspector&) { model().backgroundSoundsTableSelectedSoundID = otherSound; }},
        {"AX_BACKGROUND_SOUND_TIMER_CHOOSE",
         [](Inspector& sheet) {
             ASSERT_TRUE(sheet.row("AX_BACKGROUND_SOUNDS_TIMER_TOGGLE").set(true));
             ASSERT_TRUE(sheet.row("AX_BACKGROUND_SOUNDS_TIMER_OPTIONS").set(0));
         }},
        // Shaping turns the sounds and the filter on.
        {"AX_BACKGROUND_SOUND_FILTER_CHOOSE",
         [this](Inspector&) { model().backgroundSoundsTinnitusFilterPoint = QPointF(0.4, 0.1); }},
    };
    for (const auto& c : sheets) {
        Inspector sheet = openSheet(c.chooseKey);
        ASSERT_TRUE(sheet.isOpen()) << c.chooseKey;
        c.change(sheet);
        settle();
        EXPECT_NE(services().preferences().values(Sounds::kDomain), started) << c.chooseKey;
        sheet.cancel();
        settle();
        EXPECT_EQ(services().preferences().values(Sounds::kDomain), started) << c.chooseKey;
    }
    EXPECT_EQ(sounds().selectedSound(), *BackgroundSound::defaultSoundForGroup(1));
}

// The timer row says the timer is off, how long it runs or when it stops
// (while no countdown runs), and the filter row says off or its mode. A
// stored length or time the sheet cannot offer shows as the sheet shows it,
// and stays stored as it is.
TEST_F(AudioBackgroundSoundsPageTest, TheTimerAndFilterRowsSayWhatTheyAreSetTo) {
    const ScopedDefaultLocale american(QLocale(QStringLiteral("en_US")));
    const QDateTime nineThirty(QDate(2030, 3, 4), QTime(21, 30));  // local time
    const double nineThirtyStored = backgroundSoundReferenceDate().msecsTo(nineThirty) / 1000.0;
    showPage();
    settle();
    EXPECT_EQ(page().row("TimerStatus").text(), "Off");
    EXPECT_EQ(page().row("FilterStatus").text(), "Off");

    sounds().setTimerEnabled(true);
    const struct {
        bool soundsOn;
        int option;
        double duration;
        double endTime;
        double activeEndTime;
        const char* shown;
        double sheetMinutes;
    } timers[] = {
        {false, 1, 1800, nineThirtyStored, 0, "30 minutes", 30},
        {false, 1, 90, nineThirtyStored, 0, "1 minute and 30 seconds", 1.5},
        {false, 1, 3600, nineThirtyStored, 0, "1 hour", 60},
        {false, 1, 5430, nineThirtyStored, 0, "1 hour, 30 minutes, and 30 seconds", 90.5},
        // The length as stored, also outside what the sheet offers.
        {false, 1, 0, nineThirtyStored, 0, "0 seconds", 0},
        {false, 1, -600, nineThirtyStored, 0, "0 seconds", -10},
        {false, 1, 9000, nineThirtyStored, 0, "2 hours and 30 minutes", 150},
        // Too long to count: the text stops at a thousand years.
        {false, 1, 1e300, nineThirtyStored, 0, "8888888 hours, 53 minutes, and 20 seconds", 1e300 / 60},
        {false, 7, 1800, nineThirtyStored, 0, "30 minutes", 30},
        {false, 0, 1800, nineThirtyStored, 0, "9:30 PM", 30},
        // An end no day has: the time the sheet's picker shows (the last one read).
        {false, 0, 1800, 1e300, 0, "9:30 PM", 30},
        // Sounds on and no running end ahead (past, none, or no day): no status.
        {true, 1, 1800, nineThirtyStored, 0, nullptr, 30},
        {true, 1, 9000, nineThirtyStored, 1e300, nullptr, 150},
        {true, 0, 1800, 1e300, -1e300, nullptr, 30},
    };
    for (const auto& t : timers) {
        sounds().setEnabled(t.soundsOn);
        sounds().setTimerOption(t.option);
        sounds().setTimerDuration(t.duration);
        sounds().setTimerEndTime(t.endTime);
        sounds().setActiveTimerEndTime(t.activeEndTime);
        controller().readPreferences(nullptr);  // a change of the duration alone does not re-read
        settle();
        if (t.shown)
            EXPECT_EQ(page().row("TimerStatus").text(), QString::fromUtf8(t.shown)) << t.duration << " " << t.endTime;
        else
            EXPECT_FALSE(page().row("TimerStatus").exists()) << page().row("TimerStatus").text().toStdString();
        EXPECT_EQ(model().duration.get(), t.sheetMinutes) << t.duration;
        EXPECT_EQ(model().backgroundSoundsTimerOption.get(), t.option == 0 ? 0 : 1);
        EXPECT_EQ(model().backgroundSoundsTimerEndInterval->toLocalTime().time(), QTime(21, 30));
        // Read, never written back.
        EXPECT_EQ(sounds().timerDuration(), t.duration);
        EXPECT_EQ(sounds().timerEndTime(), t.endTime);
        EXPECT_EQ(sounds().timerOption(), t.option);
    }
    Inspector sheet = openSheet("AX_BACKGROUND_SOUND_TIMER_CHOOSE");
    EXPECT_EQ(sheet.row("AX_BACKGROUND_SOUNDS_TIMER_OPTIONS").value().toInt(), 0);
    sheet.cancel();
    settle();
    EXPECT_EQ(sounds().timerEndTime(), 1e300);

    sounds().setTinnitusFilterEnabled(true);
    for (const auto& [mode, shown] : {std::pair{1, "Fine"}, std::pair{0, "Coarse"}, std::pair{5, "Coarse"}}) {
        sounds().setTinnitusFilterMode(mode);
        controller().readPreferences(nullptr);
        settle();
        EXPECT_EQ(page().row("FilterStatus").text(), QString::fromUtf8(shown));
        // The model holds the mode as stored, so a Cancel puts back what was there.
        EXPECT_EQ(model().backgroundSoundsTinnitusFilterMode.get(), mode);
    }
}

// The sheet's minutes field shows the length as stored; what the user enters
// is written within the 1 to 99 minutes it offers.
TEST_F(AudioBackgroundSoundsPageTest, TheMinutesFieldShowsTheStoredLengthAndWritesWithinItsBounds) {
    const ScopedDefaultLocale american(QLocale(QStringLiteral("en_US")));
    sounds().setTimerOption(1);
    showPage();
    settle();
    const struct {
        double stored, shown;
        const char* said;
    } lengths[] = {{9000, 150, "150 minutes"}, {60, 1, "1 minute"}, {1e300, 99, "99 minutes"}};
    for (const auto& l : lengths) {
        sounds().setTimerDuration(l.stored);
        controller().readPreferences(nullptr);
        settle();
        Inspector sheet = openSheet("AX_BACKGROUND_SOUND_TIMER_CHOOSE");
        Vistra::Row minutes = sheet.row("AX_BACKGROUND_SOUNDS_TIMER_DURATION");
        EXPECT_EQ(minutes.value().toDouble(), l.shown) << l.stored;
        EXPECT_EQ(minutes.accessibleValue(), QString::fromUtf8(l.said));
        sheet.cancel();
        settle();
        EXPECT_EQ(sounds().timerDuration(), l.stored);  // nothing written back
    }
    sounds().setTimerDuration(9000);
    controller().readPreferences(nullptr);
    settle();
    Inspector sheet = openSheet("AX_BACKGROUND_SOUND_TIMER_CHOOSE");
    for (const auto& [entered, written] : {std::pair{120.0, 5940.0}, std::pair{0.5, 60.0}, std::pair{45.0, 2700.0}}) {
        ASSERT_TRUE(sheet.row("AX_BACKGROUND_SOUNDS_TIMER_DURATION").set(entered));
        settle();
        EXPECT_EQ(sounds().timerDuration(), written) << entered;
    }
}

// A new time clears the picker's focus state, yet the field keeps the
// keyboard focus: each arrow key that steps the time is a new time, and a
// field that let go of the focus at the first step would leave a keyboard
// user no way to step on to the time wanted.
TEST_F(AudioBackgroundSoundsPageTest, ANewTimeLeavesTheFieldFocusedForTheNextStep) {
    sounds().setTimerOption(0);
    showPage();
    settle();
    Inspector sheet = openSheet("AX_BACKGROUND_SOUND_TIMER_CHOOSE");
    Vistra::Row picker = sheet.row("AX_BACKGROUND_SOUNDS_TIMER_END");
    ASSERT_TRUE(picker.isShown());
    picker.control()->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_EQ(sheet.window()->focusWidget(), picker.control());
    ASSERT_TRUE(picker.set(QTime(7, 15)));
    settle();
    EXPECT_EQ(sheet.window()->focusWidget(), picker.control());
    QTime shown = model().backgroundSoundsTimerEndInterval->toLocalTime().time();
    EXPECT_EQ(shown, QTime(7, 15));
    for (int step = 1; step <= 2; ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(sheet.window()->focusWidget(), picker.control());
        tapKey(picker.control(), Qt::Key_Up);
        settle();
        const QTime stepped = model().backgroundSoundsTimerEndInterval->toLocalTime().time();
        EXPECT_NE(stepped, shown);
        shown = stepped;
    }
}

// Each "Choose…" is read with what it chooses and opens a dialog named after it.
TEST_F(AudioBackgroundSoundsPageTest, EachChooseButtonIsNamedAndOpensADialogNamedAfterWhatItChooses) {
    showPage();
    settle();
    const struct {
        const char* chooseKey;
        QString name;
        QString title;
    } sheets[] = {
        {"AX_BACKGROUND_SOUND_CHOOSE", "Choose Sound…", localized("audio.backgroundSoundSelect")},
        {"AX_BACKGROUND_SOUND_FILTER_CHOOSE", "Choose Tinnitus Filter…",
         hearingLocalizedString("ComfortSoundsTinnitusFilterTitle")},
        {"AX_BACKGROUND_SOUND_TIMER_CHOOSE", "Choose Timer…", hearingLocalizedString("ComfortSoundTimerViewTitle")},
    };
    QStringList titles;
    for (const auto& s : sheets) {
        EXPECT_EQ(page().row(s.chooseKey).text(), localized("global.choose")) << s.chooseKey;
        EXPECT_EQ(page().row(s.chooseKey).accessibleName(), s.name) << s.chooseKey;
        Inspector sheet = openSheet(s.chooseKey);
        ASSERT_TRUE(sheet.isOpen()) << s.chooseKey;
        EXPECT_EQ(sheet.window()->windowTitle(), s.title) << s.chooseKey;
        titles << sheet.window()->windowTitle();
        sheet.cancel();
        settle();
    }
    titles.removeDuplicates();
    EXPECT_EQ(titles.size(), 3);
}

// "Learn more…" is one Tab stop after the switch, read as a link (not as
// text holding one) that opens the section's help.
TEST_F(AudioBackgroundSoundsPageTest, LearnMoreIsALinkTabAndAScreenReaderReach) {
    QStringList opened;
    BVPHelp::setHandler([&opened](const QString& anchor) { opened << anchor; });
    showPage();
    settle();
    QWidget* label = page().row("AX_BACKGROUND_SOUNDS_LEARN_MORE").control();
    ASSERT_NE(label, nullptr);
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(label);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), localized("global.link.learnMore"));
    EXPECT_EQ(link->childCount(), 0);
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(opened, QStringList{"brivel-audio-background-sounds"});

    pageWidget().activateWindow();
    QApplication::setActiveWindow(&pageWidget());
    page().row("AX_BACKGROUND_SOUNDS").control()->setFocus(Qt::TabFocusReason);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(QApplication::focusWidget(), &tab);
    EXPECT_EQ(QApplication::focusWidget(), label);
    EXPECT_TRUE(passesAccessibilityAudit(&pageWidget(), page()));
    BVPHelp::setHandler(nullptr);
}

// Every sound's Download (or Delete) button is named for its sound, as its
// tooltip says, and shows its symbol alone: no text of it is cut short at
// the width the sheet gives it, and nothing of it lies outside the list.
TEST_F(AudioBackgroundSoundsPageTest, EachAssetButtonNamesItsSoundAndShowsWhole) {
    server().setAssets({{"Waves", 4, 1000000, true, false}, {"Surf", 4, 2000000, false, false}});
    showPage();
    settle();
    Inspector sheet = openSheet("AX_BACKGROUND_SOUND_CHOOSE");
    int buttons = 0;
    QStringList names;
    for (const auto& entry : model().backgroundListEntries.get()) {
        const QString id = entry->soundID.get();
        const bool downloaded = entry->isDownloaded.get();
        const Vistra::Row row = sheet.row("AX_" + id + (downloaded ? "_TRASH" : "_DOWNLOAD"));
        ASSERT_TRUE(row.exists()) << id.toStdString();
        const QString name = (downloaded ? QStringLiteral("Delete %1") : QStringLiteral("Download %1")).arg(entry->name.get());
        EXPECT_EQ(row.accessibleName(), name);
        auto* button = qobject_cast<QAbstractButton*>(row.control());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), name);
        EXPECT_FALSE(button->icon().isNull()) << id.toStdString();
        EXPECT_GE(button->sizeHint().width(), QFontMetrics(button->font()).horizontalAdvance(button->text()) +
                                                  button->iconSize().width());
        EXPECT_GE(button->width(), button->sizeHint().width());
        names << name;
        ++buttons;
    }
    EXPECT_EQ(buttons, int(model().backgroundListEntries->size()));
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());  // told apart by their names
    QWidget* surf = sheet.row("AX_Surf_DOWNLOAD").control();
    EXPECT_EQ(surf->visibleRegion(), QRegion(surf->rect()));
    EXPECT_TRUE(passesAccessibilityAudit(sheet.window(), sheet));
}

// Opening the page and its sheets, and cancelling them untouched, writes
// nothing once the timer's end time is stored.
TEST_F(AudioBackgroundSoundsPageTest, OpeningThePageAgainWritesNothing) {
    controller();
    settle();
    std::vector<PreferenceStore::Access> writes;
    PreferenceStore::setAccessObserver([&writes](const PreferenceStore::Access& access) {
        if (access.kind != PreferenceStore::Access::Kind::Read) writes.push_back(access);
    });
    {
        BVPAudioViewController again;
        settle();
    }
    showPage();
    settle();
    for (const char* key : {"AX_BACKGROUND_SOUND_TIMER_CHOOSE", "AX_BACKGROUND_SOUND_FILTER_CHOOSE",
                            "AX_BACKGROUND_SOUND_CHOOSE"}) {
        Inspector sheet = openSheet(key);
        sheet.cancel();
        settle();
    }
    PreferenceStore::setAccessObserver(nullptr);
    for (const auto& w : writes) ADD_FAILURE() << "wrote " << w.domain.toStdString() << "/" << w.key.toStdString();
}

