/*
 * Drives the pointer-control page and its option sheets through inspectors and compares what rows
 * show with what the model holds and what the preferences store. A typical test sets devices,
 * flags or stored values, opens the registered page, presses the row that leads to a sheet,
 * changes rows there and closes it with OK or Cancel. The rule tested again and again is that a
 * sheet's changes are stored at once, OK leaves them, and Cancel takes back the sheet's own
 * changes while keeping what was written elsewhere meanwhile. Calls to settle() stand between a
 * step and the reads that depend on its effects. Where the messages to the controller matter, a
 * recorder takes its place as the model's delegate.
 */
#include "Pages/PointerControl/PointerControlNavKeys.h"
#include "Pages/PointerControl/BVPCameraOptionsWindowController.h"
#include "Pages/PointerControl/BVPPointerControlOptionSheets.h"
#include "Pages/PointerControl/BVPPointerControlViewController.h"
#include "Pages/PointerControl/BVPPointerControlViewVistra.h"
#include "Pages/PointerControl/HeadPointerTestSupport.h"
#include "Pages/PointerControl/RecordingPointerDelegates.h"
#include "Platform/Simulated/ScriptedCameraList.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/PointerDevices.h"
#include "Platform/Support/BVMouseSettings.h"
#include "Platform/Support/BVPointerControlSwitches.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/AccessibilityAudit.h"
#include "Support/PageFixture.h"
#include "Support/PreferenceWriters.h"

#include <QAbstractButton>
#include <QComboBox>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Acts on the current services' flags, so a page already open can stay open: the trackpad sheet
// shows the inactive-region rows the next time it is opened.
void useInactiveRegions(bool on) {
    Platform::Services::current().featureFlags().simulateEnabled(
        QStringLiteral("Accessibility"), QStringLiteral("TrackpadInactiveRegionCustomization"), on);
}

// Fixture around the registered page. Its tests either run over the real controller (showPage) or
// let the model tell the recorder instead (showRecordedPage, recordedModel), and in both cases the
// model is the one the registered controller owns.
class PointerPageTest : public PageTest<> {
protected:
    // The name must be one that named() knows, because its result is dereferenced here unchecked.
    // Tests also call this with the page already open, to change the devices between two sheets.
    void useProfile(const char* name) {
        Platform::PointerDevices::current().setProfile(*Platform::PointerDeviceProfile::named(QString::fromLatin1(name)));
    }
    // The page over the real controller, as the registry builds it.
    Vistra::Inspector showPage(const char* profile = "builtIn") {
        // The profile is set before the page opens, so the page starts with the rows that suit
        // these devices.
        useProfile(profile);
        return openRegisteredPage(BVPPanel::pointerControl);
    }
    // The registered page, its model telling a controller that only records.
    Vistra::Inspector showRecordedPage() {
        // The delegate is swapped before the page opens, so that messages sent during opening
        // reach the recorder too. They are cleared below, which lets a test compare the whole list
        // with what its own steps caused.
        recordedModel();
        Vistra::Inspector page = openRegisteredPage(BVPPanel::pointerControl);
        recorder.messages.clear();  // the head-pointer row's appearance
        return page;
    }
    // Asks for a new inspector at each call, so tests look rows up again after a change instead of
    // holding on to earlier ones.
    Vistra::Inspector page() { return pageInspector(); }
    Vistra::Inspector sheet() { return pageInspector().sheet(); }
    BVPPointerControlViewModel& model() { return registeredOwner<BVPPointerControlViewController>().model(); }
    // The registered model, telling the recorder instead of its controller.
    BVPPointerControlViewModel& recordedModel() {
        // The recorder is attached on the first call alone. A test may later set the delegate to
        // nullptr and still read the model through this method without the recorder coming back.
        if (!_recording) {
            model().setDelegate(&recorder);
            _recording = true;
        }
        return model();
    }

    // The model is handed this member's address, so the recorder belongs to the fixture and not to
    // a single test step.
    RecordingPointerPageDelegate recorder;

private:
    bool _recording = false;
};

