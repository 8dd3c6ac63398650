/*
 * Drives the sticky keys and slow keys settings through the model, the page rows and the two
 * options sheets, and compares each with what is stored. A change in the model or a sheet is
 * written at once, while a change made elsewhere reaches the model only through the controller's
 * delayed read, so tests call readNow between such a write and their checks. The Cancel tests let
 * the sheet write first, then check what is put back in the store and the model, and in some cases
 * how many notifications that took.
 */
#include "KeyboardPageFixture.h"

#include "Pages/Keyboard/KeyboardNavKeys.h"
#include "Platform/Support/BVAssistiveControl.h"
#include "Platform/Support/BVKeyboard.h"
#include "Platform/Support/BVVirtualKeyboard.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PreferenceFileBytes.h"
#include "Support/PreferenceWriters.h"
#include "Vistra/Slider.h"

#include <QSlider>

using Vistra::Row;

// The sticky keys and slow keys section, its controller and its two sheets.

class PhysicalKeyboardTest : public KeyboardPageTest {};

// Both values are stored before physicalModel() first makes the controller, so the model could
// show them early only if it read without waiting.
TEST_F(PhysicalKeyboardTest, TheModelShowsItsDefaultsUntilTheDelayedReadThenTheStoredValues) {
    BVSlowKeysSetDelayInterval(120);
    BVStickyKeysPlaySoundForModifierSetEnabled(false);
    BVPPhysicalKeyboardViewModel& m = physicalModel();
    // The read is due 300 ms after the controller is made. At 299 ms the model still has its
    // defaults, 250 and beep on, and the next millisecond brings the stored 120 and beep off.
    scheduler().advance(299);
    EXPECT_EQ(m.slowKeysChangeAcceptanceDelay.get(), 250.0);
    EXPECT_TRUE(m.stickyKeysBeepOnModifier.get());
    scheduler().advance(1);
    EXPECT_EQ(m.slowKeysChangeAcceptanceDelay.get(), 120.0);
    EXPECT_FALSE(m.stickyKeysBeepOnModifier.get());
    // The two writes came before the controller existed, so the first read is the only one.
    EXPECT_EQ(physical().preferenceReads(), 1);
}

// The delay in force reaches the model as stored, also outside the slider's
// 1 to 500 ms: 0 while slow keys are off, or more than 500. Reading writes
// nothing, and neither does Cancel after no change.
TEST_F(PhysicalKeyboardTest, TheDelayInForceIsReadAsStoredAndCancelAfterNoChangeWritesNothing) {
    showPage();
    for (const std::int64_t delay : {std::int64_t(0), std::int64_t(700)}) {
        SCOPED_TRACE(delay);
        // A delay of 0 goes with slow keys off, and 700 with slow keys on.
        BVSlowKeysSetEnabled(delay != 0);
        BVSlowKeysSetDelayInterval(delay);
        readNow();
        countPosts(BVDomainKeyboardSettingsDidChangeNotification);
        // countPosts does not reset the count. In the second round the observer of the first one
        // has also counted the two setup writes above, so the count must start again from zero.
        posts = 0;
        ASSERT_TRUE(page().rowWithText("Slow Keys Options").press());
        settle();
        EXPECT_EQ(physicalModel().slowKeysChangeAcceptanceDelay.get(), double(delay));
        sheet().cancel();
        // Gives a delayed read the time to run, so the checks below also cover what it might have
        // changed.
        readNow();
        EXPECT_EQ(posts, 0);
        // Compared with the raw stored value, which shows that 700 was not cut to 500 nor 0 raised
        // to 1.
        EXPECT_EQ(stored(kAccessibilityTestDomain, QString::fromLatin1(BVSlowKeysDelayIntervalKey)), QVariant(qint64(delay)));
        EXPECT_EQ(physicalModel().slowKeysChangeAcceptanceDelay.get(), double(delay));
    }
}

