#pragma once

#include <QString>
#include <QVariant>

// What the pane asks of the settings host.
class SettingsHostProtocol {
public:
    virtual ~SettingsHostProtocol() = default;
    // Opens another settings pane; the arguments may be none.
    virtual void switchTo(const QString& paneIdentifier, const QVariant& arguments) = 0;
};
