#pragma once

#include "Framework/Host/SettingsHostProtocol.h"

#include <QPointer>

namespace Host {

class SettingsWindow;

// The host object the settings object talks to: a request to open another
// pane becomes a notice in the window (this host holds one pane only).
class WindowSettingsHost final : public SettingsHostProtocol {
public:
    explicit WindowSettingsHost(SettingsWindow* window) : _window(window) {}
    void switchTo(const QString& paneIdentifier, const QVariant& arguments) override;

private:
    QPointer<SettingsWindow> _window;
};

} // namespace Host