TEST_F(PhysicalKeyboardTest, EachSettingIsWrittenFromTheModelAndReReadOnAnotherProcesssChange) {
    BVPPhysicalKeyboardViewModel& m = physicalModel();
    // Runs the first read before the model is changed, so that it cannot fall among the writes and
    // be counted below.
    readNow();
    m.stickyKeysToggle = true;
    m.stickyKeysEnableKeyboardShortcut = false;
    m.stickyKeysDisplayOnScreen = false;
    m.stickyKeysSelectDisplayLocation = 3;
    m.slowKeysEnableClickSounds = false;
    // The store holds whole milliseconds and the fraction is dropped, not rounded: 321.9 is stored
    // as 321.
    m.slowKeysChangeAcceptanceDelay = 321.9;
    EXPECT_TRUE(BVStickyKeysIsEnabled());
    EXPECT_FALSE(BVStickyKeysEnableWithShiftKeyIsEnabled());
    EXPECT_FALSE(BVStickyKeysDisplayModifierIsEnabled());
    EXPECT_EQ(BVStickyKeysScreenLocation(), 3);
    EXPECT_FALSE(BVSlowKeysPlaySoundForKeyIsEnabled());
    EXPECT_EQ(BVSlowKeysDelayInterval(), 321);

    const int reads = physical().preferenceReads();
    readNow();
    EXPECT_EQ(physical().preferenceReads(), reads);  // its own writes bring no re-read

    // Two keys change with a single notification, and one delayed read must pick up both.
    writeAsAnotherProcess(services(), {{BVSlowKeysEnabledKey, true}, {BVStickyKeysScreenLocationKey, 1}},
                          BVDomainKeyboardSettingsDidChangeNotification);
    readNow();
    EXPECT_TRUE(m.slowKeysToggle.get());
    EXPECT_EQ(m.stickyKeysSelectDisplayLocation.get(), 1);
}

TEST_F(PhysicalKeyboardTest, TurningSlowKeysOnStoresTheDelayWithinItsRangeAndOffStoresNoDelay) {
    BVPPhysicalKeyboardViewModel& m = physicalModel();
    readNow();
    const struct {
        double modelDelay;
        bool on;
        // The delay expected in the store after the switch. Turning on drops the fraction and
        // keeps the result within 1 to 500, so 250.7 gives 250, 0 gives 1 and 900 gives 500.
        // Turning off stores 0 whatever the model's delay is.
        std::int64_t stored;
    } cases[] = {{250.7, true, 250}, {250.7, false, 0}, {0.0, true, 1}, {900.0, true, 500}, {900.0, false, 0}};
    for (const auto& c : cases) {
        // Sets the delay in the model without writing it, so what the store holds afterwards comes
        // from the switch alone.
        m.updateProgrammatically([&] { m.slowKeysChangeAcceptanceDelay = c.modelDelay; });
        m.slowKeysToggle = c.on;
        EXPECT_EQ(BVSlowKeysIsEnabled(), c.on) << c.modelDelay;
        EXPECT_EQ(BVSlowKeysDelayInterval(), c.stored) << c.modelDelay;
    }
    // The state goes first, then the delay.
    QStringList order;
    // Notes the state and the delay as stored at the moment of each post, which makes the order of
    // the two writes visible.
    const Platform::Subscription watch = services().distributedCenter().observe(
        QString::fromLatin1(BVDomainKeyboardSettingsDidChangeNotification), [&](const Platform::Notification&) {
            order << QStringLiteral("%1/%2").arg(BVSlowKeysIsEnabled()).arg(BVSlowKeysDelayInterval());
        });
    m.updateProgrammatically([&] { m.slowKeysChangeAcceptanceDelay = 120; });
    m.slowKeysToggle = true;
    m.slowKeysToggle = false;
    // Each switch makes two posts. Turning on gives 1/0, the new state with the old delay, then
    // 1/120. Turning off gives 0/120, then 0/0. The programmatic change to 120 adds no entry.
    EXPECT_EQ(order, (QStringList{"1/0", "1/120", "0/120", "0/0"}));

    // A stored 0 reads as it is (the slider shows it at its short end);
    // turning them on stores the shortest delay the slider has: they need one.
    physical().readPreferences(nullptr);
    readNow();
    EXPECT_EQ(m.slowKeysChangeAcceptanceDelay.get(), 0.0);
    EXPECT_EQ(BVSlowKeysDelayInterval(), 0);
    m.slowKeysToggle = true;
    EXPECT_EQ(BVSlowKeysDelayInterval(), 1);
}

