#include "Controls/BVPSheetToolbar.h"

#include "Vistra/Button.h"
#include "Vistra/Layout.h"

using namespace Vistra;

View BVPSheetToolbarButton::body() const {
    const BVPSheetToolbarButton self = *this;
    return EnvironmentReader([self](const Environment& env) {
        // Cancel keeps nothing: the sheet's own Cancel runs, then every
        // preference file goes back to what it held when the sheet opened
        // (what that Cancel wrote again included).
        std::function<void()> revert =
            self.keyboardShortcut == BVPKeyboardShortcut::cancelAction && self.cancel == BVPSheetCancel::takesBackEveryWrite
                ? env.revertSheetWrites
                : nullptr;
        View button = Button(self.title, [self, dismiss = env.dismiss, revert] {
                          if (self.action) self.action();
                          if (revert) revert();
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

BVPSheetToolbarCancelButton::BVPSheetToolbarCancelButton(std::function<void()> action, BVPSheetCancel cancel)
    : toolbarButton{ToolbarPlacement::Cancellation, std::move(action), "global.button.cancel",
                    QStringLiteral("AX_CANCEL"), BVPKeyboardShortcut::cancelAction, true, cancel} {}

View BVPSheetToolbar(const View& content, std::function<void()> okAction, bool okAutoCloseSheet,
                     std::function<void()> cancelAction, BVPSheetCancel cancel) {
    const bool withCancel = bool(cancelAction);
    View toolbar = BVPSheetToolbarOkButton(std::move(okAction), withCancel ? "global.button.ok" : "global.button.done",
                                           okAutoCloseSheet)
                       .placedIn(content);
    if (withCancel) toolbar = BVPSheetToolbarCancelButton(std::move(cancelAction), cancel).placedIn(toolbar);
    return toolbar;
}
