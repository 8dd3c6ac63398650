#include "Pages/Zoom/AdvancedSheet.h"

#include "Controls/BVPID.h"
#include "Controls/BVPSheetForm.h"
#include "Controls/BVPSheetToolbar.h"
#include "Controls/BVPSheetUndoGroup.h"
#include "Controls/HotKeys/BVPZoomHotkeysModel.h"
#include "Controls/HotKeys/BVPObserved.h"
#include "Pages/Zoom/ZoomNavKeys.h"
#include "Pages/Zoom/AdvancedAppearanceSection.h"
#include "Pages/Zoom/AdvancedControlsSection.h"
#include "Pages/Zoom/AdvancedFollowFocusSection.h"
#include "Pages/Zoom/AdvancedShortcutSections.h"
#include "Pages/Zoom/BVPZoomViewModel.h"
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
    // A new opening of the sheet: a new settings undo scope and a new undo
    // group on the window's stack (rebuilding an open sheet keeps both).
    if (!zoomSettings->hasOpenUndoScope() || !model.advancedSheetUndo) {
        zoomSettings->beginUndoableModifications();
        model.advancedSheetUndo = std::make_shared<BVPSheetUndoGroup>(QStringLiteral("zoom.advanced"));
    }
}

View AdvancedSheet::body() const {
    const AdvancedSheet self = *this;
    View content = StateObject<AdvancedSheetState>(
        [] { return std::make_unique<AdvancedSheetState>(); },
        [self](AdvancedSheetState& state) {
            AdvancedSheet sheet = self;
            sheet.editingID = bind(state.editingID);
            View form = BVPID(BVPSheetForm([sheet] { return sheet.sections(); }), AdvancedNavKeys::zoomAdvancedOptions);
            // Re-rendered on changes of either, whoever presents the sheet.
            return BVPObserved(sheet.model, BVPObserved(sheet.zoomSettings, form));
        });
    BVZoomSettings* settings = zoomSettings;
    BVPZoomViewModel* m = model;
    // OK keeps the changes as one undo step; Cancel takes them back, from the
    // window's stack too, so that neither Undo nor Redo offers them again.
    return BVPSheetToolbar(
        BVPSheetUndoGroup::joining(model->advancedSheetUndo, content),
        [settings, m] {
            if (auto group = std::exchange(m->advancedSheetUndo, nullptr)) group->commit();
            settings->commitUndoableModifications();
        },
        true,
        [settings, m] {
            if (auto group = std::exchange(m->advancedSheetUndo, nullptr)) group->cancel();
            settings->undoModifications();
        });
}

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