TEST_F(PhysicalKeyboardTest, StickyKeysMayNotBeSwitchedWhileSwitchControlOrTheOnScreenKeyboardRuns) {
    showPage();
    EXPECT_FALSE(page().row("AX_STICKY_KEYS").isDisabled());
    // Switch control alone is on at this point, so it must be what disables the row.
    BVSwitchControlSetEnabled(true, false);  // its notification brings a read
    readNow();
    EXPECT_FALSE(physicalModel().stickyKeysToggleAllowed.get());
    EXPECT_TRUE(page().row("AX_STICKY_KEYS").isDisabled());
    // The info button sits outside the switch: the sheet still opens.
    ASSERT_TRUE(page().rowWithText("Sticky Keys Options").press());
    settle();
    EXPECT_TRUE(sheet().isOpen());
    sheet().cancel();
    settle();

    // Switch control goes off again before the on-screen keyboard goes on, so the row can be
    // disabled only because of the keyboard.
    BVSwitchControlSetEnabled(false, false);
    BVVirtualKeyboardSetEnabled(true, false, false, false);
    // The test asks for this read itself and does not rely on a notification to bring it.
    physical().readPreferences(nullptr);
    readNow();
    EXPECT_TRUE(page().row("AX_STICKY_KEYS").isDisabled());
}

TEST_F(PhysicalKeyboardTest, CancelWritesBackWhatChangedInOneWriteAndAForcedKeyAloneKeepsItsValue) {
    // A beep that is on and location 2 are what Cancel has to bring back. The first round ends
    // with both restored, so the second starts from the same values.
    BVStickyKeysPlaySoundForModifierSetEnabled(true);
    BVStickyKeysSetScreenLoctaion(2);
    showPage();
    // The second time management takes the location over while the sheet is open.
    for (const bool forceLocation : {false, true}) {
        SCOPED_TRACE(forceLocation ? "location forced" : "nothing forced");
        ASSERT_TRUE(page().rowWithText("Sticky Keys Options").press());
        settle();
        ASSERT_TRUE(sheet().isOpen());
        ASSERT_TRUE(sheet().row("AX_STICKY_KEYS_BEEP").set(false));
        ASSERT_TRUE(sheet().row("AX_STICKY_KEYS_DISPLAY_LOCATION").set(0));
        EXPECT_FALSE(BVStickyKeysPlaySoundForModifierIsEnabled());  // written at once
        EXPECT_EQ(BVStickyKeysScreenLocation(), 0);
        // Forced only after the sheet has written 0, so the user's file holds 0 while the value in
        // force becomes 1.
        if (forceLocation) forceAccessibilityValues(services(), {{BVStickyKeysScreenLocationKey, 1}});

        // Counting starts after the sheet's own two writes, so what is counted belongs to Cancel.
        countPosts(BVDomainKeyboardSettingsDidChangeNotification);
        posts = 0;
        sheet().cancel();
        readNow();  // a refused write reads the stored values again
        EXPECT_FALSE(sheet().isOpen());
        EXPECT_FALSE(physicalModel().showStickyKeysSheet.get());
        // Beep and location in one write; with the location forced, the beep
        // alone: the store refuses the forced key, which keeps in the user's
        // file what the sheet wrote there.
        EXPECT_EQ(posts, 1);
        EXPECT_TRUE(BVStickyKeysPlaySoundForModifierIsEnabled());
        EXPECT_TRUE(physicalModel().stickyKeysBeepOnModifier.get());
        // Unforced, Cancel brings back 2. Forced, the value in force is 1, and the model must show
        // that and not the 2 it had when the sheet opened.
        const int location = forceLocation ? 1 : 2;
        EXPECT_EQ(BVStickyKeysScreenLocation(), location);
        EXPECT_EQ(physicalModel().stickyKeysSelectDisplayLocation.get(), location);
        // Reads the user's file itself, since the getter would return the forced 1 and hide what
        // lies beneath it.
        QFile file(services().preferences().filePath(kAccessibilityTestDomain));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(preferenceFileKeys(file.readAll()).value(BVStickyKeysScreenLocationKey).toInt(),
                  forceLocation ? 0 : 2);
    }
}

