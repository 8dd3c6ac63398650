#pragma once

#include "Vistra/LocalizedString.h"
#include "Vistra/Modifiers.h"
#include "Vistra/View.h"

#include <functional>

// The key a sheet's toolbar button answers: Return or Escape.
enum class BVPKeyboardShortcut { defaultAction, cancelAction };

// A button in a sheet's toolbar. Pressing it runs action and then, when
// closeSheet is set, closes the sheet it sits in. A Cancel takes back only
// what its action takes back: each sheet's own (its controller's cache, its
// settings' undo scope), nothing more.
struct BVPSheetToolbarButton {
    Vistra::ToolbarPlacement placement = Vistra::ToolbarPlacement::Automatic;
    std::function<void()> action;
    Vistra::LocalizedString title;
    QString axID;
    BVPKeyboardShortcut keyboardShortcut = BVPKeyboardShortcut::defaultAction;
    bool closeSheet = true;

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

    explicit BVPSheetToolbarCancelButton(std::function<void()> action);
    Vistra::View body() const { return toolbarButton.body(); }
    Vistra::View placedIn(const Vistra::View& content) const { return toolbarButton.placedIn(content); }
};

// Gives a sheet's content its OK button (titled Done when there is no
// cancel action) and, with a cancel action, its Cancel button.
Vistra::View BVPSheetToolbar(const Vistra::View& content, std::function<void()> okAction, bool okAutoCloseSheet = true,
                             std::function<void()> cancelAction = {});
