#include "Support/SheetClosing.h"

#include "Support/ForcedSweep.h"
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

bool closeSheet(Vistra::HostingWidget& host, Closing closing) {
    Vistra::Inspector sheet = Vistra::Inspector(host).sheet();
    switch (closing) {
    case Closing::okOrDone:
        if (!sheet.pressDefault()) return false;
        break;
    case Closing::cancel: {
        QAbstractButton* cancel = sheetCancelButton(sheet.window());
        if (!cancel) return false;
        cancel->click();
        break;
    }
    case Closing::escape: sheet.cancel(); break;
    case Closing::windowClosing:
        // The sheet's window closed as the window manager closes it.
        if (QWidget* window = sheet.window()) window->close();
        break;
    }
    settle();
    deliverPostedEvents();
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
