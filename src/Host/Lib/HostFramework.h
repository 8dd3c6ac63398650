#pragma once

#include "Framework/Host/SettingsHostFramework.h"

#include <QHash>
#include <QStringList>
#include <memory>

namespace Host {

// The host's icons: a type identifier's icon comes from the desktop icon
// theme, then from the icons bundled under ":/Icons/"; an application's
// icon is the one its desktop entry names. Icon views load application
// icons in the background (desktop entries are files to find and read) and
// keep them for the life of the framework.
class HostFramework final : public SettingsHostFramework {
public:
    QIcon icon(const QString& identifier, IconKind kind) const override;
    void loadIcon(const QString& identifier, IconKind kind, std::function<void(const QIcon&)> done) const override;

    // Names tried in the icon theme for a type identifier, best first.
    static QStringList themeNames(const QString& typeIdentifier);

private:
    static QIcon typeIcon(const QString& typeIdentifier);
    // An application's icon: where its desktop entry says it is (a file or
    // a theme name; reads files), then the icon made from that.
    static QString applicationIconSource(const QStringList& desktopEntries);
    static QIcon applicationIcon(const QString& applicationIdentifier, const QString& source);
    static QIcon bundledIcon(const QString& name);

    std::shared_ptr<QHash<QString, QIcon>> _applicationIcons = std::make_shared<QHash<QString, QIcon>>();
};

} // namespace Host
