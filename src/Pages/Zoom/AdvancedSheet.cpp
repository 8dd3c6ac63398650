#include "Pages/Zoom/AdvancedSheet.h"

#include "Controls/BVPID.h"
#include "Controls/BVPSheetForm.h"
#include "Controls/BVPSheetToolbar.h"
#include "Controls/HotKeys/BVPZoomHotkeysModel.h"
#include "Framework/NavKeys/ZoomNavKeys.h"
#include "Pages/Zoom/BVPZoomViewModel.h"
#include "Vistra/StateObject.h"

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
    zoomSettings->beginUndoableModifications();
}

View AdvancedSheet::body() const {
    const AdvancedSheet self = *this;
    View form = StateObject<AdvancedSheetState>([] { return std::make_unique<AdvancedSheetState>(); },
                                                [self](AdvancedSheetState& state) {
                                                    AdvancedSheet sheet = self;
                                                    sheet.editingID = bind(state.editingID);
                                                    return BVPID(BVPSheetForm([sheet] { return sheet.sections(); }),
                                                                 AdvancedNavKeys::zoomAdvancedOptions);
                                                });
    BVZoomSettings* settings = zoomSettings;
    return BVPSheetToolbar(
        form, [settings] { settings->commitUndoableModifications(); }, true,
        [settings] { settings->undoModifications(); });
}

View AdvancedSheet::sections() const { return View(); }