TEST_F(PointerPageTest, RowsReadWriteAndFollowTheirFlags) {
    // The slider runs against the stored threshold: 1.7, stored before the page opens, shows as
    // position 4, and moving up to position 8 stores the shorter 0.5.
    BVMachineSettingsSetDoubleClickThreshold(1.7);
    showPage();
    for (const char* key : {"mouseAndTrackpad", "AX_MOUSE_DOUBLE_CLICK_SPEED", "AX_SPRING_LOADING",
                            "AX_SPRING_LOADING_DELAY", "AX_IGNORE_TRACKPAD", "AX_TRACKPAD_OPTIONS", "AX_MOUSE_OPTIONS",
                            "alternateControlMethods", "AX_MOUSE_KEYS"})
        EXPECT_TRUE(page().row(key).isShown()) << key;
    EXPECT_EQ(page().row("AX_MOUSE_DOUBLE_CLICK_SPEED").value().toDouble(), 4.0);
    ASSERT_TRUE(page().row("AX_MOUSE_DOUBLE_CLICK_SPEED").set(8.0));
    EXPECT_DOUBLE_EQ(BVMachineSettingsDoubleClickThreshold(), 0.5);

    // Turning spring loading off locks its delay row, but the model's delay still reads 0.5.
    ASSERT_TRUE(page().row("AX_SPRING_LOADING").set(false));
    settle();
    EXPECT_FALSE(BVSystemSpringingEnabled());
    EXPECT_TRUE(page().row("AX_SPRING_LOADING_DELAY").isDisabled());
    EXPECT_FLOAT_EQ(model().springLoadingDelay.get(), 0.5f);

    ASSERT_TRUE(page().row("AX_MOUSE_KEYS").set(true));
    EXPECT_TRUE(BVMouseKeysIsEnabled());

    // Another process's write comes with its change notification, and the row must follow without
    // the page being opened again.
    writeAsAnotherProcess(services(), {{BVMachineSettingsIgnoreTrackpadKey, true}},
                          BVDomainMouseSettingsDidChangeNotification);
    settle();
    EXPECT_TRUE(page().row("AX_IGNORE_TRACKPAD").isOn());
}

TEST_F(PointerPageTest, RowsHiddenForTheDevicesPresentShowUnderTheDebugSwitch) {
    showPage("bluetoothOnly");
    EXPECT_FALSE(page().row("AX_IGNORE_TRACKPAD").exists());
    EXPECT_TRUE(page().row("AX_TRACKPAD_OPTIONS").isShown());
    // The page is dropped so that the next one is built afresh for the other profile.
    dropRegisteredPage();
    showPage("noTrackpad");
    EXPECT_FALSE(page().row("AX_TRACKPAD_OPTIONS").exists());
    BVSetShowAllPrefPaneUIForDebugging(true);
    // The model itself now says the row is hidden, and the profile is still the one without a
    // trackpad. The row can therefore show only because the debug switch outweighs both.
    recordedModel().ignoreTrackpadWhenExternalMouseHidden = true;
    showRecordedPage();
    EXPECT_TRUE(page().row("AX_IGNORE_TRACKPAD").isShown());
}

TEST_F(PointerPageTest, DeepLinksLeadToTheRowThatOpensTheSheet) {
    // The view is made straight over the model, with no page shown, since deep links need just the
    // model and its delegate here.
    BVPPointerControlViewVistra view{recordedModel()};
    // Anchors match whatever their case: ax_trackpad_scroll_speed leads to AX_TRACKPAD_OPTIONS. An
    // anchor for something on the page itself, such as AX_SPRING_LOADING, gives no target, just as
    // an unknown one does, because there is no sheet to open.
    const std::vector<std::pair<QString, std::optional<QString>>> cases = {
        {"ax_trackpad_scroll_speed", "AX_TRACKPAD_OPTIONS"}, {"MOUSEKEYSOPTIONS", "AX_MOUSE_KEYS"},
        {"AX_MOUSE_SCROLL", "AX_MOUSE_OPTIONS"},            {"AX_CONFIGURE_CAMERA", "AX_ALT_MOUSE_BUTTONS"},
        {"headPointerOptions", "AX_HEAD_MOUSE"},           {"AX_SPRING_LOADING", std::nullopt},
        {"mouseAndTrackpad", std::nullopt},                {"nothing", std::nullopt}};
    for (const auto& [anchor, target] : cases) {
        const std::optional<AnyNavKey> key = view.deepLinkTarget(anchor);
        EXPECT_EQ(key ? std::optional<QString>(key->text()) : std::nullopt, target) << anchor.toStdString();
    }
    view.openDeepLink("AX_MOUSE_KEYS_DELAY");
    // A link to a row inside a sheet sends one open message and raises that sheet's flag alone.
    // The link to a page row below adds no message, so the count stays at 1.
    EXPECT_EQ(recorder.messages, QStringList{"openMouseKeysOptions"});
    EXPECT_TRUE(recordedModel().mouseKeysOptionsSheetVisible.get());
    EXPECT_FALSE(recordedModel().trackpadOptionsSheetVisible.get() || recordedModel().mouseOptionsSheetVisible.get());
    view.openDeepLink("AX_SPRING_LOADING");
    EXPECT_EQ(recorder.messages.size(), 1);
}

