#pragma once

#include <QString>
#include <QVariant>

// What the pane asks of the settings host.
class SettingsHostProtocol {
public:
    virtual ~SettingsHostProtocol() = default;
    // Opens another settings pane; the arguments may be none.
    virtual void switchTo(const QString& paneIdentifier, const QVariant& arguments) = 0;
    // The pane was asked to reveal a setting (key as asked) that this device
    // does not offer, and shows its root page instead; the host tells the user.
    virtual void settingUnavailable(const QString& key) { Q_UNUSED(key); }
    // The pane was asked to reveal a setting (key as asked) that its page
    // does not show with another of its settings as it is now, and shows the
    // row of that setting (shownKey) instead; the host tells the user.
    virtual void settingNotShown(const QString& key, const QString& shownKey) {
        Q_UNUSED(key);
        Q_UNUSED(shownKey);
    }
};
