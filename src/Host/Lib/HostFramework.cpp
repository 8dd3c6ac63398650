#include "Host/Lib/HostFramework.h"

#include "Platform/ApplicationLauncher.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace Host {

namespace {

const QString kPageIconPrefix = QStringLiteral("com.orvelle.accessibility-settings.icon.");
const QString kGraphicIconPrefix = QStringLiteral("com.orvelle.graphic-icon.");
// Icons of these two families fall back to the bundled accessibility icon.
const QString kBundledFallback = QStringLiteral("accessibility");

// Desktop icon-theme names for the system's graphic icons.
const QHash<QString, QString>& graphicThemeNames() {
    static const QHash<QString, QString> names{
        {QStringLiteral("accessibility"), QStringLiteral("preferences-desktop-accessibility")},
        {QStringLiteral("sound"), QStringLiteral("audio-volume-high")},
        {QStringLiteral("keyboard"), QStringLiteral("input-keyboard")},
        {QStringLiteral("bluetooth"), QStringLiteral("bluetooth")},
    };
    return names;
}

// Desktop icon-theme names for the pages' icons, by the page part of the identifier.
const QHash<QString, QString>& pageThemeNames() {
    static const QHash<QString, QString> names{
        {QStringLiteral("narraline"), QStringLiteral("preferences-desktop-accessibility")},
        {QStringLiteral("zoom"), QStringLiteral("zoom-in")},
        {QStringLiteral("hovertext"), QStringLiteral("insert-text")},
        {QStringLiteral("display"), QStringLiteral("video-display")},
        {QStringLiteral("motion"), QStringLiteral("media-playlist-repeat")},
        {QStringLiteral("spokencontent"), QStringLiteral("audio-speakers")},
        {QStringLiteral("descriptions"), QStringLiteral("media-playback-start")},
        {QStringLiteral("hearingaids"), QStringLiteral("audio-headphones")},
        {QStringLiteral("audio"), QStringLiteral("audio-volume-high")},
        {QStringLiteral("rtt"), QStringLiteral("call-start")},
        {QStringLiteral("captions"), QStringLiteral("media-view-subtitles")},
        {QStringLiteral("livespeech"), QStringLiteral("audio-input-microphone")},
        {QStringLiteral("systemtranscription"), QStringLiteral("media-view-subtitles")},
        {QStringLiteral("voicecontrol"), QStringLiteral("audio-input-microphone")},
        {QStringLiteral("keyboard"), QStringLiteral("input-keyboard")},
        {QStringLiteral("pointercontrol"), QStringLiteral("input-mouse")},
        {QStringLiteral("personalvoice"), QStringLiteral("user-info")},
        {QStringLiteral("switchcontrol"), QStringLiteral("input-gaming")},
        {QStringLiteral("shortcut"), QStringLiteral("preferences-desktop-keyboard-shortcuts")},
        {QStringLiteral("avs"), QStringLiteral("audio-input-microphone")},
        {QStringLiteral("namerecognition"), QStringLiteral("dialog-information")},
        {QStringLiteral("guestpass"), QStringLiteral("system-users")},
    };
    return names;
}

// The Icon= value of a desktop entry.
QString desktopEntryIcon(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[')) inEntry = line == QStringLiteral("[Desktop Entry]");
        else if (inEntry && line.startsWith(QStringLiteral("Icon="))) return line.mid(5).trimmed();
    }
    return {};
}

} // namespace

QStringList HostFramework::themeNames(const QString& typeIdentifier) {
    QStringList names;
    QString name;
    if (typeIdentifier.startsWith(kPageIconPrefix))
        name = pageThemeNames().value(typeIdentifier.mid(kPageIconPrefix.size()));
    else if (typeIdentifier.startsWith(kGraphicIconPrefix))
        name = graphicThemeNames().value(typeIdentifier.mid(kGraphicIconPrefix.size()));
    if (!name.isEmpty()) names << name;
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

void HostFramework::loadIcon(const QString& identifier, IconKind kind, std::function<void(const QIcon&)> done) const {
    if (identifier.isEmpty() || kind == IconKind::typeIdentifier) return done(icon(identifier, kind));
    if (const auto cached = _applicationIcons->constFind(identifier); cached != _applicationIcons->constEnd())
        return done(*cached);
    Platform::Services& services = Platform::Services::current();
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
    for (const QString& name : themeNames(typeIdentifier)) {
        const QIcon icon = QIcon::fromTheme(name);
        if (!icon.isNull()) return icon;
    }
    const QIcon bundled = bundledIcon(typeIdentifier.section(u'.', -1));
    if (!bundled.isNull()) return bundled;
    if (typeIdentifier.startsWith(kPageIconPrefix) || typeIdentifier.startsWith(kGraphicIconPrefix))
        return bundledIcon(kBundledFallback);
    return {};
}

QString HostFramework::applicationIconSource(const QStringList& desktopEntries) {
    for (const QString& entry : desktopEntries) {
        const QString name = desktopEntryIcon(entry);
        if (name.isEmpty()) continue;
        if (!QFileInfo(name).isAbsolute() || QFileInfo::exists(name)) return name;
    }
    return {};
}

QIcon HostFramework::applicationIcon(const QString& applicationIdentifier, const QString& source) {
    if (QFileInfo(source).isAbsolute()) return QIcon(source);
    if (!source.isEmpty()) {
        const QIcon icon = QIcon::fromTheme(source);
        if (!icon.isNull()) return icon;
    }
    return QIcon::fromTheme(applicationIdentifier);
}

QIcon HostFramework::bundledIcon(const QString& name) {
    if (name.isEmpty()) return {};
    for (const char* extension : {".svg", ".png"}) {
        const QString path = QStringLiteral(":/Icons/") + name + QLatin1String(extension);
        if (QFile::exists(path)) return QIcon(path);
    }
    return {};
}

} // namespace Host