TEST_F(PointerPageTest, TrackpadSheetRowsDraggingStyleAndInactiveRegions) {
    showPage();
    ASSERT_TRUE(page().row("AX_TRACKPAD_OPTIONS").press());
    settle();
    ASSERT_TRUE(sheet().isOpen());
    // The inactive-region flag has not been turned on yet, so the sheet lacks these rows. The
    // second half of the test turns it on and opens the sheet again.
    EXPECT_FALSE(sheet().row("AX_TRACKPAD_DEAD_REGION_ENABLED").exists());
    EXPECT_TRUE(sheet().row("AX_TRACKPAD_DRAGGING_BEHAVIOR").isDisabled());
    // Scrolling off locks the scroll behavior but leaves the speed usable, so the two rows do not
    // share one condition.
    ASSERT_TRUE(sheet().row("AX_TRACKPAD_SCROLL").set(false));
    settle();
    EXPECT_TRUE(sheet().row("AX_TRACKPAD_SCROLL_BEHAVIOR").isDisabled());
    EXPECT_FALSE(sheet().row("AX_TRACKPAD_SCROLL_SPEED").isDisabled());

    ASSERT_TRUE(sheet().row("AX_TRACKPAD_DRAGGING").set(true));
    settle();
    ASSERT_FALSE(sheet().row("AX_TRACKPAD_DRAGGING_BEHAVIOR").isDisabled());
    ASSERT_TRUE(sheet().row("AX_TRACKPAD_DRAGGING_BEHAVIOR").set(2));
    settle();
    EXPECT_EQ(model().trackpadDraggingStyle.get(), 2);
    // Cancel has to undo both changes, scrolling turned off and dragging turned on. The checks
    // below read one from the preferences and the other from the model.
    sheet().cancel();
    settle();
    EXPECT_FALSE(model().trackpadOptionsSheetVisible.get());
    EXPECT_TRUE(BVTrackpadScrollEnabled());
    EXPECT_FALSE(model().trackpadDraggingEnabled.get());

    useInactiveRegions(true);
    ASSERT_TRUE(page().row("AX_TRACKPAD_OPTIONS").press());
    settle();
    for (const char* key : {"AX_TRACKPAD_DEAD_REGION_ENABLED", "AX_TRACKPAD_DEAD_REGION_SHOW_VISUALS",
                            "AX_TRACKPAD_DEAD_REGION_TOP", "AX_TRACKPAD_DEAD_REGION_BOTTOM",
                            "AX_TRACKPAD_DEAD_REGION_LEFT", "AX_TRACKPAD_DEAD_REGION_RIGHT"})
        EXPECT_TRUE(sheet().row(key).isShown()) << key;
    // The row counts in percent and the preference in fractions: 15 is stored as 0.15, and already
    // before OK is pressed.
    ASSERT_TRUE(sheet().row("AX_TRACKPAD_DEAD_REGION_LEFT").set(15.0));
    EXPECT_DOUBLE_EQ(BVTrackpadInactiveRegionValue(BVTrackpadEdgeLeft), 0.15);
    ASSERT_TRUE(sheet().pressDefault());  // OK keeps it
    settle();
    EXPECT_FALSE(sheet().isOpen());
    EXPECT_DOUBLE_EQ(BVTrackpadInactiveRegionValue(BVTrackpadEdgeLeft), 0.15);
}

