/*
 * Builds the options sheet in layers: a toolbar around the model's take-back, around a state
 * object, around an observed form. The state holds the identifier of the shortcut being edited;
 * the form's shortcut row gets it as a binding, and the section watches it to start the conflict
 * check on the shared shortcut list.
 */
#include "Pages/SpokenContent/BVPAccessibilityReaderSheet.h"

#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSheetForm.h"
#include "Controls/BVPSheetToolbar.h"
#include "Controls/HotKeys/BVPDefaultHotkeysModel.h"
#include "Controls/HotKeys/BVPHotKeyConfigRowView.h"
#include "Controls/HotKeys/BVPObserved.h"
#include "Framework/BVPSheetWrites.h"
#include "Pages/SpokenContent/SpokenContentNavKeys.h"
#include "Pages/SpokenContent/BVPAccessibilityReaderViewModel.h"
#include "Platform/Support/BVAccessibilityReaderSettings.h"
#include "Vistra/Binding.h"
#include "Vistra/Layout.h"
#include "Vistra/Section.h"
#include "Vistra/StateObject.h"

#include <memory>

using namespace Vistra;

namespace {
// What the sheet keeps while it is shown.
class ReaderSheetState : public Platform::ObservableObject {
public:
    Platform::Published<QString> editingID{this, QString()};
};

View readerSheetSection(BVPAccessibilityReaderViewModel& m, const Binding<QString>& editingID) {
    BVPDefaultHotkeysModel* shortcuts = m.shortcutModel;
    // Stays an empty view when the list has no such hotkey, and the section then offers just the
    // speaking toggle.
    View shortcutRow;
    if (BVPHotkeyModel* viewInReader = shortcuts->hotkeyWithIdentifier(
            rawValue(AccessibilityReaderNavKeys::AX_READER_HOTKEY_VIEW_IN_READER)))
        shortcutRow = BVPHotKeyConfigRowView{AccessibilityReaderNavKeys::AX_READER_HOTKEY_VIEW_IN_READER,
                                             LocalizedString("accessibilityReader.hotkey"), false, viewInReader,
                                             editingID};
    // The handler ignores the new value, so the check runs on any change of the identifier,
    // whichever shortcut it moves to or from.
    return Section{BVPSettingToggle("accessibilityReader.auto.speak", m.settings.autoStartSpeaking,
                                    AccessibilityReaderNavKeys::AX_READER_AUTO_SPEAK),
                   shortcutRow}
        .onChange(editingID.get(), [shortcuts](const QVariant&) { shortcuts->checkConflicts(); });
}
} // namespace

View BVPAccessibilityReaderSheet::body() const {
    // The closures below copy this pointer, so they don't depend on the sheet struct still
    // existing when they run.
    BVPAccessibilityReaderViewModel* m = model;
    const View content = StateObject<ReaderSheetState>(
        [] { return std::make_unique<ReaderSheetState>(); },
        [m](ReaderSheetState& state) {
            const Binding<QString> editingID = bind(state.editingID);
            const View form = BVPSheetForm([m, editingID] { return readerSheetSection(*m, editingID); });
            // The toggle's value belongs to the settings object and not to the model, so both are
            // observed; watching the model alone would miss a change published by the settings.
            return BVPObserved(m, BVPObserved(&m->settings, form));
        });
    // Cancel puts automatic speaking back and nothing else: a shortcut
    // recorded meanwhile is the system's at once and stays.
    return BVPSheetToolbar(BVPSheetWrites(content, m->sheetTakeBack), [] {}, true, [m] { m->cancelSheet(); });
}
