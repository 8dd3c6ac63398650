/*
 * Drives the on-screen keyboard's view model, page rows and options sheet, and checks the outcome
 * against what the platform layer then holds. Values are followed both ways: a test writes the
 * stored preferences as another program would and reads the model, or sets a model field or a row
 * and reads the store back. Work that such a step queues runs in settle(), so checks on it come
 * after that call, and timed steps also need scheduler().advance(). Rows of the page need
 * showPage() first, and rows of the sheet need the sheet opened and settled. Alerts on turning the
 * keyboard on or off are answered through the fixture class below.
 */
#include "KeyboardPageFixture.h"

#include "Pages/Keyboard/KeyboardNavKeys.h"
#include "Pages/Keyboard/BVPAssistiveControlAppearanceViewController.h"
#include "Pages/Keyboard/BVPHotCornerImages.h"
#include "Pages/Keyboard/BVPVirtualKeyboardViewVistra.h"
#include "Platform/DesktopAppearance.h"
#include "Platform/Support/BVAssistiveControl.h"
#include "Platform/Support/BVVirtualKeyboard.h"
#include "Support/AccessibilityAudit.h"
#include "Support/ClassicAlerts.h"
#include "Support/PreferenceWriters.h"

// The on-screen keyboard: its controller's reads, clamped writes and enable
// flow, its section and options sheet.

class VirtualKeyboardTest : public KeyboardPageTest {
protected:
    BVPVirtualKeyboardViewModel& vk() { return virtualKeyboardModel(); }
    // The controller's classic alert on screen: its text, and a press of the
    // button titled title.
    QString alertText() { return shownAlertText(virtualKeyboard().shownAlert()); }
    // Settles after the click, so a caller can check the outcome straight away. When the click
    // fails it returns false without settling, which is why callers wrap it in ASSERT_TRUE.
    bool pressAlertButton(const QString& title) {
        if (!clickAlertButton(virtualKeyboard().shownAlert(), title)) return false;
        settle();
        return true;
    }
};

// The opacity is one less the level, as stored; a level of 1 or more fades
// the panel away, which shows as an opacity of 0.
TEST_F(VirtualKeyboardTest, ARefreshPushesTheStoredValuesWithoutEchoAndShowsTransparencyAsOneLessTheLevel) {
    // The opacity has a floor but no ceiling: level 1.5 would give -0.5 and shows as 0, while
    // level -5 gives 1 + 5 = 6 and shows as 6.
    const struct {
        double level;
        double shown;
    } cases[] = {{0.25, 0.75}, {1.0, 0.0}, {1.5, 0.0}, {0.95, 0.05}, {-5.0, 6.0}};
    for (const auto& c : cases) {
        // The tolerance travels in the same write, so each pass also shows that one notification
        // refreshes more than the opacity.
        writeAsAnotherProcess(services(), {{"virtualKeyboardHideUITransparency", c.level}, {"dwellTolerance", 35.0}},
                              BVDomainVirtualKeyboardSettingsDidChangeNotification);
        settle();
        // Compared with a margin, since 1 - 0.95 is not exactly 0.05 in binary floating point.
        EXPECT_NEAR(vk().hideUITransparency.get(), c.shown, 1e-9) << c.level;
        EXPECT_EQ(vk().tolerance.get(), 35.0);
        // An echo would show here: level 1.5 appears as opacity 0, and writing that back would
        // store 1.0.
        EXPECT_DOUBLE_EQ(BVVirtualKeyboardHideUITransparencyLevel(), c.level);  // nothing written back
    }
    // The other direction: an opacity set on the model is turned back into a level, 1 - 0.3 = 0.7.
    vk().hideUITransparency = 0.3;
    EXPECT_NEAR(BVVirtualKeyboardHideUITransparencyLevel(), 0.7, 1e-9);
}