TEST_F(PointerPageTest, SheetButtonsTellTheControllerOnlyOnCancel) {
    showRecordedPage();
    ASSERT_TRUE(page().row("AX_MOUSE_KEYS").exists());
    ASSERT_TRUE(page().rowWithText("Mouse Keys Options").press());
    settle();
    ASSERT_TRUE(sheet().isOpen());
    // OK closes the sheet without a message, so the list still holds just the opening. The second
    // round ends in Cancel and adds two entries, another opening and the dismissal that discards
    // changes.
    ASSERT_TRUE(sheet().pressDefault());
    settle();
    EXPECT_EQ(recorder.messages, QStringList{"openMouseKeysOptions"});
    ASSERT_TRUE(page().rowWithText("Mouse Keys Options").press());
    settle();
    sheet().cancel();
    settle();
    EXPECT_EQ(recorder.messages, QStringList({"openMouseKeysOptions", "openMouseKeysOptions",
                                              "dismissMouseKeysOptionsSheetDiscardingChanges"}));
    EXPECT_FALSE(recordedModel().mouseKeysOptionsSheetVisible.get());

    recordedModel().setDelegate(nullptr);  // without a controller the sheet still opens and closes
    ASSERT_TRUE(page().row("AX_MOUSE_OPTIONS").press());
    settle();
    ASSERT_TRUE(sheet().isOpen());
    sheet().cancel();
    settle();
    EXPECT_FALSE(recordedModel().mouseOptionsSheetVisible.get());
}

TEST_F(PointerPageTest, MouseSheetHidesTheTouchMouseRowsUntilOneIsAttached) {
    showPage("noTrackpad");
    ASSERT_TRUE(page().row("AX_MOUSE_OPTIONS").press());
    settle();
    EXPECT_FALSE(sheet().row("AX_MOUSE_SCROLL").exists());
    EXPECT_TRUE(sheet().row("AX_MOUSE_SCROLL_SPEED").isShown());
    sheet().cancel();
    settle();
    // The touch mouse arrives while the page stays open and the sheet is closed. The sheet opened
    // next has the scroll row it lacked before.
    useProfile("touchMouse");
    ASSERT_TRUE(page().row("AX_MOUSE_OPTIONS").press());
    settle();
    ASSERT_TRUE(sheet().row("AX_MOUSE_SCROLL").set(false));
    settle();
    EXPECT_FALSE(BVMouseScrollEnabled());
    EXPECT_TRUE(sheet().row("AX_MOUSE_SCROLL_BEHAVIOR").isDisabled());
    EXPECT_FALSE(sheet().row("AX_MOUSE_SCROLL_SPEED").isDisabled());
}

TEST_F(PointerPageTest, MouseKeysDelayMarksAndShortcutLock) {
    using Marks = std::vector<Vistra::SliderMark>;
    // Marks stand at whole positions from 0 to the maximum, with text at the two ends only: a
    // maximum of 4 gives five marks, and a maximum of 1 gives two.
    EXPECT_EQ(MouseKeysOptionsSheet::delayMarks(4.0f),
              Marks({{0, Vistra::LocalizedString("global.delay.short")}, {1, {}}, {2, {}}, {3, {}},
                     {4, Vistra::LocalizedString("global.delay.long")}}));
    EXPECT_EQ(MouseKeysOptionsSheet::delayMarks(1.0f).size(), 2u);

    showPage();
    ASSERT_TRUE(page().rowWithText("Mouse Keys Options").press());
    settle();
    // Position 3 is stored as a delay of 1.125. Cancel at the end brings back 0.5, the value from
    // before the sheet opened.
    ASSERT_TRUE(sheet().row("AX_MOUSE_KEYS_DELAY").set(3.0));
    EXPECT_DOUBLE_EQ(BVMouseKeysInitialDelay(), 1.125);
    // Ignoring the trackpad makes the shortcut show as on and locks it, though nobody ticked it.
    ASSERT_TRUE(sheet().row("AX_MOUSE_KEYS_IGNORE_TRACKPAD").set(true));
    settle();
    EXPECT_TRUE(sheet().row("AX_MOUSE_KEYS_SHORTCUT").isOn());
    EXPECT_TRUE(sheet().row("AX_MOUSE_KEYS_SHORTCUT").isDisabled());
    sheet().cancel();
    settle();
    EXPECT_DOUBLE_EQ(BVMouseKeysInitialDelay(), 0.5);
    EXPECT_FALSE(BVMouseKeysIgnoreTrackpadForMouseKeysIsEnabled());
}

