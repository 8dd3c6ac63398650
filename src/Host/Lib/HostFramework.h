#pragma once

#include "Framework/Host/SettingsHostFramework.h"

#include <QHash>
#include <QStringList>
#include <memory>

namespace Host {

// The host's icons: a type identifier's icon comes from the symbol icons
// (BVPSymbolIcons: the desktop icon theme, then our drawings under
// ":/Icons/"); an application's icon is the one its desktop entry names,
// else the theme's, else, for an application the pane knows, its page's. Icon views load application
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

    std::shared_ptr<QHash<QString, QIcon>> _applicationIcons = std::make_shared<QHash<QString, QIcon>>();
};

} // namespace Host
