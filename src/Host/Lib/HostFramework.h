#pragma once

#include "Framework/Host/SettingsHostFramework.h"

#include <QStringList>

namespace Host {

// The host's icons: a type identifier's icon comes from the desktop icon
// theme, then from the icons bundled under ":/Icons/"; an application's
// icon is the one its desktop entry names.
class HostFramework final : public SettingsHostFramework {
public:
    QIcon icon(const QString& identifier, IconKind kind) const override;

    // Names tried in the icon theme for a type identifier, best first.
    static QStringList themeNames(const QString& typeIdentifier);

private:
    static QIcon typeIcon(const QString& typeIdentifier);
    static QIcon applicationIcon(const QString& applicationIdentifier);
    static QIcon bundledIcon(const QString& name);
};

} // namespace Host