// Another window or program changes a setting a sheet shows while it is
// open: the sheet shows it, and Cancel, which puts back what the sheet itself
// changed, keeps it.
TEST_F(PointerPageTest, CancelKeepsASettingAnotherProgramChangedWhileTheSheetWasOpen) {
    showPage();
    useProfile("touchMouse");
    ASSERT_TRUE(page().row("AX_MOUSE_OPTIONS").press());
    settle();
    // Scrolling must be on at this point, or the outside write of false would change nothing and
    // the test would prove nothing.
    ASSERT_TRUE(BVMouseScrollEnabled());
    writeAsAnotherProcess(services(), {{"mouseScrollEnabled", false}}, BVDomainMouseSettingsDidChangeNotification);
    settle();
    EXPECT_FALSE(sheet().row("AX_MOUSE_SCROLL").isOn());
    sheet().cancel();
    settle();
    EXPECT_FALSE(BVMouseScrollEnabled());

    ASSERT_TRUE(page().rowWithText("Mouse Keys Options").press());
    settle();
    // The outside value is picked to differ from the current speed: 4 if it is 8, otherwise 8. The
    // last check can then tell a kept outside change from a restored old value.
    const int speed = BVMouseKeysMaximumSpeed();
    // The sheet's own change comes before the outside one, so Cancel has to separate two settings
    // changed during the same opening.
    ASSERT_TRUE(sheet().row("AX_MOUSE_KEYS_DELAY").set(3.0));
    writeAsAnotherProcess(services(), {{BVMouseKeysMaximumSpeedKey, speed == 8 ? 4 : 8}},
                          BVDomainMouseSettingsDidChangeNotification);
    settle();
    sheet().cancel();
    settle();
    EXPECT_DOUBLE_EQ(BVMouseKeysInitialDelay(), 0.5);  // the sheet's own change goes
    EXPECT_EQ(BVMouseKeysMaximumSpeed(), speed == 8 ? 4 : 8);
}

// With a built-in trackpad, another program turns on ignoring it for mouse
// keys: the shortcut shows on and locked, and the pane stores nothing for it
// (no "off" where nothing was stored), whichever sheet is open; a shortcut
// the mouse keys sheet ticked goes with its Cancel all the same.
TEST_F(PointerPageTest, IgnoringTheTrackpadElsewhereStoresNoShortcutAndCancelTakesBackTheSheetsTick) {
    // Reads the store itself, where an invalid value means that nothing is stored. A getter's
    // plain false could not tell that from a stored "off".
    const auto shortcutStored = [] {
        return stored(QString::fromLatin1(kAccessibilityTestDomain), QString::fromLatin1(BVMouseKeysEnableWithOptionKeyKey));
    };
    // This write sends no notification of its own, so the preferences are told to look for outside
    // changes before the result is read.
    const auto ignoreElsewhere = [this](bool on) {
        writeValuesAsAnotherProcess(services(), QString::fromLatin1(kAccessibilityTestDomain),
                                    {{QString::fromLatin1(BVMouseKeysIgnoreTrackpadKey), on}});
        services().preferences().checkForOutsideChanges();  // the folder watcher
        settle();
    };
    showPage();
    ignoreElsewhere(true);
    EXPECT_FALSE(shortcutStored().isValid());
    ignoreElsewhere(false);
    ASSERT_TRUE(page().row("AX_TRACKPAD_OPTIONS").press());
    settle();
    ignoreElsewhere(true);
    EXPECT_FALSE(shortcutStored().isValid());
    sheet().cancel();
    settle();
    EXPECT_FALSE(shortcutStored().isValid());
    // Ignoring is switched off again so that the shortcut row is unlocked and can be ticked in the
    // mouse keys sheet below.
    ignoreElsewhere(false);

    ASSERT_TRUE(page().rowWithText("Mouse Keys Options").press());
    settle();
    ASSERT_TRUE(sheet().row("AX_MOUSE_KEYS_SHORTCUT").set(true));
    // The tick is stored as soon as it is made. After Cancel the entry must be gone altogether,
    // not stored as false, while the ignore setting written elsewhere stays on.
    ASSERT_EQ(shortcutStored(), QVariant(true));
    ignoreElsewhere(true);
    EXPECT_TRUE(sheet().row("AX_MOUSE_KEYS_SHORTCUT").isOn());
    sheet().cancel();
    settle();
    EXPECT_FALSE(shortcutStored().isValid());
    EXPECT_TRUE(BVMouseKeysIgnoreTrackpadForMouseKeysIsEnabled());
}

