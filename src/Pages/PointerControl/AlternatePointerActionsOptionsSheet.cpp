/*
 * Builds the sheet's views from the page model and a State that holds just the selected row. body
 * supplies the State, and altActionsSheetContent puts the list section and the feedback section
 * into a form, then adds the camera button and OK. Selection passes between the list view and the
 * row objects as string ids: rowIdentifiers makes them, the selection binding turns an id back
 * into a row, and selectedRow finds that row again in the list the model publishes now. The
 * closures hold plain pointers to the model and the State, so both must outlive the views.
 */
#include "Pages/PointerControl/AlternatePointerActionsOptionsSheet.h"

#include "Controls/BVPRowControls.h"
#include "Controls/BVPSettingRows.h"
#include "Controls/BVPSheetForm.h"
#include "Controls/BVPSheetToolbar.h"
#include "Pages/PointerControl/BVPPointerControlOptionSheets.h"
#include "Pages/PointerControl/CameraOptionsSheet.h"
#include "Pages/PointerControl/PointerControlNavKeys.h"
#include "Platform/Support/BVPointerControlSettingsDomain.h"
#include "Platform/Support/BVPointerControlSwitches.h"
#include "Vistra/Layout.h"
#include "Vistra/List.h"
#include "Vistra/Modifiers.h"
#include "Vistra/Section.h"
#include "Vistra/ShownName.h"
#include "Vistra/StateObject.h"
#include "Vistra/Text.h"

#include <QHash>

using namespace Vistra;
using AltActionsEntry = BVPAlternateMouseButtonsTableViewEntry;
using AltActionsState = AlternatePointerActionsOptionsSheet::State;

// Gives one id for each position, null rows included, so an index into the rows is also an index
// into the ids. The selection binding relies on this in both directions.
QStringList AlternatePointerActionsOptionsSheet::rowIdentifiers(const BVPAlternateMouseButtonsEntryList& rows) {
    QStringList ids;
    QHash<QString, int> seen;
    for (const AltActionsEntry::Ptr& row : rows) {
        // A row without an identifier is known by its action number, and a null row counts as
        // action 0.
        QString id = row && row->uuid() && !row->uuid()->isEmpty()
                         ? *row->uuid()
                         : QStringLiteral("action.%1").arg(row ? row->action() : 0u);
        // Counting uses the plain id, before a suffix is added: three rows without identifiers and
        // with action 5 become action.5, action.5#2 and action.5#3. The suffix depends on list
        // order, so an id must be looked up in ids made from the same list.
        const int count = ++seen[id];
        if (count > 1) id += QStringLiteral("#%1").arg(count);
        ids << id;
    }
    return ids;
}

// A null result covers both no selection and a selection that has left the list. The State is not
// cleared in the second case, so callers must test the result rather than the stored pointer.
AltActionsEntry::Ptr AlternatePointerActionsOptionsSheet::selectedRow(const BVPAlternateMouseButtonsEntryList& rows,
                                                                      const AltActionsEntry::Ptr& selected) {
    if (!selected) return nullptr;
    const qsizetype index = BVPIndexOfEqualAlternateMouseButtonsEntry(rows, *selected);
    return index >= 0 ? rows[index] : nullptr;
}

