/*
 * Builds the rows for the zoom shortcuts and for the modifier shortcuts, each in a section of its
 * own. A row is found by using its navigation key as the identifier in the shared shortcut table,
 * and its switch is bound to a field of the zoom settings. All shortcut rows share one editingID,
 * and a change of it makes the table look for conflicts again. Management can lock things at two
 * levels: the combinations as a whole, explained under each section, and the single switches.
 */
#include "Pages/Zoom/AdvancedShortcutSections.h"

#include "Controls/BVPRowControls.h"
#include "Controls/BVPSectionHeader.h"
#include "Controls/BVPForcedReason.h"
#include "Controls/HotKeys/BVPHotkeyConfigToggle.h"
#include "Controls/HotKeys/BVPZoomHotkeysModel.h"
#include "Pages/Zoom/ZoomNavKeys.h"
#include "Pages/Zoom/AdvancedSheetRows.h"
#include "Pages/Zoom/ZoomShownValues.h"
#include "Platform/Support/BVHotkeys.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVZoomSettings.h"
#include "Vistra/Layout.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

using namespace Vistra;

namespace {

// The switch of a shortcut whose table identifier is its navigation key;
// nothing when the table has no such shortcut. Locked while management
// forces its switch.
View shortcutToggle(const AdvancedShortcutSections& sections, AdvancedNavKeys key, const char* titleKey,
                    BVField<bool>& isOn, bool modifiersOnly) {
    // The lookup uses the key's raw string, so a navigation key and its table identifier must stay
    // equal; renaming just one of them makes the row vanish without an error.
    BVPHotkeyModel* hotkey = sections.shortcutModel.hotkeyWithIdentifier(rawValue(key));
    if (!hotkey) return View();
    // The row id is the same raw string. Passing the shared editingID to each toggle lets a row
    // tell whether it or another one is recording.
    return View(BVPHotkeyConfigToggle{bind(isOn), {key, titleKey, modifiersOnly, hotkey, sections.editingID}, isOn.canSet})
        .id(rawValue(key));
}

// Restoring writes every shortcut combination and switch: it is locked
// while management forces any of them.
bool restoringIsForced(const BVZoomSettings& s) {
    // The combinations are forced together as one preference, while each switch has its own guard,
    // so both are asked. One forced switch is enough to lock the button, even if the other four
    // could still be written.
    if (BVPreferenceIsForced(QStringLiteral("ZoomHotkeys"))) return true;
    // These are the switches of the rows in both sections. A new shortcut row needs its guard here
    // too, or the restore button stays enabled while that switch is forced.
    for (const BVFieldGuard* canSet :
         {&s.canSetQuickSwitchHotKeysEnabled, &s.canSetMonitorSelectionHotKeyEnabled,
          &s.canSetTemporarilyToggleZoomHotKeyEnabled, &s.canSetTemporarilyDetachFromPointerHotKeyEnabled,
          &s.canSetTemporarilyFreezePanningHotKeyEnabled})
        if (!canSet->get()) return true;
    return false;
}

View sectionHeading(const char* titleKey, AdvancedNavKeys key, const char* instructionKey) {
    return VStack{BVPSectionHeader(titleKey, key, BVPSectionHeaderStyle::headline),
                  Text(instructionKey).foregroundStyle(Foreground::Secondary)}
        .alignment(Alignment::Leading)
        .spacing(2);
}

} // namespace

// While management forces the shortcut combinations, each section says why
// once, under it, rather than under each of its shortcuts.
View AdvancedShortcutSections::body() const {
    // Asked once per build, so both sections agree on whether to show the explanation.
    const bool combinationsForced = BVZoomHotkeysAreForced();
    return Group{BVPExplainedWhenForced(shortcuts(), combinationsForced),
                 BVPExplainedWhenForced(temporaryModifiers(), combinationsForced)};
}