// The head-pointer options likewise: Cancel puts back the speed the sheet
// changed, and keeps the mode, distance, switches and switch list another
// window changed while the options were open.
TEST_F(PointerPageTest, HeadPointerCancelKeepsWhatAnotherWindowChangedWhileTheOptionsWereOpen) {
    // Speed and mode get known starting values: Cancel must return the speed to 1.0, and the
    // outside mode of 2 must differ from the 1 stored here.
    BVHeadMouseSetSensitivity(1.0);
    BVHeadMouseSetMode(1);
    showPage();
    ASSERT_TRUE(page().rowWithText("Head Pointer Options").press());
    settle();
    ASSERT_TRUE(sheet().isOpen());
    // The row shows a hundred times the stored speed, so 450 is stored as 4.5.
    ASSERT_TRUE(sheet().row("AX_HEAD_MOUSE_SENSITIVITY").set(450.0));
    ASSERT_EQ(BVHeadMouseGetSensitivity(), 4.5);
    const BVUserSwitch theirs = headDeviceSwitch("theirs", 1, 1, 5);
    // All five outside values arrive in one write with one notification while the sheet has a
    // change of its own, the speed, which is not among them.
    writeAsAnotherProcess(services(),
                          {{BVHeadMouseModeKey, 2}, {BVHeadMouseToleranceKey, 0.5},
                           {"headMousePauseResumeSwitchEnabled", true}, {"headMouseRecalibrateSwitchEnabled", true},
                           {BVHeadMouseSwitchesKey, QVariantList{theirs.toVariant()}}},
                          BVDomainPointerControlSettingsDidChangeNotification);
    settle();
    EXPECT_EQ(model().headPointerMode.get(), 2u);
    EXPECT_TRUE(model().headPointerRecalibrateEnabled.get());
    sheet().cancel();
    settle();
    EXPECT_EQ(BVHeadMouseGetSensitivity(), 1.0);  // the sheet's own change goes
    EXPECT_EQ(BVHeadMouseGetMode(), 2u);
    EXPECT_EQ(BVHeadMouseGetTolerance(), 0.5);
    EXPECT_TRUE(BVHeadMousePauseResumeSwitchEnabled());
    EXPECT_TRUE(BVHeadMouseRecalibrateSwitchEnabled());
    EXPECT_EQ(BVHeadMouseSwitches(), QList<BVUserSwitch>{theirs});
}

TEST_F(PointerPageTest, RevealingAnInactiveRegionOpensTheTrackpadSheetAtIt) {
    // The row to reveal exists only with this flag on, so it is set before the page opens.
    useInactiveRegions(true);
    showPage();
    reveal("ax_trackpad_dead_region_left");
    ASSERT_TRUE(sheet().isOpen());
    EXPECT_TRUE(sheet().row("AX_TRACKPAD_DEAD_REGION_LEFT").isShown());
    EXPECT_TRUE(model().trackpadOptionsSheetVisible.get());
}

TEST_F(PointerPageTest, PageAndSheetsPassTheAuditWithForcedRowsLocked) {
    useInactiveRegions(true);
    // Values are forced before the page opens. One belongs to a row of the page and the other to a
    // row of the mouse keys sheet, so both levels have a locked row for the audit to expect.
    forceAccessibilityValues(services(), {{BVMouseKeysEnabledKey, false}, {BVMouseKeysMaximumSpeedKey, 8}});
    Platform::PointerDevices::current().setProfile({Platform::kTrackpadTypeBuiltIn, true, true});
    openRegisteredPage(BVPPanel::pointerControl);
    EXPECT_TRUE(page().row("AX_MOUSE_KEYS").isDisabled());
    EXPECT_TRUE(passesAccessibilityAudit(page().root().widget(), page(), {"AX_MOUSE_KEYS"}));
    // Pairs what opens a sheet with the rows expected to be locked in it. An opener starting with
    // AX_ is a row's key, any other is the text of an options button.
    const std::vector<std::pair<QString, QStringList>> sheets = {
        {"AX_TRACKPAD_OPTIONS", {}}, {"AX_MOUSE_OPTIONS", {}}, {"Mouse Keys Options", {"AX_MOUSE_KEYS_SPEED"}}};
    for (const auto& [opener, forced] : sheets) {
        SCOPED_TRACE(opener.toStdString());
        if (opener.startsWith("AX_")) ASSERT_TRUE(page().row(opener).press());
        else ASSERT_TRUE(page().rowWithText(opener).press());
        settle();
        ASSERT_TRUE(sheet().isOpen());
        EXPECT_TRUE(passesAccessibilityAudit(sheet().window(), sheet(), forced));
        sheet().cancel();
        settle();
    }
}