TEST_F(PhysicalKeyboardTest, SlowKeysCancelRestoresTheDelayUnlessOnlyItsFractionChanged) {
    BVSlowKeysSetDelayInterval(250);
    showPage();
    ASSERT_TRUE(page().rowWithText("Slow Keys Options").press());
    settle();
    ASSERT_TRUE(sheet().isOpen());
    BVPPhysicalKeyboardViewModel& m = physicalModel();
    // Stored as 250, which is what the store already holds. Only the model differs, by 0.7, so
    // Cancel has nothing to write and just sets the model back.
    m.slowKeysChangeAcceptanceDelay = 250.7;
    countPosts(BVDomainKeyboardSettingsDidChangeNotification);
    sheet().cancel();
    settle();
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(m.slowKeysChangeAcceptanceDelay.get(), 250.0);  // what is stored

    ASSERT_TRUE(page().rowWithText("Slow Keys Options").press());
    settle();
    ASSERT_TRUE(sheet().row("AX_SLOW_KEYS_SOUND").set(false));
    // This time the whole milliseconds differ, so Cancel has to write 250 back, together with the
    // sound.
    m.slowKeysChangeAcceptanceDelay = 400;
    EXPECT_EQ(BVSlowKeysDelayInterval(), 400);
    sheet().cancel();
    settle();
    EXPECT_TRUE(BVSlowKeysPlaySoundForKeyIsEnabled());
    EXPECT_EQ(BVSlowKeysDelayInterval(), 250);
    EXPECT_EQ(m.slowKeysChangeAcceptanceDelay.get(), 250.0);
}

// Cancel puts back what the file held: a delay of 0 (slow keys off) stays 0,
// not the slider's 1 ms, and options nothing was stored for are absent again.
TEST_F(PhysicalKeyboardTest, CancelPutsBackWhatWasStoredAbsenceAndOutOfRangeIncluded) {
    // Only the delay is stored, as an explicit 0. The other options have no stored value, so they
    // run on their defaults.
    BVSlowKeysSetDelayInterval(0);
    // Reads the raw store, where an absent key gives an invalid value. The getters would return a
    // default and hide the difference.
    const auto storedNow = [](const char* key) { return stored(kAccessibilityTestDomain, QString::fromLatin1(key)); };
    showPage();
    ASSERT_TRUE(page().rowWithText("Slow Keys Options").press());
    settle();
    EXPECT_EQ(sheet().row("AX_SLOW_KEYS_DELAY").value().toDouble(), 1.0);   // the handle's end
    EXPECT_EQ(sheet().row("AX_SLOW_KEYS_DELAY").accessibleValue(), "0 milliseconds");   // the delay in force
    EXPECT_EQ(storedNow(BVSlowKeysDelayIntervalKey), QVariant(qint64(0)));  // shown, not written
    ASSERT_TRUE(sheet().row("AX_SLOW_KEYS_DELAY").set(200.0));
    ASSERT_TRUE(sheet().row("AX_SLOW_KEYS_SOUND").set(false));
    ASSERT_EQ(BVSlowKeysDelayInterval(), 200);
    sheet().cancel();
    settle();
    // The 0 comes back as it was, neither raised to 1 nor removed.
    EXPECT_EQ(storedNow(BVSlowKeysDelayIntervalKey), QVariant(qint64(0)));
    // The sound is absent again, not stored as its default of true. The model still shows it on.
    EXPECT_FALSE(storedNow(BVSlowKeysPlaySoundForKeyKey).isValid());
    EXPECT_EQ(physicalModel().slowKeysChangeAcceptanceDelay.get(), 0.0);
    EXPECT_TRUE(physicalModel().slowKeysEnableClickSounds.get());

    ASSERT_TRUE(page().rowWithText("Sticky Keys Options").press());
    settle();
    ASSERT_TRUE(sheet().row("AX_STICKY_KEYS_BEEP").set(false));
    ASSERT_TRUE(sheet().row("AX_STICKY_KEYS_DISPLAY_LOCATION").set(3));
    sheet().cancel();
    settle();
    // Neither option had a stored value before the sheet wrote it, so Cancel must remove both
    // keys.
    for (const char* key : {BVStickyKeysPlaySoundForModifierKey, BVStickyKeysScreenLocationKey})
        EXPECT_FALSE(storedNow(key).isValid()) << key;
    EXPECT_TRUE(physicalModel().stickyKeysBeepOnModifier.get());
}

// A delay management forces past the slider's range is the one in force:
// the slider reads and shows it, its handle at the nearer end.
TEST_F(PhysicalKeyboardTest, AForcedDelayPastTheSlidersRangeReadsAndShowsAsForced) {
    forceAccessibilityValues(services(), {{BVSlowKeysDelayIntervalKey, 900}});
    showPage();
    ASSERT_TRUE(page().rowWithText("Slow Keys Options").press());
    settle();
    const Row delay = sheet().row("AX_SLOW_KEYS_DELAY");
    // The text read to assistive technology and the text shown beside the slider are checked
    // apart, as the handle's position can express neither: it stops at the maximum.
    EXPECT_EQ(delay.accessibleValue(), "900 milliseconds");
    EXPECT_EQ(Vistra::shownValueText(delay.control()), "900 milliseconds");
    auto* slider = qobject_cast<QSlider*>(delay.control());
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->value(), slider->maximum());
    EXPECT_TRUE(passesAccessibilityAudit(sheet().window(), sheet(), {"AX_SLOW_KEYS_DELAY"}));
}