View AdvancedShortcutSections::shortcuts() const {
    BVZoomSettings& s = zoomSettings;
    // The closure captures this pointer by value. Naming the member inside it would capture this
    // instead, and the section value may be gone when editingID changes.
    BVPZoomHotkeysModel* model = &shortcutModel;
    // Choosing a display is pointless only when full screen zoom covers all displays together:
    // with full screen shown and individual displays off this is false, and both the shortcut and
    // the gesture row are left out. Any other shown mode keeps them, whatever the individual
    // displays setting says.
    const bool choosesDisplay = zoomShownMode(s.zoomMode) != BVZoomModeFullScreen || s.zoomIndividualDisplays.get();
    return Section{
        shortcutToggle(*this, AdvancedNavKeys::AX_ZOOM_TOGGLE_FS_AND_PIP, "zoom.toggleModeConfig",
                       s.quickSwitchHotKeysEnabled, false),
        shortcutToggle(*this, AdvancedNavKeys::AX_ZOOM_MONITOR_SELECTION, "zoom.monitorSelection",
                       s.monitorSelectionHotKeyEnabled, false)
            .absent(!choosesDisplay),
        advancedPicker("zoom.monitorSelectionTrackpadGesture", s.monitorSelectionTrackpadGesture,
                       {{"zoom.monitorSelectionTrackpadGesture.off", BVZoomMonitorSelectionTrackpadGestureOff},
                        {"zoom.monitorSelectionTrackpadGesture.threeFingers",
                         BVZoomMonitorSelectionTrackpadGestureThreeFingers},
                        {"zoom.monitorSelectionTrackpadGesture.fourFingers",
                         BVZoomMonitorSelectionTrackpadGestureFourFingers},
                        {"zoom.monitorSelectionTrackpadGesture.fiveFingers",
                         BVZoomMonitorSelectionTrackpadGestureFiveFingers}},
                       AdvancedNavKeys::AX_ZOOM_MONITOR_SELECTION_TRACKPAD)
            .absent(!choosesDisplay),
    }
        .header(sectionHeading("global.hotkeyConfig", AdvancedNavKeys::zoomHotkeyConfig,
                               "global.hotkeyConfig.instruction"))
        .onChange(editingID.get(), [model](const QVariant&) { model->checkConflicts(); });
}

View AdvancedShortcutSections::temporaryModifiers() const {
    BVZoomSettings& s = zoomSettings;
    BVPZoomHotkeysModel* model = &shortcutModel;
    BVZoomSettings* settings = &zoomSettings;
    // These rows pass true for modifiersOnly, unlike those in shortcuts(), since they act while
    // modifier keys are held.
    return Section{
        shortcutToggle(*this, AdvancedNavKeys::AX_ZOOM_TEMP_TOGGLE, "zoom.toggleConfig",
                       s.temporarilyToggleZoomHotKeyEnabled, true),
        shortcutToggle(*this, AdvancedNavKeys::AX_ZOOM_TEMP_DETACH, "zoom.detachPointerConfig",
                       s.temporarilyDetachFromPointerHotKeyEnabled, true),
        shortcutToggle(*this, AdvancedNavKeys::AX_ZOOM_FREEZE_PANNING, "zoom.freezePanningConfig",
                       s.temporarilyFreezePanningHotKeyEnabled, true),
    }
        .header(sectionHeading("zoom.temporaryModifiersConfig", AdvancedNavKeys::zoomTempModifiersConfig,
                               "zoom.modifierConfig.instruction"))
        .actions(BVPLockedWhenForced(BVPButton(AdvancedNavKeys::AX_ZOOM_RESTORE_SHORTCUT, "zoom.restoreShortcuts",
                                               [model, settings] {
                                                   // The combinations live in the shortcut table and
                                                   // the switches in the zoom settings, so restoring
                                                   // takes a call to each; dropping one would leave the
                                                   // two halves out of step.
                                                   model->restoreDefaultHotkeys();
                                                   settings->restoreShortcutsState();
                                               }),
                                     restoringIsForced(s)))
        .onChange(editingID.get(), [model](const QVariant&) { model->checkConflicts(); });
}
