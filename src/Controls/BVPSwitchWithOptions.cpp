/*
 * Composes a settings row from a toggle, an info button and, when the caller supplies one, an
 * options sheet. Only the toggle goes through the lock, and it takes the spare width, so the
 * button sits at the row's end.
 */
#include "Controls/BVPSwitchWithOptions.h"

#include "Controls/BVPDetailText.h"
#include "Controls/BVPRowControls.h"
#include "Vistra/Button.h"
#include "Vistra/Layout.h"
#include "Vistra/Modifiers.h"

using namespace Vistra;

View BVPSwitchWithOptions(const BVPSwitchWithOptionsRow& row) {
    std::vector<View> details;
    for (const LocalizedString& detail : row.details) details.push_back(BVPDetailText(detail));
    const View toggle = BVPToggle(row.title, row.isOn, row.navKey, row.undoActionTitle, std::move(details));
    const View switchAndButton =
        HStack{BVPLockedWhenForced(toggle, row.forced.isForced(), row.disabled).frame({.infiniteMaxWidth = true}),
               Button::info(verbatim(row.optionsLabel), row.openOptions)}
            .alignment(Alignment::Center);
    // Both the flag and the builder are needed for a sheet; the next line dereferences the flag's
    // pointer.
    if (!row.sheetShown || !row.sheet) return switchAndButton;
    return switchAndButton.sheet(bind(*row.sheetShown), row.sheet, SheetOptions{.allowsQuit = true});
}
