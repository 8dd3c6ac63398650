/*
 * Builds the sheet from its sections and ties the ways it can close to the undo scope of the zoom
 * settings. The constructor opens that scope, the body routes the controls' writes through it, and
 * OK, Cancel or the sheet's disappearance ends it. A state object holds the identifier of the row
 * that is recording, so the value outlasts the rebuilding of the sections when the page model or
 * the settings change.
 */
#include "Pages/Zoom/AdvancedSheet.h"

#include "Controls/BVPID.h"
#include "Controls/BVPSheetForm.h"
#include "Controls/BVPSheetToolbar.h"
#include "Controls/HotKeys/BVPZoomHotkeysModel.h"
#include "Controls/HotKeys/BVPObserved.h"
#include "Pages/Zoom/ZoomNavKeys.h"
#include "Pages/Zoom/AdvancedAppearanceSection.h"
#include "Pages/Zoom/AdvancedControlsSection.h"
#include "Pages/Zoom/AdvancedFollowFocusSection.h"
#include "Pages/Zoom/AdvancedShortcutSections.h"
#include "Pages/Zoom/BVPZoomViewModel.h"
#include "Platform/Support/BVZoomSettings.h"
#include "Vistra/Environment.h"
#include "Vistra/Layout.h"
#include "Vistra/StateObject.h"

#include <memory>
#include <utility>

using namespace Vistra;

namespace {
// What the sheet keeps while it is shown.
class AdvancedSheetState : public Platform::ObservableObject {
public:
    Platform::Published<QString> editingID{this, QString()};
};
} // namespace

AdvancedSheet::AdvancedSheet(BVPZoomViewModel& model)
    : model(&model),
      zoomSettings(model.zoomSettings.get()),
      shortcutModel(&BVPZoomHotkeysModel::shared()),
      editingID(constant(QString())) {
    // Rebuilding an open sheet keeps its scope.
    zoomSettings->beginUndoableModifications();
}

View AdvancedSheet::body() const {
    // The closures below run after body() has returned, when this value may be gone, so they hold
    // a copy. Its pointers still lead to the same model and settings.
    const AdvancedSheet self = *this;
    View content = StateObject<AdvancedSheetState>(
        [] { return std::make_unique<AdvancedSheetState>(); },
        [self](AdvancedSheetState& state) {
            // The captured sheet is const inside the lambda, so the live binding goes into a
            // second copy; self still holds the constant empty one from the constructor.
            AdvancedSheet sheet = self;
            sheet.editingID = bind(state.editingID);
            View form = BVPID(BVPSheetForm([sheet] { return sheet.sections(); }), AdvancedNavKeys::zoomAdvancedOptions);
            // Re-rendered on changes of either, whoever presents the sheet.
            return BVPObserved(sheet.model, BVPObserved(sheet.zoomSettings, form));
        });
    BVZoomSettings* settings = zoomSettings;
    // What the sheet's controls write is the scope's; nothing else written
    // meanwhile is. Closed any other way than by OK or Cancel, the sheet
    // keeps its changes.
    const View recorded = content
                              .environment([settings](Environment& env) {
                                  env.controlChanges = [settings](const std::function<void()>& change) {
                                      settings->recordingUndoable(change);
                                  };
                              })
                              .onDisappear([settings] { settings->commitUndoableModifications(); });
    // When the sheet then disappears, onDisappear commits as well, so
    // commitUndoableModifications() has to cope with a scope that OK or Cancel already ended.
    return BVPSheetToolbar(
        recorded, [settings] { settings->commitUndoableModifications(); }, true,
        [settings] { settings->undoModifications(); });
}

// The range and slider limits are read with get() at each build, so a changed limit reaches the
// rows only when the sections are built again.
View AdvancedSheet::sections() const {
    BVZoomSettings& settings = *zoomSettings;
    BVPZoomViewModel& m = *model;
    return Group{
        AdvancedAppearanceSection{settings},
        AdvancedControlsSection{settings, {m.rapidZoomRangeMin.get(), m.rapidZoomRangeMax.get()}},
        AdvancedFollowFocusSection{settings, m.zoomMovementSpeedBinding(), m.zoomMovementSpeedSliderMin.get(),
                                   m.zoomMovementSpeedSliderMax.get()},
        AdvancedShortcutSections{settings, *shortcutModel, editingID},
    };
}