TEST_F(VirtualKeyboardTest, OutOfRangeTimesAndTolerancesAreStoredAndShownClamped) {
    // Each case names a model field by member pointer and pairs it with a platform getter, so one
    // loop can set the field and then compare both the model and the store with the same kept
    // value.
    struct Case {
        const char* name;
        BVField<double> BVPVirtualKeyboardViewModel::*field;
        double given, kept;
        std::function<double()> stored;
    };
    // The cases show the ends of the ranges: a fade delay of 0.1 rises to 0.25 and one of 90 falls
    // to 60, a dwell time of 10 falls to 8, a tolerance of 250 falls to 200 and a retrigger
    // tolerance of -5 rises to 0. The home panel time of 3.5 lies inside its range and must pass
    // through unchanged.
    const Case cases[] = {
        {"fade delay low", &BVPVirtualKeyboardViewModel::hideAfterDelayValue, 0.1, 0.25, [] { return BVVirtualKeyboardHideUITimeout(); }},
        {"fade delay high", &BVPVirtualKeyboardViewModel::hideAfterDelayValue, 90, 60, [] { return BVVirtualKeyboardHideUITimeout(); }},
        {"dwell time", &BVPVirtualKeyboardViewModel::defaultWaitTime, 10, 8, [] { return BVDwellWaitTime(kBVDwellWaitTimeDefault); }},
        {"zoom time", &BVPVirtualKeyboardViewModel::zoomWaitTime, 0, 0.25, [] { return BVDwellWaitTime(kBVDwellWaitTimeZoom); }},
        {"home panel time", &BVPVirtualKeyboardViewModel::homePanelWaitTime, 3.5, 3.5, [] { return BVDwellWaitTime(kBVDwellWaitTimeHomePanel); }},
        {"tolerance high", &BVPVirtualKeyboardViewModel::tolerance, 250, 200, [] { return BVDwellTolerance(); }},
        {"retrigger low", &BVPVirtualKeyboardViewModel::retriggerTolerance, -5, 0, [] { return BVDwellRetriggerTolerance(); }},
    };
    for (const Case& c : cases) {
        (vk().*c.field) = c.given;
        // The model has to hold the clamped value itself, not just pass it on; otherwise the
        // stepper would go on showing the 90 that was given while 60 is in force. Exact comparison
        // works because the kept values all have exact binary forms.
        EXPECT_EQ((vk().*c.field).get(), c.kept) << c.name;
        EXPECT_EQ(c.stored(), c.kept) << c.name;
    }
}

// Times and tolerances another program stored past their rows' ranges are
// the ones in force: the model holds them as stored, their steppers show
// and say them (one too large to say plainly as the nearer end), and
// nothing is written back.
TEST_F(VirtualKeyboardTest, StoredTimesAndTolerancesOutOfRangeReadAsStoredAndStaySo) {
    // Here stored is what the other program wrote, said is the end of the spoken description and
    // shown is the stepper's value. Only the last case separates them: -1e300 stays in the model
    // and the store, while the stepper shows 0 and says "(0.00 pixels)".
    const struct {
        const char* key;
        double stored;
        BVField<double> BVPVirtualKeyboardViewModel::*field;
        const char* row;
        const char* said;
        double shown;
    } cases[] = {
        {"virtualKeyboardHideUITimeout", 90, &BVPVirtualKeyboardViewModel::hideAfterDelayValue, "AX_KB_HIDE_STEPPER",
         "(90.00 seconds)", 90},
        {"dwellWaitTime", 10, &BVPVirtualKeyboardViewModel::defaultWaitTime, "AX_DWELL_WAIT_TIME", "(10.00 seconds)",
         10},
        {"dwellTolerance", 250, &BVPVirtualKeyboardViewModel::tolerance, "AX_DWELL_TOLERANCE", "(250.00 pixels)", 250},
        {"dwellRetriggerTolerance", -1e300, &BVPVirtualKeyboardViewModel::retriggerTolerance,
         "AX_DWELL_RETRIGGER_TOLERANCE", "(0.00 pixels)", 0},
    };
    // The values are gathered into one map and written together before the sheet opens, so its
    // steppers are built from values already out of range.
    QVariantMap values;
    for (const auto& c : cases) values.insert(QString::fromLatin1(c.key), c.stored);
    writeAsAnotherProcess(services(), values, BVDomainVirtualKeyboardSettingsDidChangeNotification);
    settle();
    showPage();
    BVPVirtualKeyboardSheets::openOptionsSheet(vk());
    settle();
    ASSERT_TRUE(sheet().isOpen());
    for (const auto& c : cases) {
        EXPECT_EQ((vk().*c.field).get(), c.stored) << c.key;
        // Read again after the sheet was built, since setting up a stepper with a range could
        // otherwise push a clamped value into the store.
        EXPECT_EQ(stored(kAccessibilityTestDomain, c.key).toDouble(), c.stored) << c.key;
        EXPECT_TRUE(sheet().row(c.row).control()->accessibleDescription().endsWith(QString::fromLatin1(c.said)))
            << c.key << " " << sheet().row(c.row).control()->accessibleDescription().toStdString();
        EXPECT_EQ(sheet().row(c.row).value().toDouble(), c.shown) << c.key;
    }
}