namespace {

// The id set here is the one the list's selection binding exchanges, so it must come from
// rowIdentifiers. The action title is already display text and goes in verbatim.
View altActionsRow(const AltActionsEntry& entry, const QString& id) {
    const QString switchTitle = entry.switchTitle();
    return HStack{Text(verbatim(entry.actionTitle())).font(Font::Body), Spacer(),
                  nameText(switchTitle).font(Font::Body)}
        .alignment(Alignment::Center)
        .id(id);
}

View altActionsListSection(BVPPointerControlViewModel& m, AltActionsState& state) {
    const BVPAlternateMouseButtonsEntryList rows = m.altPointerActionSwitches.get();
    const QStringList ids = AlternatePointerActionsOptionsSheet::rowIdentifiers(rows);
    std::vector<View> items;
    // A null row gets no item, but it still takes up an id, so ids[i] belongs to rows[i] even
    // after a gap.
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i]) items.push_back(altActionsRow(*rows[i], ids[i]));

    // The closures below run after this function has returned, so they copy these pointers and
    // read the list again on each call. The rows taken above are only a snapshot for building the
    // items.
    BVPPointerControlViewModel* model = &m;
    AltActionsState* s = &state;
    // The current row equal to the selection.
    const auto selected = [model, s] {
        return AlternatePointerActionsOptionsSheet::selectedRow(model->altPointerActionSwitches.get(),
                                                               s->selectedAction.get());
    };
    const Binding<QString> selection(
        model, [model, selected] {
            const BVPAlternateMouseButtonsEntryList current = model->altPointerActionSwitches.get();
            // indexOf compares shared pointers, not row values. That works because selected()
            // hands back the object in the model's list, which may differ from the one the State
            // holds.
            const qsizetype index = current.indexOf(selected());
            return index >= 0 ? AlternatePointerActionsOptionsSheet::rowIdentifiers(current).value(index) : QString();
        },
        [model, s](const QString& id) {
            const BVPAlternateMouseButtonsEntryList current = model->altPointerActionSwitches.get();
            // The ids are made again from the current list by the rule that named the items. An id
            // that is not found, such as an empty one, gives -1 and clears the selection.
            const qsizetype index = AlternatePointerActionsOptionsSheet::rowIdentifiers(current).indexOf(id);
            s->selectedAction = index >= 0 ? current[index] : nullptr;
        });
    // Read once while building, to decide whether the remove button starts out enabled. The
    // actions call selected() again instead of using this value.
    const AltActionsEntry::Ptr chosen = selected();
    const View add = BVPAccessoryBarButton(
        "global.button.add",
        [model] {
            // Without a page delegate the press does nothing.
            if (auto* controller = model->pageDelegate()) controller->pressAltMouseButtonAddSwitch();
        },
        QStringLiteral("AX_MOUSE_SWITCH_ADD"), QStringLiteral("plus"));
    const View remove = View(BVPAccessoryBarButton(
                                 "global.button.remove",
                                 [model, selected] {
                                     // The selection and canDelete are checked again at the press,
                                     // since the list may have changed after the button was built.
                                     // An action row that no switch performs stays, because
                                     // canDelete holds only for assigned rows.
                                     const AltActionsEntry::Ptr row = selected();
                                     auto* controller = model->pageDelegate();
                                     if (row && row->canDelete() && controller)
                                         controller->pressAltMouseButtonDeleteSwitch(row);
                                 },
                                 QStringLiteral("AX_MOUSE_SWITCH_REMOVE"), QStringLiteral("minus")))
                            .disabled(!chosen || !chosen->canDelete());
    const View list = View(List(std::move(items))
                               .selection(selection)
                               .primaryAction([model, selected](const QStringList&) {
                                   // The ids the list passes in are ignored; the row to edit comes
                                   // from the selection, so it is the same row that remove would
                                   // act on. Unlike remove, editing needs no canDelete test, so an
                                   // unassigned row can be opened too.
                                   const AltActionsEntry::Ptr row = selected();
                                   auto* controller = model->pageDelegate();
                                   if (row && controller) controller->pressAltMouseButtonEditSwitch(row);
                               })
                               .accessoryBar({add, remove}))
                          .accessibilityLabel("pointerControl.altActions")
                          .navigationKey(QStringLiteral("AX_MOUSE_SWITCH_LIST"))
                          .frame({.minHeight = 120});
    // Management forces the switches: the list with what adds, edits or
    // removes one is locked and says why.
    const BVSetting<QVariantList> switches{BVAlternateMouseButtonsSwitchesKey, BVPointerControlSettingsDomain, {}};
    return Section{BVPLockedWhenForced(list, switches)}.header(Text("pointerControl.altActions").font(Font::Headline));
}

// Both toggles are bound to values in the model, so unlike the selection they do not depend on the
// sheet's State.
View altActionsFeedbackSection(BVPPointerControlViewModel& m) {
    return Section{BVPSettingToggle("switchControl.navigationFeedback.playSounds",
                                    bind(m.altPointerActionsEnableSoundsToggle),
                                    BVAlternateMouseButtonsGetPlaySoundSetting(),
                                    AlternatePointerActionsOptionsNavKeys::AX_ALT_MOUSE_ENABLE_SOUNDS, {},
                                    kPointerToggleLook),
                   BVPSettingToggle("pointerControl.altActions.showVisuals", bind(m.altPointerActionsEnableVisualsToggle),
                                    BVAlternateMouseButtonsGetShowVisualFeedbackSetting(),
                                    AlternatePointerActionsOptionsNavKeys::AX_ALT_MOUSE_ENABLE_VISUALS, {},
                                    kPointerToggleLook)};
}

// The form's content is given as a closure that builds both sections from the model and the State
// when it is called. OK is placed last, around the form that already carries the camera button and
// its sheet.
View altActionsSheetContent(BVPPointerControlViewModel& m, AltActionsState& state) {
    BVPPointerControlViewModel* model = &m;
    AltActionsState* s = &state;
    View form = BVPSheetForm([model, s] {
        return View(Group{altActionsListSection(*model, *s), altActionsFeedbackSection(*model)});
    });
    // Built outside the form's closure, so whether it is enabled follows the model's value at the
    // time this function runs.
    const View camera = View(BVPButton(AlternatePointerActionsOptionsNavKeys::AX_CONFIGURE_CAMERA,
                                       "pointerControl.headPointer.cameraOptions",
                                       [model] { CameraOptionsSheet::open(*model); }))
                            .disabled(!m.cameraOptionsButtonAllowed.get());
    form = form.toolbarItem(ToolbarPlacement::Automatic, [camera] { return camera; })
               .sheet(bind(m.cameraOptionsSheetVisible), [model] { return View(CameraOptionsSheet{*model}); },
                      CameraOptionsSheet::presentation());
    // OK closes the camera options with it, their changes kept, as their own OK would.
    return BVPSheetToolbarOkButton([model] {
               // The flag is written only when the camera sheet is showing, so a plain OK leaves
               // the published value untouched.
               if (model->cameraOptionsSheetVisible.get()) model->cameraOptionsSheetVisible = false;
           })
        .placedIn(form);
}

} // namespace

View AlternatePointerActionsOptionsSheet::body() const {
    BVPPointerControlViewModel* m = &model;
    // The closure captures the model's address and not this, because the sheet is a small value
    // that may be gone by the time the closure runs. The State comes from a factory, leaving its
    // creation and lifetime to StateObject.
    return StateObject<State>([] { return std::make_unique<State>(); },
                              [m](State& state) { return altActionsSheetContent(*m, state); });
}