TEST_F(PhysicalKeyboardTest, OkKeepsTheWrittenValuesAndTurningDisplayOffDisablesTheLocation) {
    showPage();
    ASSERT_TRUE(page().rowWithText("Sticky Keys Options").press());
    settle();
    EXPECT_FALSE(sheet().row("AX_STICKY_KEYS_DISPLAY_LOCATION").isDisabled());
    // Turning the display off disables the choice of its location, which takes effect in the sheet
    // without closing it.
    ASSERT_TRUE(sheet().row("AX_STICKY_KEYS_DISPLAY").set(false));
    settle();
    EXPECT_TRUE(sheet().row("AX_STICKY_KEYS_DISPLAY_LOCATION").isDisabled());
    EXPECT_TRUE(sheet().row("stickyKeysOptions").exists());
    // Closes the sheet with its default button, so the value written while it was open stays.
    ASSERT_TRUE(sheet().pressDefault());
    settle();
    EXPECT_FALSE(sheet().isOpen());
    EXPECT_FALSE(BVStickyKeysDisplayModifierIsEnabled());
}

TEST_F(PhysicalKeyboardTest, ForcedKeysLockTheirRowsAndAWriteKeepsNothingTheStoreRefused) {
    // Forced before the page is built, so its rows are locked from the start. Two of the keys
    // belong to rows of the page, the other two to one row in each sheet.
    forceAccessibilityValues(services(), {{BVStickyKeysEnabledKey, true},
                                          {BVSlowKeysEnabledKey, false},
                                          {BVStickyKeysPlaySoundForModifierKey, false},
                                          {BVSlowKeysDelayIntervalKey, 100}});
    showPage();
    EXPECT_TRUE(page().row("AX_STICKY_KEYS").isOn());
    EXPECT_TRUE(page().row("AX_STICKY_KEYS").isDisabled());
    // A locked row refuses the change, which set reports by returning false.
    EXPECT_FALSE(page().row("AX_STICKY_KEYS").set(false));
    // The rows named to the audit are the ones whose keys are forced. The sheets below name theirs
    // in the same way.
    EXPECT_TRUE(passesAccessibilityAudit(page().root().widget(), page(), {"AX_STICKY_KEYS", "AX_SLOW_KEYS"}));

    ASSERT_TRUE(page().rowWithText("Sticky Keys Options").press());
    settle();
    EXPECT_TRUE(passesAccessibilityAudit(sheet().window(), sheet(), {"AX_STICKY_KEYS_BEEP"}));
    sheet().cancel();
    settle();
    ASSERT_TRUE(page().rowWithText("Slow Keys Options").press());
    settle();
    EXPECT_TRUE(passesAccessibilityAudit(sheet().window(), sheet(), {"AX_SLOW_KEYS_DELAY"}));
    sheet().cancel();
    settle();

    // A write the store refuses anyway (the model set directly) is read back.
    physicalModel().slowKeysChangeAcceptanceDelay = 300;
    readNow();
    // The forced 100 replaces the 300 that the model was given.
    EXPECT_EQ(physicalModel().slowKeysChangeAcceptanceDelay.get(), 100.0);
}

TEST_F(PhysicalKeyboardTest, ThePageAndBothSheetsPassTheAudit) {
    showPage();
    EXPECT_TRUE(passesAccessibilityAudit(page().root().widget(), page()));
    for (const char* options : {"Sticky Keys Options", "Slow Keys Options"}) {
        SCOPED_TRACE(options);
        ASSERT_TRUE(page().rowWithText(QString::fromLatin1(options)).press());
        settle();
        ASSERT_TRUE(sheet().isOpen());
        // The window title must match the text of the button that opened the sheet.
        EXPECT_EQ(sheet().window()->windowTitle(), options);
        EXPECT_TRUE(passesAccessibilityAudit(sheet().window(), sheet()));
        sheet().cancel();
        settle();
    }
    // Opened from search, a sheet carries the same title.
    for (const auto& [key, title] : {std::pair{"ax_sticky_keys_beep", "Sticky Keys Options"},
                                     std::pair{"slowkeysoptions", "Slow Keys Options"}}) {
        reveal(QString::fromLatin1(key));
        ASSERT_TRUE(sheet().isOpen()) << key;
        EXPECT_EQ(sheet().window()->windowTitle(), title) << key;
        sheet().cancel();
        // Clears the navigation before the next key is revealed.
        resetNavigation();
        settle();
    }
    // The delay's value carries its unit.
    ASSERT_TRUE(page().rowWithText("Slow Keys Options").press());
    settle();
    // No delay was stored in this test, so this is the default of 250.
    EXPECT_EQ(sheet().row("AX_SLOW_KEYS_DELAY").accessibleValue(), "250 milliseconds");
    sheet().cancel();
    settle();
}

