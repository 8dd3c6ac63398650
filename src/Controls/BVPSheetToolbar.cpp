/*
 * Builds the toolbar buttons of a sheet and attaches them to its content. The OK and Cancel types
 * only fill in a BVPSheetToolbarButton, whose body() makes the button and whose placedIn() returns
 * the content with that button added. BVPSheetToolbar chains these calls, OK first and then
 * Cancel.
 */
#include "Controls/BVPSheetToolbar.h"

#include "Vistra/Button.h"
#include "Vistra/Layout.h"

using namespace Vistra;

View BVPSheetToolbarButton::body() const {
    // A copy, because the closure may run after this object is gone: BVPSheetToolbar places its
    // buttons from temporaries.
    const BVPSheetToolbarButton self = *this;
    return EnvironmentReader([self](const Environment& env) {
        View button = Button(self.title, [self, dismiss = env.dismiss] {
                          // The action runs before dismiss, so it finishes before the sheet is
                          // told to close.
                          if (self.action) self.action();
                          if (self.closeSheet && dismiss) dismiss();
                      }).navigationKey(self.axID);
        return self.keyboardShortcut == BVPKeyboardShortcut::defaultAction ? button.defaultAction()
                                                                            : button.cancelAction();
    });
}

View BVPSheetToolbarButton::placedIn(const View& content) const {
    const BVPSheetToolbarButton self = *this;
    return content.toolbarItem(placement, [self] { return self.body(); });
}

BVPSheetToolbarOkButton::BVPSheetToolbarOkButton(std::function<void()> action, LocalizedString title, bool closeSheet)
    : defaultButton{BVPSheetToolbarButton{ToolbarPlacement::Confirmation, std::move(action), std::move(title),
                                          QStringLiteral("AX_OK"), BVPKeyboardShortcut::defaultAction, closeSheet}} {}

BVPSheetToolbarCancelButton::BVPSheetToolbarCancelButton(std::function<void()> action)
    : toolbarButton{ToolbarPlacement::Cancellation, std::move(action), "global.button.cancel",
                    QStringLiteral("AX_CANCEL"), BVPKeyboardShortcut::cancelAction, true} {}

View BVPSheetToolbar(const View& content, std::function<void()> okAction, bool okAutoCloseSheet,
                     std::function<void()> cancelAction) {
    const bool withCancel = bool(cancelAction);
    View toolbar = BVPSheetToolbarOkButton(std::move(okAction), withCancel ? "global.button.ok" : "global.button.done",
                                           okAutoCloseSheet)
                       .placedIn(content);
    // Builds on toolbar, not content, or the OK button would be lost.
    if (withCancel) toolbar = BVPSheetToolbarCancelButton(std::move(cancelAction)).placedIn(toolbar);
    return toolbar;
}
