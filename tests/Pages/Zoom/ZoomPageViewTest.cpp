/*
 * Drives the zoom settings page through its rows and checks that the widgets, the view model, the
 * settings object and the preference store agree. A test scripts displays or forces values, opens
 * the page, acts on a row or changes the model, and calls settle() before it reads what follows
 * from a change. Writes travel from row to setting to store, while changes from outside come back
 * through a notification. Sheets and alerts are opened by flags on the model, which fall back to
 * false when they are closed. Values that have to be in place when the page is built are set
 * before openPage().
 */
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVZoom.h"
#include "ZoomPageFixture.h"

#include <QComboBox>
#include <QUndoStack>
#include <gtest/gtest.h>

#include "Support/PreferenceWriters.h"

using namespace Vistra;

namespace {

using ZoomPageViewTest = ZoomPageTest;

// Reads the key straight from the preference store instead of through settings(), so a check on it
// proves that the value was written out and not just held in memory.
QVariant stored(Platform::Services& services, const char* key) {
    return services.preferences().value(BVPreferencesDomain, key);
}

} // namespace

// Follows one edit from row to store and back through undo. The trackpad value is assigned before
// the page opens, so its row proves that stored settings are picked up at build time.
TEST_F(ZoomPageViewTest, RowsShowTheStoredSettingsAndWriteThemAtOnce) {
    settings().trackpadGestureZoomEnabled = true;
    auto page = openPage();
    EXPECT_FALSE(page.row("AX_ZOOM_ENABLE_HOTKEYS").isOn());
    EXPECT_TRUE(page.row("AX_ZOOM_TRACKPAD").isOn());
    EXPECT_EQ(page.row("AX_ZOOM_ENABLE_HOTKEYS").accessibleName(), "Use keyboard shortcuts to zoom");

    ASSERT_TRUE(page.row("AX_ZOOM_ENABLE_HOTKEYS").set(true));
    ASSERT_TRUE(page.row("AX_ZOOM_ENABLE_GESTURE").set(true));
    EXPECT_EQ(stored(services(), "zoomKeyboardZoomEnabled"), QVariant(true));
    EXPECT_EQ(stored(services(), "zoomScrollZoomEnabled"), QVariant(true));
    // One undo entry per row that was set, labelled with the row's title; the trackpad value
    // assigned through settings() is not among them. Entry 0 is the keyboard row, so the single
    // undo() below takes back the scroll gesture and leaves the keyboard setting alone.
    ASSERT_EQ(undo.count(), 2);
    EXPECT_EQ(undo.text(0), "Use keyboard shortcuts to zoom");
    undo.undo();
    settle();
    EXPECT_FALSE(page.row("AX_ZOOM_ENABLE_GESTURE").isOn());
    // Undo writes an explicit false. A removed key would read as an invalid QVariant and fail this
    // comparison.
    EXPECT_EQ(stored(services(), "zoomScrollZoomEnabled"), QVariant(false));

    ASSERT_TRUE(page.row("AX_ZOOM_STYLE_POPUP").set(int(BVZoomModeSplitScreen)));
    EXPECT_EQ(settings().zoomMode.get(), BVZoomModeSplitScreen);
}

// The page is already open when the values change, so the rows have to follow the notification.
// Mode 1 is picture-in-picture, which is why the size row appears as well.
TEST_F(ZoomPageViewTest, AChangeWrittenByAnotherProcessReachesThePage) {
    auto page = openPage();
    writeAsAnotherProcess(services(), {{"zoomKeyboardZoomEnabled", true}, {"zoomMode", 1}},
                          BVDomainNearLookSettingsDidChangeNotification);
    settle();
    EXPECT_TRUE(page.row("AX_ZOOM_ENABLE_HOTKEYS").isOn());
    EXPECT_EQ(page.row("AX_ZOOM_STYLE_POPUP").value(), QVariant(int(BVZoomModePictureInPicture)));
    EXPECT_TRUE(page.row("AX_ZOOM_ADJUST_SIZE").isShown());
}

