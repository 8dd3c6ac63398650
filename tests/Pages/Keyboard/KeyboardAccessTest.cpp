/*
 * Checks the keyboard-access model and its controller against the stored settings, first directly
 * and then through the page and its options sheet. Assigning a model property stores it at once,
 * while stored changes reach the model when the controller reads, either on a notification or when
 * asked. The focus-ring delay needs the most care, because a read can also correct the stored
 * value, so the model and the store may differ until the next read. The page tests also cover what
 * opens the sheet and what disables its controls.
 */
#include "KeyboardPageFixture.h"

#include "Platform/FeatureFlagService.h"
#include "Platform/KeyboardLayouts.h"
#include "Platform/Support/BVNarraLine.h"
#include "Platform/Support/BVKeyboardAccess.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PreferenceWriters.h"
#include "Support/RecordingPaneSwitcher.h"

#include <cmath>
#include <limits>

// Full keyboard access: its controller's reads and writes and its section and
// options sheet.

class KeyboardAccessTest : public KeyboardPageTest {
protected:
    BVPKeyboardAccessViewModel& fka() { return keyboardAccessModel(); }
};

// Each refresh stores the delay it read within 1 to 300 s and shows it as it
// read it; the next refresh shows what was stored.
TEST_F(KeyboardAccessTest, ARefreshStoresTheDelayWithinItsRangeAndShowsItAsRead) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // For 1000, the first read shows 1000 but stores 300, and the second shows 300. NaN is the
    // exception: it is never shown, and 300 is both shown and stored at the first read. 42 is
    // within the range and stays the same.
    const struct {
        double stored, shown, storedAfter;
    } cases[] = {{0.5, 0.5, 1}, {1000, 1000, 300}, {-4, -4, 1}, {nan, 300, 300}, {42, 42, 42}};
    // Brings up the controller before the loop, so that it is there to hear the notifications.
    keyboardAccess();
    for (const auto& c : cases) {
        // Its notification refreshes the page.
        writeAsAnotherProcess(services(), {{BVKeyboardAccessFocusRingTimeoutKey, c.stored}},
                              BVDomainKeyboardAccessSettingsDidChangeNotification);
        settle();
        EXPECT_EQ(fka().autoHideDelay.get(), c.shown) << c.stored;
        EXPECT_EQ(stored("com.orvelle.brivel", BVKeyboardAccessFocusRingTimeoutKey), QVariant(c.storedAfter)) << c.stored;
        // Reads a second time with no new write in between, so the model now takes the corrected
        // delay.
        keyboardAccess().readPreferences(nullptr);
        EXPECT_EQ(fka().autoHideDelay.get(), c.storedAfter) << c.stored;
    }
    // The delay in force where none is stored is stored too.
    services().preferences().remove("com.orvelle.brivel", BVKeyboardAccessFocusRingTimeoutKey);
    // With the key removed, the read finds the 15 s in force and stores it.
    keyboardAccess().readPreferences(nullptr);
    EXPECT_EQ(stored("com.orvelle.brivel", BVKeyboardAccessFocusRingTimeoutKey), QVariant(15.0));

    // The page's stepper reaches 0: 1 s is stored, the model learns it on the
    // next refresh.
    fka().autoHideDelay = 0;
    EXPECT_EQ(BVKeyboardAccessFocusRingTimeout(), 1);
    // The model keeps the 0 that was entered although 1 is stored. Nothing corrects it until the
    // next read.
    EXPECT_EQ(fka().autoHideDelay.get(), 0);
    keyboardAccess().readPreferences(nullptr);
    EXPECT_EQ(fka().autoHideDelay.get(), 1);

    // A forced delay is shown as it is and never written.
    forceAccessibilityValues(services(), {{BVKeyboardAccessFocusRingTimeoutKey, 1000.0}});
    keyboardAccess().readPreferences(nullptr);
    // The limit of 300 would apply to an ordinary stored value; a forced one is left alone in the
    // model and in the store.
    EXPECT_EQ(fka().autoHideDelay.get(), 1000);
    EXPECT_EQ(services().preferences().value("com.orvelle.brivel", BVKeyboardAccessFocusRingTimeoutKey), QVariant(1000.0));
}

TEST_F(KeyboardAccessTest, EachOptionIsWrittenFromTheModelAndTheDefaultColourStoresNone) {
    // Each assignment is stored straight away, so the checks follow without a read or a wait.
    fka().fullKeyboardAccessToggle = true;
    fka().autoHideEnabled = true;
    fka().increaseSize = true;
    fka().highContrast = false;
    EXPECT_TRUE(BVKeyboardAccessIsEnabled());
    EXPECT_TRUE(BVKeyboardAccessIsFocusRingTimeoutEnabled());
    EXPECT_TRUE(BVKeyboardAccessIsLargeFocusRingEnabled());
    EXPECT_FALSE(BVKeyboardAccessIsFocusRingHighContrastEnabled());
    fka().setColor(QColor(255, 59, 48));
    EXPECT_EQ(BVKeyboardAccessFocusRingColor(), QColor(255, 59, 48));
    fka().setColor(std::nullopt);
    // The default is stored as the absence of a colour, and the read below has to bring it back as
    // none, not as some fixed colour.
    EXPECT_FALSE(BVKeyboardAccessFocusRingColor().has_value());
    keyboardAccess().readPreferences(nullptr);
    EXPECT_FALSE(fka().color().has_value());
}