// Another window changes an option while its sheet is open: the sheet shows
// it, and Cancel, which puts back only what the sheet itself changed, keeps it.
TEST_F(PhysicalKeyboardTest, CancelKeepsAnOptionAnotherWindowChangedWhileTheSheetWasOpen) {
    BVStickyKeysPlaySoundForModifierSetEnabled(true);
    BVSlowKeysPlaySoundForKeySetEnabled(true);
    showPage();
    ASSERT_TRUE(page().rowWithText("Sticky Keys Options").press());
    settle();
    const int location = BVStickyKeysScreenLocation();
    // Picks a location other than the current one, 1 if it is 2 and otherwise 2. Choosing the same
    // one would change nothing and leave Cancel with nothing to undo.
    ASSERT_TRUE(sheet().row("AX_STICKY_KEYS_DISPLAY_LOCATION").set(location == 2 ? 1 : 2));
    writeAsAnotherProcess(services(), {{BVStickyKeysPlaySoundForModifierKey, false}},
                          BVDomainKeyboardSettingsDidChangeNotification);
    // The sheet shows the other window's change only once the delayed read has run.
    readNow();
    EXPECT_FALSE(sheet().row("AX_STICKY_KEYS_BEEP").isOn());
    sheet().cancel();
    readNow();
    EXPECT_FALSE(BVStickyKeysPlaySoundForModifierIsEnabled());
    EXPECT_EQ(BVStickyKeysScreenLocation(), location);  // the sheet's own change goes

    ASSERT_TRUE(page().rowWithText("Slow Keys Options").press());
    settle();
    // Here the sheet has changed nothing itself, so Cancel must not write the sound back to what
    // it was on opening.
    writeAsAnotherProcess(services(), {{BVSlowKeysPlaySoundForKeyKey, false}},
                          BVDomainKeyboardSettingsDidChangeNotification);
    readNow();
    sheet().cancel();
    readNow();
    EXPECT_FALSE(BVSlowKeysPlaySoundForKeyIsEnabled());
}

// The sheet changes an option, then another window stores a third value in
// it: that value is the other window's, and Cancel keeps it.
TEST_F(PhysicalKeyboardTest, CancelKeepsAThirdValueAnotherWindowStoredOverTheSheetsOwn) {
    // One option and the two writes made to it: the sheet stores sheetValue through the row, then
    // the other window stores third under the key.
    struct Case {
        const char* sheet;
        const char* row;
        QVariant sheetValue;
        const char* key;
        QVariant third;
    };
    // Each third value differs from the sheet's: location 2 over 1, and a delay of 120 over 300.
    for (const Case& c : {Case{"Sticky Keys Options", "AX_STICKY_KEYS_DISPLAY_LOCATION", 1,
                               BVStickyKeysScreenLocationKey, qlonglong(2)},
                          Case{"Slow Keys Options", "AX_SLOW_KEYS_DELAY", 300.0, BVSlowKeysDelayIntervalKey,
                               qlonglong(120)}}) {
        SCOPED_TRACE(c.sheet);
        showPage();
        ASSERT_TRUE(page().rowWithText(c.sheet).press());
        settle();
        ASSERT_TRUE(sheet().row(c.row).set(c.sheetValue));
        writeAsAnotherProcess(services(), {{c.key, c.third}}, BVDomainKeyboardSettingsDidChangeNotification);
        // Brings the third value into the model before Cancel, which then finds neither the value
        // on opening nor the one the sheet wrote.
        readNow();
        sheet().cancel();
        readNow();
        // Nothing was stored for the option when the sheet opened, so a Cancel that simply went
        // back to that moment would remove the key and lose the other window's value.
        EXPECT_EQ(stored(kAccessibilityTestDomain, QString::fromLatin1(c.key)), c.third);
    }
}