TEST_F(VirtualKeyboardTest, TurningTheKeyboardOnOverSwitchControlAsksThenHandsOverAfterTwoSeconds) {
    // Dwell is turned on beforehand so that the end of the test can tell whether the handover
    // keeps it.
    BVSwitchControlSetEnabled(true, false);
    BVDwellSetEnabled(true);
    showPage();
    // Setting the row only raises the question; the keyboard itself stays off until OK is pressed
    // and the delay has run.
    ASSERT_TRUE(page().row("AX_VIRTUAL_KEYBOARD").set(true));
    settle();
    EXPECT_EQ(alertText(), "Switch Control is on. Turn it off and turn on the on-screen keyboard?");
    ASSERT_TRUE(pressAlertButton("OK"));
    settle();
    EXPECT_FALSE(BVSwitchControlIsEnabled());  // at once
    EXPECT_FALSE(BVVirtualKeyboardIsEnabled());
    EXPECT_TRUE(vk().virtualKeyboardToggle.get());  // as the user set it meanwhile
    // Both sides of the two seconds are checked: after 1999 ms the keyboard is still off, and 1 ms
    // more turns it on.
    scheduler().advance(1999);
    settle();
    EXPECT_FALSE(BVVirtualKeyboardIsEnabled());
    scheduler().advance(1);
    settle();
    EXPECT_TRUE(BVVirtualKeyboardIsEnabled());
    EXPECT_TRUE(BVDwellIsEnabled());
    EXPECT_TRUE(page().row("AX_VIRTUAL_KEYBOARD").isOn());
}

// Both questions follow the same rule: the switch moves first, the alert asks, and Cancel moves
// the switch back to what the platform still holds. The last part accepts the second question, to
// show that a cancelled one can be asked again.
TEST_F(VirtualKeyboardTest, CancellingEitherAlertPutsTheSwitchBackAndWritesNothing) {
    BVSwitchControlSetEnabled(true, false);
    showPage();
    ASSERT_TRUE(page().row("AX_VIRTUAL_KEYBOARD").set(true));
    settle();
    ASSERT_TRUE(pressAlertButton("Cancel"));
    EXPECT_TRUE(BVSwitchControlIsEnabled());
    EXPECT_FALSE(page().row("AX_VIRTUAL_KEYBOARD").isOn());

    // The second question needs the opposite start: Switch Control off and the keyboard on, so
    // that turning the row off is what asks.
    BVSwitchControlSetEnabled(false, false);
    BVVirtualKeyboardSetEnabled(true, true, false, false);
    settle();
    ASSERT_TRUE(page().row("AX_VIRTUAL_KEYBOARD").set(false));
    settle();
    EXPECT_EQ(alertText(), "Turning off the on-screen keyboard also turns off dwell. Turn it off?");
    ASSERT_TRUE(pressAlertButton("Cancel"));
    EXPECT_TRUE(BVVirtualKeyboardIsEnabled());
    EXPECT_TRUE(page().row("AX_VIRTUAL_KEYBOARD").isOn());

    // The same change again after a Cancel: the alert has to come up a second time, and this time
    // the change goes through.
    ASSERT_TRUE(page().row("AX_VIRTUAL_KEYBOARD").set(false));
    settle();
    ASSERT_TRUE(pressAlertButton("Turn Off"));
    EXPECT_FALSE(BVVirtualKeyboardIsEnabled());
    EXPECT_FALSE(page().row("AX_VIRTUAL_KEYBOARD").isOn());
}

