/*
 * Plays the ways a user can leave a sheet and then tidies up what that leaves open, so a sweep can
 * go on with the same page. The inner step performs one closing and reports whether the sheet
 * offers it; the outer one lets the page settle, cancels leftover sheets and closes leftover
 * dialogs.
 */
#include "Support/SheetClosing.h"

#include "Support/ForcedSweep.h"
#include "Support/KeyInput.h"
#include "Support/PageTestSupport.h"
#include "Support/PostedEvents.h"
#include "Vistra/Inspector.h"

#include <QAbstractButton>

const char* closingName(Closing closing) {
    switch (closing) {
    case Closing::okOrDone: return "OK or Done";
    case Closing::cancel: return "Cancel";
    case Closing::escape: return "Escape";
    case Closing::windowClosing: return "the window closing";
    }
    return "";
}

bool closeSheetOnly(Vistra::Inspector& sheet, Closing closing) {
    QWidget* window = sheet.window();
    switch (closing) {
    case Closing::okOrDone: return sheet.pressDefault();
    case Closing::cancel: {
        QAbstractButton* cancel = sheetCancelButton(window);
        if (!cancel) return false;
        cancel->click();
        return true;
    }
    case Closing::escape:
        // Without a focused widget the key goes to the window itself. The answer is true either
        // way, so it does not prove that the sheet closed.
        if (window) tapKey(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
        return true;
    case Closing::windowClosing:
        // The sheet's window closed as the window manager closes it.
        if (window) window->close();
        return true;
    }
    return false;
}

bool closeSheet(Vistra::HostingWidget& host, Closing closing) {
    Vistra::Inspector sheet = Vistra::Inspector(host).sheet();
    if (!closeSheetOnly(sheet, closing)) return false;
    settle();
    deliverPostedEvents();
    // The count is read once, after pending deletions are delivered, so the loop ends even if a
    // cancel opens another sheet.
    for (int open = Vistra::Inspector(host).openSheetCount(); open > 0; --open) {
        Vistra::Inspector(host).sheet().cancel();
        settle();
    }
    for (QWidget* dialog : AccessibilityAuditDetail::shownDialogs()) AccessibilityAuditDetail::closeDialog(dialog);
    return true;
}

Vistra::HostingWidget* hostOf(QWidget* page) {
    if (auto* host = qobject_cast<Vistra::HostingWidget*>(page)) return host;
    return page ? page->findChild<Vistra::HostingWidget*>() : nullptr;
}
