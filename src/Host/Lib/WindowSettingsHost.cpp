#include "Host/Lib/WindowSettingsHost.h"

#include "Host/Lib/SettingsWindow.h"
#include "Platform/Log.h"

namespace Host {

void WindowSettingsHost::switchTo(const QString& paneIdentifier, const QVariant& arguments) {
    BVLOG_INFO() << "brivel-settings: switchTo " << paneIdentifier << " arguments " << arguments.toString();
    if (_window) _window->showPaneRequest(paneIdentifier);
}

void WindowSettingsHost::settingUnavailable(const QString& key) {
    if (_window) _window->showSettingUnavailable(key);
}

void WindowSettingsHost::settingNotShown(const QString& key, const QString& shownKey) {
    if (_window) _window->showSettingNotShown(key, shownKey);
}

} // namespace Host