TEST_F(KeyboardAccessTest, CuratedColoursAreInTheOrderOfTheirNamesAndTheUSLayoutIsFoundOnce) {
    // Set before the controller is first used, because it looks for the layout once. One US layout
    // anywhere in the list is enough.
    Platform::setSessionKeyboardLayoutsForTesting({"de", "us"});
    QStringList names;
    for (const NamedColor& c : fka().curatedColors) names << c.name;
    EXPECT_EQ(names, (QStringList{"Blue", "Gray", "Green", "Orange", "Red", "White", "Yellow"}));
    EXPECT_TRUE(keyboardAccess().hasUSKeyboard());
    EXPECT_TRUE(fka().isUSKeyboard.get());

    Platform::setSessionKeyboardLayoutsForTesting({"fr"});
    // A second controller is needed to see the new list, as the first keeps its answer.
    BVPKeyboardAccessViewController other;
    EXPECT_FALSE(other.hasUSKeyboard());
    EXPECT_FALSE(other.model()->isUSKeyboard.get());
}

TEST_F(KeyboardAccessTest, TheKeyboardSettingsButtonAsksForTheKeyboardPane) {
    // In place before the button is pressed, so the request is recorded.
    RecordingPaneSwitcher switches;
    showPage();
    ASSERT_TRUE(page().row("AX_KB_PREFS").press());
    EXPECT_EQ(switches.panes, QStringList{"com.orvelle.preference.keyboard"});
}

TEST_F(KeyboardAccessTest, RevealingAnOptionOpensTheSheetThroughTheFlagAndAutoHideOffDisablesTheDelay) {
    // Turned off before the page is shown, so the stepper starts out disabled.
    BVKeyboardAccessSetFocusRingTimeoutEnabled(false);
    showPage();
    // The name is in lower case while the row's own is in upper case, so finding it must not
    // depend on case.
    reveal("ax_fka_color_pop_up");
    ASSERT_TRUE(sheet().isOpen());
    EXPECT_TRUE(fka().showingFullKeyboardAccessSheet.get());
    EXPECT_TRUE(sheet().row("AX_FKA_COLOR_POP_UP").isShown());
    EXPECT_TRUE(sheet().row("AX_FKA_AUTO_HIDE_STEPPER").isDisabled());
    // Turning auto-hide on enables the stepper while the sheet is still open, with no need to
    // close and reopen it.
    ASSERT_TRUE(sheet().row("AX_FKA_AUTO_HIDE_CHECKBOX").set(true));
    settle();
    EXPECT_FALSE(sheet().row("AX_FKA_AUTO_HIDE_STEPPER").isDisabled());
    EXPECT_TRUE(passesAccessibilityAudit(sheet().window(), sheet()));
    // Closing the sheet must also clear the flag that opened it, or the model would still claim it
    // is showing.
    ASSERT_TRUE(sheet().pressDefault());
    settle();
    EXPECT_FALSE(fka().showingFullKeyboardAccessSheet.get());
    EXPECT_TRUE(BVKeyboardAccessIsFocusRingTimeoutEnabled());
}

TEST_F(KeyboardAccessTest, WhileTheScreenReaderRunsTheSwitchFollowsTheSystemFeatureSwitch) {
    // Turned on first, to show that the running screen reader locks the switch without changing
    // the setting.
    BVKeyboardAccessSetEnabled(true);
    writeAsAnotherProcess(services(), {{BVNarraLineEnabled, true}}, BVDomainNarraLineSettingsDidChangeNotification);
    showPage();
    EXPECT_FALSE(fka().fullKeyboardAccessToggleAllowed.get());
    EXPECT_TRUE(page().row("AX_FKA_ENABLE_CHECKBOX").isDisabled());
    EXPECT_TRUE(page().row("AX_FKA_ENABLE_CHECKBOX").isOn());  // shown as it is, not turned off

    writeAsAnotherProcess(services(), {{BVNarraLineEnabled, false}}, BVDomainNarraLineSettingsDidChangeNotification);
    settle();
    EXPECT_FALSE(page().row("AX_FKA_ENABLE_CHECKBOX").isDisabled());

    // The feature is enabled while the screen reader is off. The notification posted next makes
    // the page work out again whether the switch is allowed, now with the feature on.
    ASSERT_TRUE(services().featureFlags().setSystemFeatureEnabled(QStringLiteral("Accessibility"),
                                                                  QStringLiteral("FullKeyboardAccessNarraLineSupport"), true));
    writeAsAnotherProcess(services(), {{BVNarraLineEnabled, true}}, BVDomainNarraLineSettingsDidChangeNotification);
    settle();
    EXPECT_TRUE(fka().fullKeyboardAccessToggleAllowed.get());
    // The stored setting has stayed on through all three changes of the screen reader.
    EXPECT_TRUE(BVKeyboardAccessIsEnabled());
}