// Exactly one of the two rows shows in each style: the display choice in full screen, size and
// location in the other two. The popup's order is not the order of the stored numbers:
// Picture-in-Picture is third in the list, yet its value is 1.
TEST_F(ZoomPageViewTest, TheZoomStyleDecidesBetweenDisplayChoiceAndSizeAndLocation) {
    auto page = openPage();
    EXPECT_EQ(page.row("AX_ZOOM_STYLE_POPUP").options(),
              QStringList({"Full Screen", "Split Screen", "Picture-in-Picture"}));
    for (auto [mode, chooseShown] : {std::pair{BVZoomModeFullScreen, true}, {BVZoomModeSplitScreen, false},
                                     {BVZoomModePictureInPicture, false}}) {
        // Set through the settings while the page stays open, so the rows must swap without a
        // rebuild by the test.
        settings().zoomMode = mode;
        settle();
        EXPECT_EQ(page.row("AX_ZOOM_CHOOSE_DISPLAY").isShown(), chooseShown) << mode;
        EXPECT_EQ(page.row("AX_ZOOM_ADJUST_SIZE").isShown(), !chooseShown) << mode;
    }
}

TEST_F(ZoomPageViewTest, ShortcutListAndModifierFieldSitInTheirRows) {
    auto page = openPage();
    const auto hotkeys = page.row("AX_ZOOM_ENABLE_HOTKEYS");
    // "---" would mean that no shortcuts were filled in. Ruling it out first keeps the row lookup
    // below from passing on that text.
    EXPECT_NE(model().zoomKeyComboInfo.get(), "---");
    EXPECT_TRUE(page.rowWithText(model().zoomKeyComboInfo.get()).isShown());
    const auto field = page.row("AX_ZOOM_GESTURE_FIELD");
    ASSERT_TRUE(field.isShown());
    // Compares pointers: the row has to host the controller's own modifier widget, not another one
    // that looks the same.
    EXPECT_EQ(field.control(), controller().scrollWheelModifierComboVistra());
    EXPECT_FALSE(field.isDisabled());
}

TEST_F(ZoomPageViewTest, EveryControlIsReachableWithTabAndNamedByItsTitle) {
    auto page = openPage();
    const std::pair<const char*, const char*> rows[] = {
        {"AX_ZOOM_ENABLE_HOTKEYS", "Use keyboard shortcuts to zoom"},
        {"AX_ZOOM_TRACKPAD", "Use trackpad gesture to zoom"},
        {"AX_ZOOM_ENABLE_GESTURE", "Use scroll gesture with modifier keys to zoom"},
        {"AX_ZOOM_GESTURE_FIELD", "Modifier keys for scroll gesture"},
        {"AX_ZOOM_STYLE_POPUP", "Zoom style"},
        {"AX_ZOOM_CHOOSE_DISPLAY", "Choose Display…"},
        {"AX_ZOOM_ADVANCED", "Advanced…"},
    };
    for (const auto& [key, title] : rows) {
        const auto row = page.row(key);
        // Stops the test here if a row has no control, since the next lines dereference it.
        ASSERT_TRUE(row.control()) << key;
        EXPECT_TRUE(row.control()->focusPolicy() & Qt::TabFocus) << key;
        // Qt reads a combo box's current text as its name on this desktop and
        // its label through the name it was given.
        const bool combo = qobject_cast<QComboBox*>(row.control());
        EXPECT_EQ(combo ? row.control()->accessibleName() : row.accessibleName(), title) << key;
    }
}

