/*
 * Drives the advanced sheet through the zoom page that presents it, from opening to OK, Cancel,
 * Escape or a close by the page. Opening begins an undo scope on the settings; the sheet's
 * controls write to the store at once, and Cancel puts back what the sheet wrote while OK leaves
 * it. Separate from that scope is the window's undo stack, which gets a step per switch change and
 * keeps its steps either way. Recorded shortcuts live in a process-wide list outside the scope.
 * Tests settle after each press or close before looking at the result.
 */
#include "Controls/HotKeys/BVPVoiceControlConfigKeyEditor.h"
#include "Controls/HotKeys/BVPZoomHotkeysModel.h"
#include "Pages/Zoom/ZoomNavKeys.h"
#include "Platform/Localization.h"
#include "Platform/Support/BVPreferences.h"
#include "Support/PreferenceWriters.h"
#include "AdvancedSheetRowsFixture.h"
#include "ZoomPageFixture.h"

#include "Platform/PreferenceStore.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QScrollArea>
#include <QScrollBar>
#include <functional>

using namespace Vistra;

namespace {

// The advanced sheet as the zoom page presents it.
class AdvancedSheetPageTest : public ZoomPageTest {
protected:
    void TearDown() override {
        // The shortcut list lives as long as the process: leave it as the next test expects it.
        BVPZoomHotkeysModel::shared().restoreDefaultHotkeys();
        // The base teardown comes last, so the shortcuts are restored while the fixture is still
        // in place.
        ZoomPageTest::TearDown();
    }
    // The press is checked with EXPECT because gtest's fatal ASSERT cannot be used in a function
    // that returns a value. Callers that depend on the sheet assert that it is open.
    Inspector openSheet() {
        Inspector page = openPage();
        EXPECT_TRUE(page.row("AX_ZOOM_ADVANCED").press());
        settle();
        return page.sheet();
    }
    // Reads the store directly, past the settings object. A key that was never stored gives an
    // invalid QVariant, which some tests compare against.
    QVariant stored(const char* key) { return services().preferences().value(BVPreferencesDomain, key); }
    BVPHotkeyModel* shortcut(AdvancedNavKeys key) {
        return BVPZoomHotkeysModel::shared().hotkeyWithIdentifier(rawValue(key));
    }
    // Starts recording the shortcut of a row, as a double click does.
    BVPVoiceControlConfigKeyEditor* startRecording(Inspector& sheet, AdvancedNavKeys key) {
        // The row is found by the shortcut's current text, so the shortcut must have one. The
        // editor exists only while recording; the result is null if recording did not start, and
        // callers assert on it.
        EXPECT_TRUE(sheet.rowWithText(*shortcut(key)->hotkeyDisplayString()).press());
        settle();
        return sheet.window()->findChild<BVPVoiceControlConfigKeyEditor*>();
    }
    // The names assistive technology finds for a control: its own, or that
    // of its label (a pop-up names itself by its current entry).
    static QStringList spokenNames(QWidget* control) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        QStringList names{iface->text(QAccessible::Name), control->accessibleName()};
        for (const auto& relation : iface->relations(QAccessible::Label))
            names << relation.first->text(QAccessible::Name);
        return names;
    }
    // How far the sheet has scrolled: its form, or the sheet itself where
    // even a few rows of the form do not fit.
    int scrollOffset(Inspector& sheet) {
        // Adding up the vertical offsets of the sheet's scroll areas gives one number that grows
        // whichever of them did the scrolling.
        int offset = 0;
        for (auto* area : sheet.window()->findChildren<QScrollArea*>()) offset += area->verticalScrollBar()->value();
        return offset;
    }
};

} // namespace

