/*
 * Lays out the display choice as a picker over the model's available displays, with the
 * controller's arrangement view and a footer below it. The picker works on integer identifiers;
 * selectionByID() turns a picked one back into the model's display object, and assigning that
 * object is what sends the choice to the controller. Picker and arrangement share one lock test.
 */
#include "Pages/Zoom/ChooseDisplaySheet.h"

#include "Controls/BVPClassicViewRepresentable.h"
#include "Controls/BVPID.h"
#include "Controls/BVPSheetForm.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSheetToolbar.h"
#include "Pages/Zoom/ZoomNavKeys.h"
#include "Pages/Zoom/BVPZoomViewModel.h"
#include "Platform/Support/BVZoomSettings.h"
#include "Vistra/Layout.h"
#include "Vistra/Picker.h"
#include "Vistra/Section.h"
#include "Vistra/Text.h"

using namespace Vistra;

namespace {
constexpr int kMinimumHeight = 500;

// The chosen display by its identifier, through the model's setter.
Binding<int> selectionByID(BVPZoomViewModel* m) {
    return Binding<int>(
        m, [m] {
            // The picker needs an int even when no display is chosen, which is what -1 is for.
            const auto& selected = m->zoomSelectedDisplay.get();
            return selected ? int(selected->displayID()) : -1;
        },
        [m](const int& id) {
            // The list is searched when the user picks, not when the picker was built: if the
            // display has left the list meanwhile, nothing matches and the earlier choice stays.
            for (const auto& display : m->zoomAvailableDisplays.get())
                if (display->displayID() == id) {
                    m->zoomSelectedDisplay = display;
                    return;
                }
        });
}

// A choice writes the zoom display and remembers it: locked while
// management forces either.
bool displayChoiceForced(const BVPZoomViewModel* m) {
    const BVZoomSettings* s = m->zoomSettings.get();
    // One setting that cannot be set is enough: zoomDisplayID free and lastZoomDisplayID forced
    // still gives true. Without a settings object the choice counts as free.
    return s && (!s->zoomDisplayID.canSet.get() || !s->lastZoomDisplayID.canSet.get());
}

View displayPicker(BVPZoomViewModel* m) {
    std::vector<PickerItem> options;
    for (const auto& display : m->zoomAvailableDisplays.get())
        options.push_back(Option(verbatim(display->disambiguatedName()), int(display->displayID())));
    return BVPLockedWhenForced(BVPID(Picker("zoom.display.selection.title", selectionByID(m), std::move(options))
                                         .details({Text("zoom.display.selection.desc")}),
                                     ChooseDisplayNavKeys::AX_ZOOM_DISPLAY_SELECTION),
                               displayChoiceForced(m));
}

View arrangementSection(BVPZoomViewModel* m) {
    QWidget* arrangement = m->zoomDisplayArrangeView.get();
    // The map comes and goes with the controller's view: both rows carry
    // keys, so the footer keeps its own widgets when it does.
    return Section{
        (arrangement ? BVPLockedWhenForced(View(BVPClassicViewRepresentable{arrangement}), displayChoiceForced(m))
                     : View())
            .id(QStringLiteral("arrangement")),
        HStack{Spacer(), Text("zoom.display.placement.footer").font(Font::Subheadline), Spacer()}
            .alignment(Alignment::Center)
            .id(QStringLiteral("placementFooter")),
    };
}
} // namespace

View ChooseDisplaySheet::body() const {
    BVPZoomViewModel* m = model;
    FrameSpec frame;
    frame.minHeight = kMinimumHeight;
    // The closure keeps the model pointer, not the sheet, because the page creates the sheet as a
    // temporary.
    View form = BVPSheetForm([m] { return Group{displayPicker(m), arrangementSection(m)}; }).frame(frame);
    // The action is empty since each pick is already stored, leaving nothing to commit on closing.
    return BVPSheetToolbar(form, [] {}, true);
}
