/*
 * Turns identifiers into icons by two roads: type identifiers go straight to the symbol icons,
 * application identifiers first through their desktop entries. The application road has two
 * halves, finding a source name and building a QIcon from it, so that loadIcon() can leave the
 * file reading to a background job. icon() runs both halves on the calling thread and neither
 * reads nor fills the cache.
 */
#include "Host/Lib/HostFramework.h"

#include "Framework/BVPSymbolIcons.h"
#include "Platform/ApplicationLauncher.h"
#include "Platform/DesktopEntry.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"

#include <QFileInfo>
#include <QHash>

namespace Host {

namespace {

const QString kPageIconPrefix = QStringLiteral("com.orvelle.accessibility-settings.icon.");
const QString kGraphicIconPrefix = QStringLiteral("com.orvelle.graphic-icon.");

} // namespace

QStringList HostFramework::themeNames(const QString& typeIdentifier) {
    QStringList names;
    if (const QString mapped = BVPSymbolIcons::themeName(typeIdentifier); !mapped.isEmpty()) names << mapped;
    // A theme may carry the identifier itself.
    names << typeIdentifier;
    return names;
}

QIcon HostFramework::icon(const QString& identifier, IconKind kind) const {
    if (identifier.isEmpty()) return {};
    if (kind == IconKind::typeIdentifier) return typeIcon(identifier);
    const QStringList entries =
        Platform::Services::current().applicationLauncher().applicationPathsForIdentifier(identifier);
    return applicationIcon(identifier, applicationIconSource(entries));
}

// done runs before this returns for an empty identifier, a type identifier or a cached
// application, so callers must be ready for both timings. A null icon is cached too, and an
// application without one is not looked up again.
void HostFramework::loadIcon(const QString& identifier, IconKind kind, std::function<void(const QIcon&)> done) const {
    if (identifier.isEmpty() || kind == IconKind::typeIdentifier) return done(icon(identifier, kind));
    if (const auto cached = _applicationIcons->constFind(identifier); cached != _applicationIcons->constEnd())
        return done(*cached);
    Platform::Services& services = Platform::Services::current();
    // Carries the result between the two callbacks: the job writes it, the second one reads it.
    // That one holds the cache by shared pointer, not through this, so it may outlive the
    // framework.
    auto source = std::make_shared<QString>();
    services.scheduler().runInBackground(
        [&launcher = services.applicationLauncher(), identifier, source] {
            *source = applicationIconSource(launcher.applicationPathsForIdentifier(identifier));
        },
        [cache = _applicationIcons, identifier, source, done = std::move(done)] {
            const QIcon found = applicationIcon(identifier, *source);
            cache->insert(identifier, found);
            done(found);
        });
}

QIcon HostFramework::typeIcon(const QString& typeIdentifier) {
    // The pages' and the system's graphic icons always show something: a
    // missing one shows the placeholder, logged.
    if (typeIdentifier.startsWith(kPageIconPrefix) || typeIdentifier.startsWith(kGraphicIconPrefix))
        return BVPSymbolIcons::icon(typeIdentifier);
    return BVPSymbolIcons::find(typeIdentifier);
}

// The first usable entry wins. An absolute path must exist, but a theme name is returned untested:
// a missing "/opt/a.png" followed by "editor" gives "editor".
QString HostFramework::applicationIconSource(const QStringList& desktopEntries) {
    for (const QString& entry : desktopEntries) {
        const auto read = Platform::DesktopEntry::read(entry);
        const QString name = read ? read->icon : QString();
        if (name.isEmpty()) continue;
        if (!QFileInfo(name).isAbsolute() || QFileInfo::exists(name)) return name;
    }
    return {};
}

// An absolute source ends the search here; a theme name that the theme lacks falls through to the
// identifier.
QIcon HostFramework::applicationIcon(const QString& applicationIdentifier, const QString& source) {
    if (QFileInfo(source).isAbsolute()) return QIcon(source);
    if (!source.isEmpty()) {
        const QIcon icon = QIcon::fromTheme(source);
        if (!icon.isNull()) return icon;
    }
    const QIcon themed = QIcon::fromTheme(applicationIdentifier);
    if (!themed.isNull()) return themed;
    // An application the pane knows (the voice assistant) keeps its page's icon when not installed.
    return BVPSymbolIcons::isKnown(applicationIdentifier) ? BVPSymbolIcons::find(applicationIdentifier) : QIcon();
}

} // namespace Host