// A switch of the page or of its sheets is an undo step without a name.
TEST_F(PointerPageTest, SwitchesOfThePageAndItsSheetsAreUndoStepsWithoutAName) {
    useInactiveRegions(true);
    struct Case {
        const char* opener;  // none: a row of the page; "AX_…" a row, else an options button's text
        const char* row;
    };
    const Case cases[] = {
        {nullptr, "AX_SPRING_LOADING"},
        {nullptr, "AX_IGNORE_TRACKPAD"},
        {"AX_TRACKPAD_OPTIONS", "AX_TRACKPAD_SCROLL"},
        {"AX_TRACKPAD_OPTIONS", "AX_TRACKPAD_DRAGGING"},
        {"AX_TRACKPAD_OPTIONS", "AX_TRACKPAD_DEAD_REGION_ENABLED"},
        {"AX_TRACKPAD_OPTIONS", "AX_TRACKPAD_DEAD_REGION_SHOW_VISUALS"},
        {"Mouse Keys Options", "AX_MOUSE_KEYS_IGNORE_TRACKPAD"},
        {"Alternate Pointer Actions Options", "AX_ALT_MOUSE_ENABLE_SOUNDS"},
        {"Alternate Pointer Actions Options", "AX_ALT_MOUSE_ENABLE_VISUALS"},
    };
    showPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        if (c.opener) {
            const QString opener = QString::fromLatin1(c.opener);
            ASSERT_TRUE(opener.startsWith("AX_") ? page().row(opener).press() : page().rowWithText(opener).press());
            settle();
        }
        Vistra::Inspector where = c.opener ? sheet() : page();
        // Counted after the sheet has opened, so that the difference comes from the switch alone.
        const int steps = undo.count();
        // Sets the opposite of what the row shows, so the step is a real change whatever the
        // setting starts as.
        ASSERT_TRUE(where.row(c.row).set(!where.row(c.row).isOn()));
        settle();
        EXPECT_EQ(undo.count(), steps + 1);
        EXPECT_EQ(undo.undoText(), QString());
        if (c.opener) {
            // OK closes the sheet and keeps the change, leaving the page free for the next case to
            // open its own sheet.
            ASSERT_TRUE(sheet().pressDefault());
            settle();
        }
    }
}

// Opening the head-pointer options shows a stored speed or distance past its
// row's range at its end and leaves what is stored as it was.
TEST_F(PointerPageTest, OpeningTheHeadPointerOptionsShowsValuesPastTheirRangesAtTheirEndsAndKeepsThem) {
    const auto storedNow = [this](const char* key) {
        return services().preferences().storedValue(QString::fromLatin1(BVPreferencesDomain), QString::fromLatin1(key));
    };
    Platform::PreferenceStore& store = services().preferences();
    // Both values go straight into the store, past the ranges of their rows, before the page
    // exists.
    store.setValue(kAccessibilityTestDomain, BVHeadMouseSensitivityKey, 9.5);
    store.setValue(kAccessibilityTestDomain, BVHeadMouseToleranceKey, 1.5);
    showPage();
    EXPECT_EQ(storedNow(BVHeadMouseSensitivityKey), QVariant(9.5));  // the page alone reads no head-pointer value
    ASSERT_TRUE(page().rowWithText("Head Pointer Options").press());
    settle();
    ASSERT_TRUE(sheet().isOpen());
    EXPECT_EQ(storedNow(BVHeadMouseSensitivityKey), QVariant(9.5));
    EXPECT_EQ(storedNow(BVHeadMouseToleranceKey), QVariant(1.5));
    // At a hundred to one, 9.5 would be 950, but the row ends at 900 and shows that. The distance
    // of 1.5 likewise shows at its row's end, 100. The checks above make sure that showing the end
    // value does not write it back.
    EXPECT_DOUBLE_EQ(sheet().row("AX_HEAD_MOUSE_SENSITIVITY").value().toDouble(), 900.0);
    EXPECT_DOUBLE_EQ(sheet().row("AX_HEAD_MOUSE_TOLERANCE").value().toDouble(), 100.0);
}