TEST_F(AdvancedSheetPageTest, OpeningBeginsTheUndoScopeAndTagsTheWholeForm) {
    auto sheet = openSheet();
    ASSERT_TRUE(sheet.isOpen());
    // The scope must be open before the first control is touched, since Cancel relies on it to
    // take that change back.
    EXPECT_TRUE(settings().hasOpenUndoScope());
    EXPECT_TRUE(sheet.row("zoomAdvancedOptions").isShown());
    EXPECT_TRUE(sheet.row("AX_OK").isShown());
    EXPECT_TRUE(sheet.row("AX_CANCEL").isShown());
    EXPECT_EQ(sheet.row("AX_OK").text(), "OK");
    EXPECT_EQ(sheet.row("AX_CANCEL").text(), "Cancel");
}

TEST_F(AdvancedSheetPageTest, OkKeepsTheChangesAndCancelOrEscapeTakesThemBack) {
    struct Case {
        const char* name;
        std::function<void(Inspector&)> close;
        bool kept;
    } cases[] = {
        {"OK", [](Inspector& s) { s.row("AX_OK").press(); }, true},
        {"Return", [](Inspector& s) { s.pressDefault(); }, true},
        {"Cancel", [](Inspector& s) { s.row("AX_CANCEL").press(); }, false},
        {"Escape", [](Inspector& s) { s.cancel(); }, false},
    };
    // Each round seeds both settings again, because the round before may have left them changed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings().invertColors = false;
        settings().smoothImages = true;
        auto page = openPage();
        ASSERT_TRUE(page.row("AX_ZOOM_ADVANCED").press());
        settle();
        auto sheet = page.sheet();
        ASSERT_TRUE(sheet.row("AX_ZOOM_SMOOTH").set(false));
        // Written meanwhile by the process, not by the sheet: never taken back.
        settings().invertColors = true;
        settle();  // a rebuild of the open sheet keeps its scope
        c.close(sheet);
        settle();
        EXPECT_FALSE(page.sheet().isOpen());
        // Closing from inside the sheet must also clear the model's flag, or the page would still
        // be asked to present it.
        EXPECT_FALSE(model().showAdvancedSheet.get());
        EXPECT_FALSE(settings().hasOpenUndoScope());
        // The sheet switched smoothing from true to false, so false means kept and true means
        // taken back. The store has to agree with the settings object.
        EXPECT_EQ(settings().smoothImages.get(), !c.kept);
        EXPECT_EQ(stored("zoomSmoothImages").toBool(), !c.kept);
        EXPECT_TRUE(settings().invertColors.get());
        EXPECT_TRUE(stored("zoomInvertColors").toBool());
        // The page is dropped so that the next way of closing starts from a newly opened one.
        dropRegisteredPage();
    }
}