TEST_F(VirtualKeyboardTest, TurningItOffWhileOffAppliesAtOnceWithoutAnAlert) {
    showPage();
    // Set on the model rather than the row, because the row is already off and this write is the
    // request being tested.
    vk().virtualKeyboardToggle = false;
    settle();
    // An empty text here means that no alert came up.
    EXPECT_TRUE(alertText().isEmpty());
    // The request still reaches the platform exactly once, even though the keyboard was already
    // off.
    EXPECT_EQ(BVVirtualKeyboardCalls().setEnabledCalls, 1);
    EXPECT_EQ(BVVirtualKeyboardCalls().startStopCalls, 1);
}

// Calling displayOptions() again must reuse the two child controllers yet fill the model afresh,
// so a theme changed between the calls shows up.
TEST_F(VirtualKeyboardTest, DisplayOptionsMakesEachChildOnceAndWiresTheModelEveryTime) {
    BVVirtualKeyboardSetTheme(QStringLiteral("dark"));
    virtualKeyboard().displayOptions();
    auto* appearance = virtualKeyboard().appearanceViewController();
    auto* typing = virtualKeyboard().assistiveTypingViewController();
    ASSERT_TRUE(appearance && typing);
    EXPECT_EQ(vk().selectedAppearance.get(), "dark");
    EXPECT_FALSE(vk().appearanceOptions.get().isEmpty());
    // Emptied by hand, so that a filled list after the second call can only have come from that
    // call.
    vk().appearanceOptions = BVPVirtualKBAppearanceEntries{};
    BVVirtualKeyboardSetTheme(QStringLiteral("light"));
    virtualKeyboard().displayOptions();
    EXPECT_EQ(virtualKeyboard().appearanceViewController(), appearance);
    EXPECT_EQ(virtualKeyboard().assistiveTypingViewController(), typing);
    EXPECT_FALSE(vk().appearanceOptions.get().isEmpty());
    EXPECT_EQ(vk().selectedAppearance.get(), "light");
}

TEST_F(VirtualKeyboardTest, RevealingADwellKeyOpensTheSheetAtOnceAndPreparesTheOptionsOnceTheWindowIsKnown) {
    showPage();
    // Built on the fixture's own models, so the deep link acts on the sheet that the page
    // presents.
    BVPKeyboardViewVistra view{keyboardAccessModel(), physicalModel(), virtualKeyboardModel()};
    view.openDeepLink("ax_dwell_wait_time");
    // The flag is set within the call, but the sheet window and the options wait for settle().
    EXPECT_TRUE(vk().showVirtualKeyboardSheet.get());
    EXPECT_FALSE(virtualKeyboard().appearanceViewController());  // on the main queue, after the sheet
    settle();
    ASSERT_TRUE(sheet().isOpen());
    EXPECT_TRUE(sheet().row("AX_DWELL_WAIT_TIME").isShown());
    EXPECT_TRUE(virtualKeyboard().appearanceViewController());  // the window was known
    EXPECT_FALSE(sheet().row("AX_KB_APPEARANCE_TYPE").options().isEmpty());
    // Closing the sheet must clear the flag too, or the model would still claim an open sheet.
    sheet().pressDefault();
    settle();
    EXPECT_FALSE(vk().showVirtualKeyboardSheet.get());

    // Without a host window the options are still prepared, about 1.1 s later.
    BrivelPrefClassExtend::shared().setInternalWindow(nullptr);
    // A new controller with its own model is needed, since the fixture's one already has its
    // appearance child from the first half.
    auto fresh = std::make_unique<BVPVirtualKeyboardViewController>();
    BVPVirtualKeyboardSheets::openOptionsSheet(*fresh->model());
    EXPECT_TRUE(fresh->model()->showVirtualKeyboardSheet.get());
    // The wait is bracketed: nothing is there after 1000 ms, and the child exists after 1200 ms.
    scheduler().advance(1000);
    settle();
    EXPECT_FALSE(fresh->appearanceViewController());
    scheduler().advance(200);
    settle();
    EXPECT_TRUE(fresh->appearanceViewController());
}

