#pragma once

#include "Pages/PointerControl/BVPAlternateMouseButtonsTableViewEntry.h"
#include "Pages/PointerControl/BVPPointerControlViewModel.h"
#include "Platform/Observable.h"
#include "Vistra/View.h"

#include <QStringList>

// The alternate pointer actions: the assigned switches and facial
// expressions with the action each performs (and the actions nothing
// performs yet), add, edit (double click or Return on a row) and remove,
// the sounds and visual-feedback switches and the camera options. It asks
// the page controller, through the model's delegate, to add, edit and
// delete; every change is stored at once, so OK only closes.
struct AlternatePointerActionsOptionsSheet {
    // What the sheet keeps while it shows: the selected row, none at first.
    // A list published later is matched to it by the rows' equality.
    class State : public Platform::ObservableObject {
    public:
        Platform::Published<BVPAlternateMouseButtonsTableViewEntry::Ptr> selectedAction{this, nullptr};
    };

    BVPPointerControlViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }

    // The list's row ids: a switch's identifier, else "action.<n>"; a
    // repeated id gets "#<count>" appended.
    static QStringList rowIdentifiers(const BVPAlternateMouseButtonsEntryList& rows);
    // The row of rows equal to the selection (the current object, not the
    // one selected earlier); none when nothing equal is listed.
    static BVPAlternateMouseButtonsTableViewEntry::Ptr
    selectedRow(const BVPAlternateMouseButtonsEntryList& rows, const BVPAlternateMouseButtonsTableViewEntry::Ptr& selected);
};