// The values are forced before the page opens. Style 0 is full screen, so Choose Display stays
// shown and enabled although the style popup itself is locked.
TEST_F(ZoomPageViewTest, GuardsGreyTheirRowsWithoutHidingThem) {
    forceAccessibilityValues(services(), {{"zoomMode", 0}, {"zoomScrollZoomEnabled", true}});
    auto page = openPage();
    EXPECT_TRUE(page.row("AX_ZOOM_STYLE_POPUP").isShown());
    EXPECT_TRUE(page.row("AX_ZOOM_STYLE_POPUP").isDisabled());
    EXPECT_FALSE(page.row("AX_ZOOM_CHOOSE_DISPLAY").isDisabled());
    EXPECT_TRUE(page.row("AX_ZOOM_ENABLE_GESTURE").isDisabled());
    // The modifier field is greyed along with the scroll gesture, although its own key is not
    // among the forced ones and the gesture is on.
    EXPECT_TRUE(page.row("AX_ZOOM_GESTURE_FIELD").isDisabled());
    EXPECT_FALSE(page.row("AX_ZOOM_ENABLE_HOTKEYS").isDisabled());
    // A forced row shows the forced value and says why it is locked; Tab still reaches its control.
    EXPECT_TRUE(page.row("AX_ZOOM_ENABLE_GESTURE").isOn());
    for (const char* key : {"AX_ZOOM_STYLE_POPUP", "AX_ZOOM_ENABLE_GESTURE"}) {
        EXPECT_EQ(page.row(key).control()->accessibleDescription(), "Set by your administrator") << key;
        EXPECT_TRUE(page.row(key).control()->focusPolicy() & Qt::TabFocus) << key;
    }
    // A row that is not forced carries no explanation, so the description can be relied on to tell
    // the two kinds apart.
    EXPECT_TRUE(page.row("AX_ZOOM_ENABLE_HOTKEYS").control()->accessibleDescription().isEmpty());
}

TEST_F(ZoomPageViewTest, WithoutAModifierFieldTheRowSaysItIsUnavailable) {
    // Cleared before the page is built, so that the build finds no widget to place and puts an
    // explanatory text there instead of the row.
    model().scrollZoomModifiersPopUpButton = nullptr;
    auto page = openPage();
    EXPECT_FALSE(page.row("AX_ZOOM_GESTURE_FIELD").exists());
    EXPECT_TRUE(page.rowWithText("The modifier keys for the scroll gesture cannot be changed here.").isShown());
}

// The row is absent at first, not merely hidden, and comes into being when the flag on the model
// turns true while the page is open.
TEST_F(ZoomPageViewTest, TouchStripZoomHasASectionOfItsOwnWhenShown) {
    auto page = openPage();
    EXPECT_FALSE(page.row("AX_GLOW_RAIL_ZOOM_ENABLE").exists());
    model().showGlowRailZoomOptions = true;
    settle();
    EXPECT_TRUE(page.row("AX_GLOW_RAIL_ZOOM_ENABLE").isShown());
    ASSERT_TRUE(page.row("AX_GLOW_RAIL_ZOOM_ENABLE").set(true));
    EXPECT_TRUE(settings().glowRailZoomEnabled.get());
}

// With one display there is nothing to choose between, so the button raises an alert. Dismissing
// it must also clear the model's flag.
TEST_F(ZoomPageViewTest, TheChooseDisplayButtonOpensTheSheetOnlyWithTwoDisplays) {
    useOneDisplay();
    auto page = openPage();
    ASSERT_TRUE(page.row("AX_ZOOM_CHOOSE_DISPLAY").press());
    settle();
    EXPECT_FALSE(page.sheet().isOpen());
    ASSERT_TRUE(page.alert().isOpen());
    EXPECT_EQ(page.alert().title(), "Only one display can show zoom");
    EXPECT_EQ(page.alert().buttons(), QStringList{"OK"});
    ASSERT_TRUE(page.alert().press("OK"));
    settle();
    EXPECT_FALSE(model().showNoDisplaysAlert.get());

    // The page opened with one display stays in use, so the button has to go by the displays
    // present now and not by those found at build time.
    useTwoDisplays();
    settle();
    ASSERT_TRUE(page.row("AX_ZOOM_CHOOSE_DISPLAY").press());
    settle();
    EXPECT_TRUE(page.sheet().isOpen());
    EXPECT_FALSE(page.alert().isOpen());
}

