/*
 * Drives the shortcut rows of the zoom advanced sheet with the shared zoom settings and a hotkey
 * model built from a shortcut table. Each test hosts the rows through show(), changes a setting, a
 * key or a row, and calls settle() before it looks at what the rows made of the change. The model
 * and the editing state belong to the fixture, so a test can compare what a row shows with what it
 * stored. Settings are shared too, so a row's effect can be read there directly.
 */
#include "AdvancedSheetRowsFixture.h"

#include "Controls/HotKeys/BVPHotkeyPlistLoader.h"
#include "Controls/HotKeys/BVPVoiceControlConfigKeyEditor.h"
#include "Controls/HotKeys/BVPZoomHotkeysModel.h"
#include "Pages/Zoom/AdvancedShortcutSections.h"
#include "Platform/KeyNames.h"


using namespace Vistra;
namespace KeyFlags = Platform::KeyFlags;

namespace {

// Holds the identifier of the row being edited. The rows reach it through a binding and the host
// window observes it, so starting or ending an edit refreshes them.
class EditingState : public Platform::ObservableObject {
public:
    Platform::Published<QString> editingID{this, QString()};
};

// Removing a row from the loaded table, rather than writing a short table by hand, leaves the
// other shortcuts with their real defaults.
std::vector<HotkeyElement> defaultTableWithout(const QString& identifier = {}) {
    std::vector<HotkeyElement> rows = BVPHotkeyPlistLoader::load(QStringLiteral("DefaultZoomShortcutsTable"));
    std::erase_if(rows, [&](const HotkeyElement& e) { return e.identifier == identifier; });
    return rows;
}

class AdvancedShortcutSectionsTest : public AdvancedSheetRowsTest {
protected:
    // The model must exist before host() runs, because the hosted body dereferences shortcuts
    // whenever it builds the rows. A second call replaces the model, so a pointer obtained from
    // hotkey() must not be kept across it.
    void show(std::vector<HotkeyElement> table = defaultTableWithout()) {
        shortcuts = std::make_unique<BVPZoomHotkeysModel>(table);
        host([this] { return View(AdvancedShortcutSections{settings(), *shortcuts, bind(state.editingID)}); },
             {&state});
    }
    BVPHotkeyModel* hotkey(const char* identifier) {
        return shortcuts->hotkeyWithIdentifier(QString::fromLatin1(identifier));
    }
    bool shown(const char* key) { return inspect().row(key).isShown(); }

    EditingState state;
    std::unique_ptr<BVPZoomHotkeysModel> shortcuts;
};

} // namespace

TEST_F(AdvancedShortcutSectionsTest, DisplayChoiceRowsShowOnlyWhereADisplayCanBeChosen) {
    show();
    EXPECT_TRUE(shown("zoomHotkeyConfig"));
    EXPECT_TRUE(shown("AX_ZOOM_TOGGLE_FS_AND_PIP"));
    EXPECT_FALSE(shown("AX_ZOOM_MONITOR_SELECTION"));
    EXPECT_FALSE(shown("AX_ZOOM_MONITOR_SELECTION_TRACKPAD"));

    // Two separate conditions bring the display rows in: zooming displays individually, and the
    // zoom mode. This one is tried first with the mode left alone.
    settings().zoomIndividualDisplays = true;
    settle();
    EXPECT_TRUE(shown("AX_ZOOM_MONITOR_SELECTION"));
    EXPECT_TRUE(shown("AX_ZOOM_MONITOR_SELECTION_TRACKPAD"));

    // Individual displays go off again, so that the split screen mode alone has to keep the rows
    // visible.
    settings().zoomIndividualDisplays = false;
    settings().zoomMode = BVZoomModeSplitScreen;
    settle();
    EXPECT_TRUE(shown("AX_ZOOM_MONITOR_SELECTION"));
    Row gesture = inspect().row("AX_ZOOM_MONITOR_SELECTION_TRACKPAD");
    EXPECT_EQ(gesture.options().size(), 4);
    ASSERT_TRUE(gesture.set(3));
    EXPECT_EQ(settings().monitorSelectionTrackpadGesture.get(), BVZoomMonitorSelectionTrackpadGestureFiveFingers);
}

TEST_F(AdvancedShortcutSectionsTest, AShortcutTheTableLacksLeavesItsRowOut) {
    // One missing shortcut must cost its own row and nothing else: its neighbours and the
    // section's configuration row stay.
    show(defaultTableWithout(QStringLiteral("AX_ZOOM_TEMP_DETACH")));
    EXPECT_TRUE(shown("zoomTempModifiersConfig"));
    EXPECT_TRUE(shown("AX_ZOOM_TEMP_TOGGLE"));
    EXPECT_FALSE(inspect().row("AX_ZOOM_TEMP_DETACH").exists());
    EXPECT_TRUE(shown("AX_ZOOM_FREEZE_PANNING"));
    EXPECT_TRUE(shown("AX_ZOOM_RESTORE_SHORTCUT"));

    show({});  // an empty table: no shortcut rows at all, the gesture picker stays
    // This mode makes the display rows apply, so the missing AX_ZOOM_MONITOR_SELECTION row can be
    // put down to the empty table and not to the mode.
    settings().zoomMode = BVZoomModePictureInPicture;
    settle();
    for (const char* key : {"AX_ZOOM_TOGGLE_FS_AND_PIP", "AX_ZOOM_MONITOR_SELECTION", "AX_ZOOM_TEMP_TOGGLE",
                            "AX_ZOOM_TEMP_DETACH", "AX_ZOOM_FREEZE_PANNING"})
        EXPECT_FALSE(inspect().row(key).exists()) << key;
    EXPECT_TRUE(shown("AX_ZOOM_MONITOR_SELECTION_TRACKPAD"));
}

