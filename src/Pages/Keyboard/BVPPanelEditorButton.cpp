/*
 * Builds a button row whose alert has no flag of its own: it counts as shown while
 * panelEditorNotice holds text.
 */
#include "Pages/Keyboard/BVPPanelEditorButton.h"

#include "Controls/BVPRowControls.h"
#include "Pages/Keyboard/BVPAppearanceViewModel.h"
#include "Vistra/Binding.h"
#include "Vistra/Modifiers.h"

using namespace Vistra;

View BVPPanelEditorButton(BVPAppearanceViewModel& model, const AnyNavKey& navKey, const QString& descriptionKey,
                          std::function<void()> press) {
    // The binding's closures run after this function returns, so they keep a pointer to the model,
    // which must outlive the view.
    BVPAppearanceViewModel* m = &model;
    return BVPButton(navKey, "global.openPanelEditor", std::move(press), descriptionKey)
        .alert(Binding<bool>(m, [m] { return !m->panelEditorNotice->isEmpty(); },
                             [m](const bool& shown) {
                                 // Only closing writes; opening needs a text, which a bool cannot
                                 // supply.
                                 if (!shown) m->panelEditorNotice = QString();
                             }),
               Alert{"global.panelEditor.unavailable.title", verbatim(model.panelEditorNotice.get()),
                     {AlertButton{"global.button.ok", ButtonRole::Cancel, {}}}});
}