// Each pick is stored before OK is pressed, so OK only closes the sheet. Value 0 stands for any
// display; 2 is the ID that useTwoDisplays() gives Orrin 27.
TEST_F(ZoomPageViewTest, TheChooseDisplaySheetStoresEachChoiceAtOnce) {
    useTwoDisplays();
    auto page = openPage();
    ASSERT_TRUE(page.row("AX_ZOOM_CHOOSE_DISPLAY").press());
    settle();
    auto sheet = page.sheet();
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_GE(sheet.window()->height(), 500);  // the window has the room for the whole arrangement
    auto picker = sheet.row("AX_ZOOM_DISPLAY_SELECTION");
    EXPECT_EQ(picker.options(), QStringList({"Any Display", "Vanta 24", "Orrin 27"}));
    EXPECT_EQ(picker.value(), QVariant(0));
    EXPECT_TRUE(sheet.rowWithText("Click a display in the arrangement to choose it.").isShown());

    ASSERT_TRUE(picker.set(2));
    EXPECT_EQ(settings().zoomDisplayID.get(), 2u);
    // The choice is also kept as the last display used, in a setting of its own.
    EXPECT_EQ(settings().lastZoomDisplayID.get(), 2u);
    settle();
    EXPECT_EQ(picker.value(), QVariant(2));

    // The map in the sheet is the controller's arrangement view.
    auto* map = controller().zoomDisplayArrangeView();
    EXPECT_TRUE(map->isVisible());
    EXPECT_TRUE(sheet.window()->isAncestorOf(map));

    ASSERT_TRUE(sheet.row("AX_OK").press());
    settle();
    EXPECT_FALSE(page.sheet().isOpen());
    EXPECT_FALSE(model().showChooseDisplaySheet.get());
    EXPECT_EQ(settings().zoomDisplayID.get(), 2u);
    // The arrangement view belongs to the controller and has to outlive the sheet: the pointer
    // taken while it was open is still used here, and the view is merely hidden.
    EXPECT_FALSE(map->isVisible());
}

TEST_F(ZoomPageViewTest, WithoutAnArrangementViewTheSheetShowsOnlyItsFooter) {
    useTwoDisplays();
    auto page = openPage();
    controller();
    model().showChooseDisplaySheet = true;
    settle();
    // Removed while the sheet is open. The sheet must let go of the controller's view, which still
    // exists, and keep its footer text.
    model().zoomDisplayArrangeView = nullptr;
    settle();
    auto sheet = page.sheet();
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_FALSE(sheet.window()->isAncestorOf(controller().zoomDisplayArrangeView()));
    EXPECT_TRUE(sheet.rowWithText("Click a display in the arrangement to choose it.").isShown());
}

// A link to a key inside a sheet resolves to the button that opens that sheet. Lower-case and
// upper-case keys both match. A key on the page itself and an unknown one give no target, which
// compares equal to the empty string here.
TEST_F(ZoomPageViewTest, DeepLinksOpenTheSheetThatHoldsTheirKey) {
    BVPZoomViewVistra view(model());
    struct Case {
        const char* anchor;
        const char* target;
    } cases[] = {
        {"zoomAdvancedOptions", "AX_ZOOM_ADVANCED"},
        {"ax_zoom_rapid", "AX_ZOOM_ADVANCED"},
        {"AX_ZOOM_SMOOTH", "AX_ZOOM_ADVANCED"},
        {"ax_zoom_display_selection", "AX_ZOOM_CHOOSE_DISPLAY"},
        {"chooseZoomDisplay", "AX_ZOOM_CHOOSE_DISPLAY"},
        {"AX_ZOOM_TRACKPAD", nullptr},
        {"nothing", nullptr},
    };
    for (const auto& c : cases) {
        const auto target = view.deepLinkTarget(c.anchor);
        EXPECT_EQ(target ? target->text() : QString(), c.target ? QString(c.target) : QString()) << c.anchor;
    }
    // This comes before the link that opens a sheet, because the flags would otherwise already be
    // set.
    view.openDeepLink("AX_ZOOM_TRACKPAD");
    EXPECT_FALSE(model().showAdvancedSheet.get() || model().showChooseDisplaySheet.get() ||
                 model().showNoDisplaysAlert.get());
    view.openDeepLink("AX_ZOOM_RAPID");
    EXPECT_TRUE(model().showAdvancedSheet.get());
}

