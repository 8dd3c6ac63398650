/*
 * Logs a request to open another pane and passes the pane's identifier to the window while that
 * window still exists.
 */
#include "Host/Lib/WindowSettingsHost.h"

#include "Host/Lib/SettingsWindow.h"
#include "Platform/Log.h"

namespace Host {

void WindowSettingsHost::switchTo(const QString& paneIdentifier, const QVariant& arguments) {
    BVLOG_INFO() << "brivel-settings: switchTo " << paneIdentifier << " arguments " << arguments.toString();
    if (_window) _window->showPaneRequest(paneIdentifier);
}

} // namespace Host