TEST_F(VirtualKeyboardTest, PickersOfferTheFixedListsAndTheHotCornerRowDoesWithoutItsPicture) {
    showPage();
    BVPVirtualKeyboardSheets::openOptionsSheet(vk());
    settle();
    ASSERT_TRUE(sheet().isOpen());
    // The order counts as much as the wording, because a choice is stored by its index: "Drag and
    // Drop" is at index 4, the value set and read back below.
    EXPECT_EQ(sheet().row("AX_DWELL_ACTION").options(),
              (QStringList{"Pause", "Left Click", "Double Click", "Right Click", "Drag and Drop", "Scroll Menu",
                           "Options Menu"}));
    EXPECT_EQ(sheet().row("AX_HOT_CORNER_TOP_LEFT").options().size(), 9);
    EXPECT_EQ(sheet().row("AX_HOT_CORNER_TOP_LEFT").options().at(2), "Pause or Resume Dwell");
    EXPECT_EQ(sheet().row("AX_HOT_CORNER_TOP_LEFT").control()->accessibleName(), "Top left corner");
    EXPECT_EQ(sheet().row("AX_DWELL_CURSOR_COLOR").options().size(), 7);
    EXPECT_TRUE(BVPVirtualKeyboardSheets::hotCornerThumbnail().has_value());

    // The chosen index is stored unchanged as the action type, so 5 in the row reads back as 5 for
    // that corner only.
    ASSERT_TRUE(sheet().row("AX_HOT_CORNER_BOTTOM_RIGHT").set(5));
    EXPECT_EQ(BVVirtualKeyboardCornerActionType(kBVVirtualKeyboardCornerBottomRight), 5);
    ASSERT_TRUE(sheet().row("AX_DWELL_ACTION").set(4));
    EXPECT_EQ(BVDwellActionType(), 4);
    EXPECT_TRUE(BVDwellLastSetActionTypeFlag());

    // The thumbnail needs both the corner images and the desktop picture. Each is taken away
    // separately, with the first restored in between, so each check proves one cause.
    BVPHotCornerImages::setCornersMissingForTesting(true);
    EXPECT_FALSE(BVPVirtualKeyboardSheets::hotCornerThumbnail().has_value());
    BVPHotCornerImages::setCornersMissingForTesting(false);
    Platform::setDesktopThumbnailsMissingForTesting(true);
    EXPECT_FALSE(BVPVirtualKeyboardSheets::hotCornerThumbnail().has_value());
    vk().tolerance = 30;  // a rebuild without the picture
    settle();
    // The picture is decoration: all four corner rows must stay usable when the rebuilt sheet has
    // none.
    for (const char* corner : {"AX_HOT_CORNER_TOP_LEFT", "AX_HOT_CORNER_BOTTOM_LEFT", "AX_HOT_CORNER_TOP_RIGHT",
                               "AX_HOT_CORNER_BOTTOM_RIGHT"})
        EXPECT_TRUE(sheet().row(corner).isShown()) << corner;
}