TEST_F(AdvancedSheetPageTest, CancelTakesBackEveryWriteOfTheSheetAndOkKeepsThem) {
    // Cancel goes first, while smoothing has never been stored. Seeding it with true leaves it
    // unstored, which the last check of that round depends on.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        settings().smoothImages = true;
        settings().zoomPanningMode = BVPanModeContinuous;
        settings().largerBookmarkedZoomScale = 10.0;
        settings().zoomFocusMovementDelay = 0.2;
        settings().quickSwitchHotKeysEnabled = false;
        Inspector sheet = openSheet();
        ASSERT_TRUE(sheet.isOpen());

        ASSERT_TRUE(sheet.row("AX_ZOOM_SMOOTH").set(false));
        ASSERT_TRUE(sheet.row("AX_ZOOM_MOVE").set(int(BVPanModeCentered)));
        ASSERT_TRUE(sheet.row("AX_ZOOM_MAX_FACTOR").set(25.0));
        // The slider carries a speed, so its top value of 0.5 is stored as a delay of 0.
        ASSERT_TRUE(sheet.row("AX_ZOOM_FOCUS_MOVEMENT_DELAY").set(0.5));
        ASSERT_TRUE(sheet.row("AX_ZOOM_TOGGLE_FS_AND_PIP").set(true));
        settle();
        // Written at once, before the sheet closes.
        EXPECT_EQ(stored("zoomSmoothImages"), QVariant(false));
        EXPECT_EQ(stored("zoomPanningMode").toInt(), 2);
        EXPECT_DOUBLE_EQ(stored("zoomLargerBookmarkedZoomScale").toDouble(), 25.0);
        EXPECT_DOUBLE_EQ(stored("zoomFocusMovementDelay").toDouble(), 0.0);
        EXPECT_EQ(stored("zoomQuickSwitchHotKeysEnabled"), QVariant(true));

        if (ok)
            sheet.pressDefault();
        else
            sheet.cancel();
        settle();
        EXPECT_FALSE(model().showAdvancedSheet.get());
        EXPECT_FALSE(settings().hasOpenUndoScope());
        EXPECT_EQ(settings().smoothImages.get(), !ok);
        // The five controls cover a switch, radio buttons, a factor slider, the speed slider and a
        // shortcut switch, so each kind of write is followed through both ways of closing.
        EXPECT_EQ(settings().zoomPanningMode.get(), ok ? BVPanModeCentered : BVPanModeContinuous);
        EXPECT_DOUBLE_EQ(settings().largerBookmarkedZoomScale.get(), ok ? 25.0 : 10.0);
        EXPECT_NEAR(settings().zoomFocusMovementDelay.get(), ok ? 0.0 : 0.2, 1e-9);
        EXPECT_EQ(settings().quickSwitchHotKeysEnabled.get(), ok);
        // Cancel takes back the first write too: the setting is unset again.
        EXPECT_EQ(stored("zoomSmoothImages"), ok ? QVariant(false) : QVariant());
    }
}

// A sheet closed without OK or Cancel (its page closing it) keeps its
// changes: the next opening's Cancel takes back only its own.
TEST_F(AdvancedSheetPageTest, ASheetClosedOtherwiseKeepsItsChangesForTheNextOpening) {
    settings().smoothImages = true;
    settings().restoreZoomFactorOnStartup = false;
    Inspector page = openPage();
    ASSERT_TRUE(page.row("AX_ZOOM_ADVANCED").press());
    settle();
    ASSERT_TRUE(page.sheet().row("AX_ZOOM_SMOOTH").set(false));
    // Clearing the flag closes the sheet without going through either button, yet the scope must
    // end here too; left open, it would carry the smoothing change into the next opening.
    model().showAdvancedSheet = false;
    settle();
    ASSERT_FALSE(page.sheet().isOpen());
    EXPECT_FALSE(settings().hasOpenUndoScope());

    ASSERT_TRUE(page.row("AX_ZOOM_ADVANCED").press());
    settle();
    // The second opening has its own scope. Its Cancel returns this switch to false, while
    // smoothing, changed during the first opening, stays false.
    ASSERT_TRUE(page.sheet().row("AX_ZOOM_RESTORE").set(true));
    page.sheet().cancel();
    settle();
    EXPECT_FALSE(settings().restoreZoomFactorOnStartup.get());
    EXPECT_FALSE(settings().smoothImages.get());
}