TEST_F(ZoomPageViewTest, RevealingAnAdvancedKeyOpensTheAdvancedSheet) {
    auto page = openPage();
    reveal(QStringLiteral("zoomadvancedoptions"));
    ASSERT_TRUE(page.sheet().isOpen());
    EXPECT_TRUE(page.sheet().row("zoomAdvancedOptions").isShown());
    // An undo scope is open for as long as the advanced sheet is up, before cancel() ends it.
    EXPECT_TRUE(settings().hasOpenUndoScope());
    page.sheet().cancel();
    settle();
    EXPECT_FALSE(model().showAdvancedSheet.get());
}

// Two displays are present, so their number cannot be the cause of the alert; the
// picture-in-picture style is, since it does not offer the display choice.
TEST_F(ZoomPageViewTest, RevealingTheDisplayChoiceInAnotherStyleExplainsWhyNot) {
    useTwoDisplays();
    settings().zoomMode = BVZoomModePictureInPicture;
    auto page = openPage();
    reveal(QStringLiteral("ax_zoom_display_selection"));
    EXPECT_FALSE(page.sheet().isOpen());
    EXPECT_TRUE(page.alert().isOpen());
}

// Counts reads to hold the page to one per build and one per outside notification: 1 after
// opening, 2 after the other process writes, still 2 after two edits of its own, and 3 after
// prepareForPage().
TEST_F(ZoomPageViewTest, ThePageReadsOnceWhenBuiltAndOncePerNotificationOfAnotherWriter) {
    BVPZoomViewController& ctl = controller();
    auto page = openPage();  // a new controller, then the page, as the registry builds them
    EXPECT_EQ(ctl.preferenceReads(), 1);

    writeAsAnotherProcess(services(), {{"zoomKeyboardZoomEnabled", true}}, BVDomainNearLookSettingsDidChangeNotification);
    settle();
    EXPECT_EQ(ctl.preferenceReads(), 2);
    EXPECT_TRUE(page.row("AX_ZOOM_ENABLE_HOTKEYS").isOn());

    // Its own writes it does not read back.
    ASSERT_TRUE(page.row("AX_ZOOM_ENABLE_GESTURE").set(true));
    ASSERT_TRUE(page.row("AX_ZOOM_STYLE_POPUP").set(int(BVZoomModeSplitScreen)));
    settle();
    EXPECT_EQ(ctl.preferenceReads(), 2);
    EXPECT_EQ(stored(services(), "zoomScrollZoomEnabled"), QVariant(true));

    // A later build of the page reads once more.
    ctl.prepareForPage(BVPPanel::zoom);
    EXPECT_EQ(ctl.preferenceReads(), 3);

    // Without a controller the page still builds and its buttons say what they can.
    BVPZoomViewModel orphan;
    // A model with no controller behind it has no displays to offer, so the link ends in the alert
    // instead of a crash or an empty sheet.
    BVPZoomViewVistra lone(orphan);
    lone.openDeepLink("AX_ZOOM_CHOOSE_DISPLAY");
    EXPECT_TRUE(orphan.showNoDisplaysAlert.get());
}