TEST_F(VirtualKeyboardTest, FadingOffDisablesItsDelayAndOpacityAndThePanelEditorIsAsked) {
    showPage();
    BVPVirtualKeyboardSheets::openOptionsSheet(vk());
    settle();
    // The stepper and the opacity row depend on this switch, so they must follow it both ways
    // without the sheet being reopened.
    ASSERT_TRUE(sheet().row("AX_KB_HIDE").set(false));
    settle();
    EXPECT_TRUE(sheet().row("AX_KB_HIDE_STEPPER").isDisabled());
    EXPECT_TRUE(sheet().row("AX_KB_HIDE_TRANSPARENCY").isDisabled());
    EXPECT_FALSE(BVVirtualKeyboardHideUIEnabled());
    ASSERT_TRUE(sheet().row("AX_KB_HIDE").set(true));
    settle();
    EXPECT_FALSE(sheet().row("AX_KB_HIDE_STEPPER").isDisabled());
    sheet().pressDefault();
    settle();

    // The request is recorded as soon as the button is pressed; the page's own alert about the
    // failure appears only after settling.
    ASSERT_TRUE(page().row("AX_VIRTUAL_KEYBOARD_PANEL_EDITOR").press());
    EXPECT_EQ(BVAssistiveControlPanelEditorRequests(),
              std::vector<BVAssistiveControlPanelEditor>{BVAssistiveControlPanelEditor::virtualKeyboard});
    // No panel editor is installed: the page says so.
    settle();
    ASSERT_TRUE(page().alert().isOpen());
    EXPECT_EQ(page().alert().title(), "The Panel Editor cannot be opened");
    EXPECT_EQ(page().alert().message(), "The panel editor is not installed on this computer.");
    ASSERT_TRUE(page().alert().press("OK"));
    settle();
    EXPECT_FALSE(page().alert().isOpen());
}

// The on-screen keyboard's switches register their undo steps without a name.
TEST_F(VirtualKeyboardTest, ItsSwitchesUndoStepsHaveNoName) {
    // The page's switch is tried first and must leave exactly one step, which also gives the
    // sheet's switches a known start.
    showPage();
    ASSERT_TRUE(page().row("AX_VIRTUAL_KEYBOARD").set(true));
    settle();
    ASSERT_EQ(undo.count(), 1);
    EXPECT_TRUE(undo.undoText().isEmpty());
    BVPVirtualKeyboardSheets::openOptionsSheet(vk());
    settle();
    for (const char* key : {"AX_DWELL_ZOOM", "AX_KB_RIGHT_CLICK", "AX_HOT_CORNER_MOVE_HOME_PANEL"}) {
        // The count is taken afresh for each switch, and the new state is the opposite of the
        // current one, so a step is registered whatever the default is.
        const int steps = undo.count();
        ASSERT_TRUE(sheet().row(key).set(!sheet().row(key).isOn())) << key;
        settle();
        EXPECT_EQ(undo.count(), steps + 1) << key;
        EXPECT_TRUE(undo.undoText().isEmpty()) << key << " " << undo.undoText().toStdString();
    }
}

TEST_F(VirtualKeyboardTest, TheSectionAndTheOptionsSheetPassTheAudit) {
    showPage();
    EXPECT_TRUE(passesAccessibilityAudit(page().root().widget(), page()));
    // Opened through the page's button rather than the helper used elsewhere, so the route a user
    // takes is covered as well.
    ASSERT_TRUE(page().rowWithText("On-Screen Keyboard Options").press());
    settle();
    ASSERT_TRUE(sheet().isOpen());
    EXPECT_TRUE(passesAccessibilityAudit(sheet().window(), sheet()));
    // The faded panel's opacity reads as the percentage its marks show.
    EXPECT_EQ(sheet().row("AX_KB_HIDE_TRANSPARENCY").accessibleValue(), "50%");
}