TEST_F(AdvancedShortcutSectionsTest, GuardsGreyTheirShortcutSwitches) {
    // Forced before the rows are built, so the switch is already grey when it first appears.
    force({{"zoomTemporarilyToggleZoomHotKeyEnabled", false}});
    show();
    Row toggle = inspect().row("AX_ZOOM_TEMP_TOGGLE");
    EXPECT_TRUE(toggle.isDisabled());
    // A disabled row refuses the change and returns false. It must leave no undo step either,
    // which is why the count below is 1 and belongs to the freeze switch.
    EXPECT_FALSE(toggle.set(true));
    Row freeze = inspect().row("AX_ZOOM_FREEZE_PANNING");
    EXPECT_FALSE(freeze.isDisabled());
    ASSERT_TRUE(freeze.set(true));
    EXPECT_TRUE(settings().temporarilyFreezePanningHotKeyEnabled.get());
    ASSERT_EQ(undo.count(), 1);
    EXPECT_EQ(undo.text(0), text("zoom.freezePanningConfig"));
}

TEST_F(AdvancedShortcutSectionsTest, RecordingAnotherRowsCombinationMarksBothOnceEditingEnds) {
    settings().zoomMode = BVZoomModePictureInPicture;
    show();
    ASSERT_FALSE(hotkey("AX_ZOOM_TOGGLE_FS_AND_PIP")->conflicted.get());
    // Copied before the edit, as the text that the other row must show after recording.
    const QString displayCombination = *hotkey("AX_ZOOM_MONITOR_SELECTION")->hotkeyDisplayString();

    // The combination's own text is what one presses to start recording. The recorder field looked
    // up below is expected once editingID names the row.
    ASSERT_TRUE(inspect().rowWithText(*hotkey("AX_ZOOM_TOGGLE_FS_AND_PIP")->hotkeyDisplayString()).press());
    settle();
    EXPECT_EQ(state.editingID.get(), "AX_ZOOM_TOGGLE_FS_AND_PIP");
    auto* field = _host->findChild<BVPVoiceControlConfigKeyEditor*>();
    ASSERT_NE(field, nullptr);
    // Control+Alt+D is the default combination of AX_ZOOM_MONITOR_SELECTION, which the comparison
    // with displayCombination confirms. Recording it also ends the edit, without a further key.
    typeKey(field, Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    settle();
    ASSERT_EQ(hotkey("AX_ZOOM_TOGGLE_FS_AND_PIP")->hotkeyDisplayString(), displayCombination);
    EXPECT_EQ(state.editingID.get(), "");
    EXPECT_TRUE(hotkey("AX_ZOOM_TOGGLE_FS_AND_PIP")->conflicted.get());
    EXPECT_TRUE(hotkey("AX_ZOOM_MONITOR_SELECTION")->conflicted.get());
    EXPECT_EQ(undo.count(), 0);  // a recorded combination is no undo step
}

TEST_F(AdvancedShortcutSectionsTest, RestoreButtonPutsBackEveryShortcutAndItsSwitch) {
    show();
    BVPHotkeyModel* toggleStyle = hotkey("AX_ZOOM_TOGGLE_FS_AND_PIP");
    BVPHotkeyModel* detach = hotkey("AX_ZOOM_TEMP_DETACH");
    const BVPHotkeyKey clash{u'x', 7, KeyFlags::Control};
    // Two rows with the same key make a conflict, so the restore has both keys and conflict marks
    // to undo.
    toggleStyle->setKey(clash);
    hotkey("AX_ZOOM_MONITOR_SELECTION")->setKey(clash);
    // No character and no key code: a shortcut made of a modifier alone must be restored as well.
    detach->setKey({std::nullopt, std::nullopt, KeyFlags::Control});
    shortcuts->checkConflicts();
    ASSERT_TRUE(toggleStyle->conflicted.get());
    // Both switches are set to the opposite of what the restore must produce, so neither check can
    // pass by leaving the value alone.
    settings().quickSwitchHotKeysEnabled = true;
    settings().temporarilyDetachFromPointerHotKeyEnabled = false;
    settle();

    ASSERT_TRUE(inspect().row("AX_ZOOM_RESTORE_SHORTCUT").press());
    settle();
    // Each row is compared with its own default, including rows the test never touched, so a
    // restore that damaged one of them would fail here.
    for (const auto& row : shortcuts->hotkeys) {
        SCOPED_TRACE(row->identifier.get().toStdString());
        EXPECT_EQ(row->key().get(), row->defaultKey.get());
        EXPECT_FALSE(row->conflicted.get());
    }
    EXPECT_FALSE(settings().quickSwitchHotKeysEnabled.get());
    EXPECT_TRUE(settings().temporarilyDetachFromPointerHotKeyEnabled.get());
    EXPECT_FALSE(inspect().row("AX_ZOOM_TOGGLE_FS_AND_PIP").isOn());
    EXPECT_TRUE(inspect().row("AX_ZOOM_TEMP_DETACH").isOn());
}