// A shortcut recorded in the sheet is the system's at once: Cancel keeps it,
// as it keeps what changed before the sheet opened.
TEST_F(AdvancedSheetPageTest, CancelKeepsRecordedShortcutsAndChangesMadeBeforeTheSheetOpened) {
    settings().zoomMode = BVZoomModeFullScreen;
    Inspector page = openPage();
    // The style is changed from the page itself, before the scope begins, so the later Cancel has
    // no claim on it.
    ASSERT_TRUE(page.row("AX_ZOOM_STYLE_POPUP").set(int(BVZoomModePictureInPicture)));
    ASSERT_TRUE(page.row("AX_ZOOM_ADVANCED").press());
    settle();
    Inspector sheet = page.sheet();

    auto* field = startRecording(sheet, AdvancedNavKeys::AX_ZOOM_TOGGLE_FS_AND_PIP);
    ASSERT_NE(field, nullptr);
    typeKey(field, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    settle();
    EXPECT_EQ(shortcut(AdvancedNavKeys::AX_ZOOM_TOGGLE_FS_AND_PIP)->hotkeyDisplayString(), "Ctrl+Alt+K");
    ASSERT_TRUE(sheet.isOpen());

    sheet.cancel();
    settle();
    EXPECT_EQ(settings().zoomMode.get(), BVZoomModePictureInPicture);
    EXPECT_EQ(shortcut(AdvancedNavKeys::AX_ZOOM_TOGGLE_FS_AND_PIP)->hotkeyDisplayString(), "Ctrl+Alt+K");
    // The recorded list is looked for in the store as well, since a shortcut that survived only in
    // memory would pass the check above.
    EXPECT_TRUE(Platform::Services::current().preferences().storedValue("com.orvelle.brivel", "ZoomHotkeys").isValid());
}

TEST_F(AdvancedSheetPageTest, EscapeWhileRecordingEndsTheRecordingAndKeepsTheSheetOpen) {
    Inspector sheet = openSheet();
    settings().invertColors = true;
    auto* field = startRecording(sheet, AdvancedNavKeys::AX_ZOOM_TOGGLE_FS_AND_PIP);
    ASSERT_NE(field, nullptr);
    // The key goes to the editor, which must use it up. If it reached the sheet as well, the sheet
    // would cancel and close its scope.
    typeKey(field, Qt::Key_Escape);
    settle();
    EXPECT_EQ(sheet.window()->findChild<BVPVoiceControlConfigKeyEditor*>(), nullptr);
    EXPECT_TRUE(sheet.isOpen());
    EXPECT_TRUE(settings().hasOpenUndoScope());
    EXPECT_TRUE(settings().invertColors.get());
}

TEST_F(AdvancedSheetPageTest, TheOpenSheetFollowsChangesMadeElsewhere) {
    Inspector sheet = openSheet();
    // These two rows are absent in the starting zoom mode, so their appearance below can only come
    // from the change of mode.
    ASSERT_FALSE(sheet.row("AX_ZOOM_INVERT").exists());
    ASSERT_FALSE(sheet.row("AX_ZOOM_MONITOR_SELECTION").exists());
    // Both keys are written before the single settle, so the open sheet has to pick up a changed
    // set of rows and a changed switch together.
    writeAsAnotherProcess(services(), {{"zoomMode", 1}, {"zoomSmoothImages", false}},
                          BVDomainNearLookSettingsDidChangeNotification);
    settle();
    EXPECT_TRUE(sheet.row("AX_ZOOM_INVERT").isShown());
    EXPECT_TRUE(sheet.row("AX_ZOOM_KEEP_STATIONARY").isShown());
    EXPECT_FALSE(sheet.row("AX_ZOOM_INDIVIDUAL_DISPLAYS").exists());
    EXPECT_TRUE(sheet.row("AX_ZOOM_MONITOR_SELECTION").isShown());
    EXPECT_FALSE(sheet.row("AX_ZOOM_SMOOTH").isOn());
}

TEST_F(AdvancedSheetPageTest, RevealingAKeyOfTheSheetScrollsToItsRowAndHighlightsOnlyThat) {
    // Highlighting is turned on before the first reveal, as the opacities below are what the test
    // measures.
    BVSetPrefPaneHighlightSearchResult(true);
    openRegisteredPage(BVPPanel::zoom, QSize(600, 400));  // too small for the whole sheet
    // No button is pressed: revealing a row's key has to open the sheet by itself. The key is
    // given in lower case and must still find the upper-case row.
    reveal(QStringLiteral("ax_zoom_restore_shortcut"));
    Inspector sheet = Inspector(page()).sheet();
    ASSERT_TRUE(sheet.isOpen());
    ASSERT_LE(sheet.window()->frameGeometry().height(), 400);
    // Kept as the reference for the next reveal. The smoothing row lies higher in the form, so
    // reaching it must reduce the offset.
    const int atLastRow = scrollOffset(sheet);
    EXPECT_GT(atLastRow, 0);
    EXPECT_GT(sheet.row("AX_ZOOM_RESTORE_SHORTCUT").highlightOpacity(), 0.9);

    reveal(QStringLiteral("ax_zoom_smooth"));
    EXPECT_LT(scrollOffset(sheet), atLastRow);
    EXPECT_GT(sheet.row("AX_ZOOM_SMOOTH").highlightOpacity(), 0.9);
    // The whole form carries a key of its own, so a match on one row must not light the form
    // around it. Revealing the form's key afterwards does.
    EXPECT_EQ(sheet.row("zoomAdvancedOptions").highlightOpacity(), 0.0);
    EXPECT_EQ(sheet.row("AX_ZOOM_FLASH").highlightOpacity(), 0.0);

    reveal(QStringLiteral("zoomadvancedoptions"));
    EXPECT_GT(sheet.row("zoomAdvancedOptions").highlightOpacity(), 0.9);
}

TEST_F(AdvancedSheetPageTest, EveryControlIsNamedByItsTitleAndReachedWithTab) {
    BVSetShowAllPrefPaneUIForDebugging(true);  // every row shows
    settings().zoomMode = BVZoomModePictureInPicture;
    Inspector sheet = openSheet();
    // Pairs each row's key with the text key of its title. A control added to the sheet is covered
    // only once it is listed here.
    const std::vector<std::pair<AdvancedNavKeys, const char*>> controls{
        {AdvancedNavKeys::AX_ZOOM_MOVE, "zoom.imageMoves"},
        {AdvancedNavKeys::AX_ZOOM_RESTORE, "zoom.restore"},
        {AdvancedNavKeys::AX_ZOOM_INVERT, "zoom.invertColors"},
        {AdvancedNavKeys::AX_ZOOM_SMOOTH, "zoom.smoothImages"},
        {AdvancedNavKeys::AX_ZOOM_FLASH, "zoom.flashForBanner"},
        {AdvancedNavKeys::AX_ZOOM_DISABLE_SPAN_DESK, "zoom.disableSpanDesk"},
        {AdvancedNavKeys::AX_ZOOM_KEEP_STATIONARY, "zoom.stationary"},
        {AdvancedNavKeys::AX_ZOOM_INDIVIDUAL_DISPLAYS, "zoom.individualDisplays"},
        {AdvancedNavKeys::AX_ZOOM_SCREEN_SHARE, "zoom.zoomScreenShareEnabled"},
        {AdvancedNavKeys::AX_ZOOM_RESIZE_SHORTCUTS, "zoom.adjustWindowWithKeyboard"},
        {AdvancedNavKeys::AX_ZOOM_MAX_FACTOR, "zoom.rangeRapid.max"},
        {AdvancedNavKeys::AX_ZOOM_MIN_FACTOR, "zoom.rangeRapid.min"},
        {AdvancedNavKeys::AX_ZOOM_FOLLOW_FOCUS_MODE, "zoom.followKeyboardFocus"},
        {AdvancedNavKeys::AX_ZOOM_FOLLOW_FOCUS_ACTIVATION, "zoom.focusItemPos"},
        {AdvancedNavKeys::AX_ZOOM_FOCUS_MOVEMENT, "zoom.moveImage"},
        {AdvancedNavKeys::AX_ZOOM_FOCUS_MOVEMENT_DELAY, "zoom.moveImage.speed"},
        {AdvancedNavKeys::AX_ZOOM_TOGGLE_FS_AND_PIP, "zoom.toggleModeConfig"},
        {AdvancedNavKeys::AX_ZOOM_MONITOR_SELECTION, "zoom.monitorSelection"},
        {AdvancedNavKeys::AX_ZOOM_MONITOR_SELECTION_TRACKPAD, "zoom.monitorSelectionTrackpadGesture"},
        {AdvancedNavKeys::AX_ZOOM_TEMP_TOGGLE, "zoom.toggleConfig"},
        {AdvancedNavKeys::AX_ZOOM_TEMP_DETACH, "zoom.detachPointerConfig"},
        {AdvancedNavKeys::AX_ZOOM_FREEZE_PANNING, "zoom.freezePanningConfig"},
        {AdvancedNavKeys::AX_ZOOM_RESTORE_SHORTCUT, "zoom.restoreShortcuts"},
    };
    for (const auto& [key, title] : controls) {
        SCOPED_TRACE(rawValue(key).toStdString());
        Row row = sheet.row(rawValue(key));
        ASSERT_TRUE(row.isShown());
        const QString name = Platform::localized(title);
        ASSERT_NE(name, QString::fromLatin1(title));  // an English text exists
        QWidget* control = row.control();
        // The title may be the control's own name or come from a linked label, so being among the
        // names is enough.
        EXPECT_TRUE(spokenNames(control).contains(name)) << spokenNames(control).join(", ").toStdString();
        // The mask is compared with the whole flag, so StrongFocus passes and ClickFocus does not.
        // A control can be a plain container, such as a group of radio buttons, so a direct child
        // that takes Tab counts as well.
        const bool focusable = (control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus ||
                               std::any_of(control->children().begin(), control->children().end(), [](QObject* c) {
                                   // Children may be layouts or other objects that are not
                                   // widgets; the cast gives null for them and they are passed
                                   // over.
                                   auto* w = qobject_cast<QWidget*>(c);
                                   return w && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
                               });
        EXPECT_TRUE(focusable);
        EXPECT_NE(QAccessible::queryAccessibleInterface(control)->role(), QAccessible::NoRole);
    }
}

// Each change a switch of the sheet makes is its own step on the window's
// undo stack, under the switch's title, at once; OK joins nothing, and
// Cancel takes back the settings alone.
TEST_F(AdvancedSheetPageTest, EachChangeIsItsOwnUndoStepUnderItsTitle) {
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        settings().smoothImages = true;
        settings().invertColors = false;
        settings().zoomMode = BVZoomModePictureInPicture;  // shows the invert row
        // Emptied in each round so that the counts and step indexes below start at zero.
        undo.clear();
        Inspector sheet = openSheet();
        ASSERT_TRUE(sheet.row("AX_ZOOM_SMOOTH").set(false));
        ASSERT_TRUE(sheet.row("AX_ZOOM_INVERT").set(true));
        settle();
        ASSERT_EQ(undo.count(), 2);
        EXPECT_EQ(undo.text(0), Platform::localized("zoom.smoothImages"));
        EXPECT_EQ(undo.text(1), Platform::localized("zoom.invertColors"));
        if (ok) sheet.pressDefault();
        else sheet.cancel();
        settle();
        // Cancel has already put the settings back, yet both steps remain on the stack.
        EXPECT_EQ(undo.count(), 2);
        EXPECT_EQ(settings().invertColors.get(), ok);
        if (ok) {
            // Steps come off newest first: this one reverts the inverted colors and leaves
            // smoothing off, and the second brings smoothing back.
            undo.undo();
            settle();
            EXPECT_FALSE(settings().invertColors.get());
            EXPECT_FALSE(settings().smoothImages.get());
            undo.undo();
            settle();
            EXPECT_TRUE(settings().smoothImages.get());
        }
        dropRegisteredPage();
    }
}

namespace {
// The keys written to the store while it lives, in order.
class WrittenKeys {
public:
    // The observer is static to the store and its callback holds this object's address, so the
    // object must stay where it was made until the destructor removes the observer.
    WrittenKeys() {
        Platform::PreferenceStore::setAccessObserver([this](const Platform::PreferenceStore::Access& access) {
            // Reads are reported here as well and are ignored.
            if (access.kind == Platform::PreferenceStore::Access::Kind::Written) _keys << access.key;
        });
    }
    ~WrittenKeys() { Platform::PreferenceStore::setAccessObserver(nullptr); }
    // Hands over the collected keys and empties the list, so each call covers only the writes
    // since the one before.
    QStringList take() { return std::exchange(_keys, {}); }

private:
    QStringList _keys;
};
} // namespace

// Opening the sheet changes nothing (the page's controller and the shortcut
// list, each made once, have written the hover switches and the shortcuts as
// they were made, and each read writes the switches back unchanged); Cancel
// writes back only the one setting the sheet changed, and a setting never
// stored is left unstored.
TEST_F(AdvancedSheetPageTest, OpeningWritesNothingAndCancelWritesBackOnlyWhatChanged) {
    settings().smoothImages = true;
    // The controller and the shortcut list write when first created. Making both here and running
    // the scheduler until idle puts those writes ahead of the snapshot and the observer.
    controller();
    BVPZoomHotkeysModel::shared();
    scheduler().runUntilIdle();
    const QVariantMap before = services().preferences().values(BVPreferencesDomain);
    const QStringList switches{"hoverTextEnabled", "hoverTypingEnabled", "hoverColorEnabled"};
    WrittenKeys written;
    const auto writtenBesideSwitches = [&] {
        QStringList keys = written.take();
        // The hover switches are written back by mere reads, so they are left out. Repeated writes
        // of one key count once, since the test asks which keys were touched and not how often.
        keys.removeIf([&](const QString& key) { return switches.contains(key); });
        keys.removeDuplicates();
        return keys;
    };
    Inspector sheet = openSheet();
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_EQ(writtenBesideSwitches(), QStringList());
    // Comparing the whole map also catches a value that changed without the observer reporting it.
    EXPECT_EQ(services().preferences().values(BVPreferencesDomain), before);

    ASSERT_TRUE(sheet.row("AX_ZOOM_SMOOTH").set(false));
    settle();
    EXPECT_EQ(writtenBesideSwitches(), QStringList({"zoomSmoothImages"}));
    sheet.cancel();
    settle();
    EXPECT_EQ(writtenBesideSwitches(), QStringList({"zoomSmoothImages"}));
    // Map equality includes which keys are present, so a Cancel that stored true instead of
    // removing the key would fail here.
    EXPECT_EQ(services().preferences().values(BVPreferencesDomain), before);
}

// A radio button chosen through its accessibility action, as a screen
// reader does, is saved like a click, and OK keeps it.
TEST_F(AdvancedSheetPageTest, ARadioButtonChosenThroughItsAccessibilityActionIsSaved) {
    settings().zoomPanningMode = BVPanModeContinuous;
    Inspector sheet = openSheet();
    ASSERT_TRUE(sheet.isOpen());
    QAbstractButton* edge = nullptr;
    // The buttons are told apart by their localized text. If none matches, the pointer stays null
    // and the assertion stops the test.
    for (auto* button : sheet.row("AX_ZOOM_MOVE").widget()->findChildren<QAbstractButton*>())
        if (button->text() == Platform::localized("zoom.imageMoves.edge")) edge = button;
    ASSERT_TRUE(edge);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(edge);
    ASSERT_TRUE(iface && iface->actionInterface());
    // Which actions a button offers depends on its accessible interface, so toggle is used when
    // listed and press otherwise.
    const QStringList actions = iface->actionInterface()->actionNames();
    const QString action = actions.contains(QAccessibleActionInterface::toggleAction())
                               ? QAccessibleActionInterface::toggleAction()
                               : QAccessibleActionInterface::pressAction();
    iface->actionInterface()->doAction(action);
    settle();
    // Checked before OK is pressed, which shows that the action itself saved the choice; the
    // checks after closing show that OK left it alone.
    EXPECT_EQ(stored("zoomPanningMode").toInt(), int(BVPanModeEdge));
    sheet.pressDefault();
    settle();
    EXPECT_EQ(settings().zoomPanningMode.get(), BVPanModeEdge);
    EXPECT_EQ(stored("zoomPanningMode").toInt(), int(BVPanModeEdge));
}
