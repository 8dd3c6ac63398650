#pragma once

#include "Vistra/LocalizedString.h"
#include "Vistra/Modifiers.h"
#include "Vistra/View.h"

#include <functional>

// The key a sheet's toolbar button answers: Return or Escape.
enum class BVPKeyboardShortcut { defaultAction, cancelAction };

// What a sheet's Cancel puts back: every preference file as it was when the
// sheet opened, or only what its own action writes (a sheet whose Cancel
// restores a copy it took, and keeps what it or its nested sheets stored for
// good).
enum class BVPSheetCancel { takesBackEveryWrite, runsItsActionOnly };

// A button in a sheet's toolbar. Pressing it runs action and then, when
// closeSheet is set, closes the sheet it sits in. After its action the
// cancellation button (Escape) puts every preference file back as it was
// when the sheet opened (Environment::revertSheetWrites): Cancel keeps
// nothing its opener, the sheet, its controls, the sheets it opened or its
// own action wrote; with BVPSheetCancel::runsItsActionOnly it runs only its
// action.
struct BVPSheetToolbarButton {
    Vistra::ToolbarPlacement placement = Vistra::ToolbarPlacement::Automatic;
    std::function<void()> action;
    Vistra::LocalizedString title;
    QString axID;
    BVPKeyboardShortcut keyboardShortcut = BVPKeyboardShortcut::defaultAction;
    bool closeSheet = true;
    BVPSheetCancel cancel = BVPSheetCancel::takesBackEveryWrite;

    Vistra::View body() const;
    // The sheet's content with this button in its toolbar.
    Vistra::View placedIn(const Vistra::View& content) const;
};

struct BVPSheetToolbarDefaultButton {
    BVPSheetToolbarButton toolbarButton;

    Vistra::View body() const { return toolbarButton.body(); }
    Vistra::View placedIn(const Vistra::View& content) const { return toolbarButton.placedIn(content); }
};

// The confirmation button: Return presses it; identifier "AX_OK".
struct BVPSheetToolbarOkButton {
    BVPSheetToolbarDefaultButton defaultButton;

    explicit BVPSheetToolbarOkButton(std::function<void()> action = [] {},
                                     Vistra::LocalizedString title = "global.button.ok", bool closeSheet = true);
    Vistra::View body() const { return defaultButton.body(); }
    Vistra::View placedIn(const Vistra::View& content) const { return defaultButton.placedIn(content); }
};

// The cancellation button: Escape presses it; identifier "AX_CANCEL"; it
// always closes the sheet after its action.
struct BVPSheetToolbarCancelButton {
    BVPSheetToolbarButton toolbarButton;

    explicit BVPSheetToolbarCancelButton(std::function<void()> action,
                                         BVPSheetCancel cancel = BVPSheetCancel::takesBackEveryWrite);
    Vistra::View body() const { return toolbarButton.body(); }
    Vistra::View placedIn(const Vistra::View& content) const { return toolbarButton.placedIn(content); }
};

// Gives a sheet's content its OK button (titled Done when there is no
// cancel action) and, with a cancel action, its Cancel button.
Vistra::View BVPSheetToolbar(const Vistra::View& content, std::function<void()> okAction, bool okAutoCloseSheet = true,
                             std::function<void()> cancelAction = {},
                             BVPSheetCancel cancel = BVPSheetCancel::takesBackEveryWrite);