// Assistive technology reaches a sheet's buttons under the sheet opened over
// it: the head-pointer options' Cancel, pressed under the camera options,
// closes both and puts back what either changed.
TEST_F(PointerPageTest, CancelOfTheHeadPointerOptionsUnderTheCameraOptionsPutsBackTheCameraChangeToo) {
    Platform::ScriptedCameraList::shared().addSynthetic({QStringLiteral("cam-front"), QStringLiteral("Front Camera")}, {{1280, 720}});
    BVHeadMouseSetSensitivity(3.0);
    showPage();
    ASSERT_TRUE(page().rowWithText("Head Pointer Options").press());
    settle();
    // Kept now, because once the camera options open on top, sheet() gives that sheet instead.
    QWidget* headOptions = sheet().window();
    ASSERT_TRUE(sheet().row("AX_HEAD_MOUSE_SENSITIVITY").set(500.0));
    ASSERT_TRUE(sheet().row("AX_HEAD_MOUSE_BUTTON").press());
    settle();
    ASSERT_EQ(page().openSheetCount(), 2);
    const auto [expression, before, other] = headPointerExpressionChange();
    // The new sensitivity is set on the model's entry and takes effect at once, before either
    // sheet is closed, so Cancel has something to put back.
    model().expressionSensitivityList.get().first()->sensitivity = other;
    ASSERT_EQ(BVPCameraOptionsWindowController::sensitivityForFacialExpression(expression), other);

    QAbstractButton* cancel = nullptr;
    // The search goes through all descendants, which may include a sheet opened over this one with
    // a Cancel of its own. Comparing the window picks the button of the head-pointer options.
    for (QAbstractButton* button : headOptions->findChildren<QAbstractButton*>())
        if (button->window() == headOptions && button->text() == "Cancel") cancel = button;
    ASSERT_TRUE(cancel);
    cancel->click();
    settle();
    EXPECT_EQ(page().openSheetCount(), 0);
    EXPECT_EQ(BVPCameraOptionsWindowController::sensitivityForFacialExpression(expression), before);
    EXPECT_EQ(BVHeadMouseGetSensitivity(), 3.0);
    EXPECT_FALSE(model().cameraOptionsSheetVisible.get());

    // Opened again, the head-pointer options come alone.
    ASSERT_TRUE(page().rowWithText("Head Pointer Options").press());
    settle();
    EXPECT_EQ(page().openSheetCount(), 1);
}

// What the camera options kept with OK is theirs: the head-pointer options'
// Cancel puts back its own values (cached again as the camera options
// opened) and leaves the camera and the sensitivities chosen there.
TEST_F(PointerPageTest, CancelOfTheHeadPointerOptionsKeepsWhatTheCameraOptionsKept) {
    Platform::ScriptedCameraList::shared().addSynthetic({QStringLiteral("cam-front"), QStringLiteral("Front Camera")}, {{1280, 720}});
    // A second camera gives the list an entry at index 1 to choose.
    Platform::ScriptedCameraList::shared().addSynthetic({QStringLiteral("cam-desk"), QStringLiteral("Desk Camera")}, {{640, 480}});
    BVHeadMouseSetSensitivity(3.0);
    showPage();
    ASSERT_TRUE(page().rowWithText("Head Pointer Options").press());
    settle();
    ASSERT_TRUE(sheet().row("AX_HEAD_MOUSE_BUTTON").press());
    settle();
    ASSERT_EQ(page().openSheetCount(), 2);
    const auto [expression, before, other] = headPointerExpressionChange();
    model().expressionSensitivityList.get().first()->sensitivity = other;
    auto* camera = sheet().window()->findChild<QComboBox*>();  // the topmost: the camera options
    ASSERT_NE(camera, nullptr);
    ASSERT_GE(camera->count(), 2);
    // Setting the index from code does not make a combo box emit activated, which Qt keeps for the
    // user's choice, so the signal is sent by hand to act as one.
    camera->setCurrentIndex(1);
    Q_EMIT camera->activated(1);
    settle();
    // Remembered right after the choice, to compare once both sheets are closed.
    const auto chosen = BVHeadMouseInputConfiguration();
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(sheet().pressDefault());
    settle();
    ASSERT_EQ(page().openSheetCount(), 1);
    // Changed after the camera options closed with OK, so this belongs to the head-pointer options
    // alone: their Cancel returns the speed to 3.0 and leaves the camera and the expression's
    // sensitivity as chosen.
    ASSERT_TRUE(sheet().row("AX_HEAD_MOUSE_SENSITIVITY").set(500.0));
    settle();

    sheet().cancel();
    settle();
    EXPECT_EQ(page().openSheetCount(), 0);
    EXPECT_EQ(BVHeadMouseGetSensitivity(), 3.0);
    EXPECT_EQ(BVPCameraOptionsWindowController::sensitivityForFacialExpression(expression), other);
    EXPECT_EQ(BVHeadMouseInputConfiguration(), chosen);
}

} // namespace
