/*
 * Turns folders of desktop entries into a sorted list of applications. listing() first copies
 * folders, default paths, remembered names and locale from the installed services, so that list()
 * needs only its arguments and can leave the main thread. list() then makes two passes: one
 * collects resolved paths without duplicates, the other reads each entry and builds its record.
 * Names kept by rememberName() flow back into later listings through a cache held per installed
 * services.
 */
#include "Pages/FontsSettings/BVPFontsApplicationProvider.h"

#include "Platform/Services.h"
#include "Platform/ServicesBound.h"
#include "Platform/Support/BVTextSize.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <mutex>

namespace {

// Per installed services: the default entries and the names looked up.
struct FontsApplicationCaches {
    // Guards defaultPaths alone. names has no lock, so it stays on the main thread and list()
    // reads the copy in its Listing.
    std::once_flag defaultsOnce;
    QStringList defaultPaths;
    QHash<QString, QString> names;  // path -> display name, never cleared
};

FontsApplicationCaches& fontsApplicationCaches() { return Platform::perServices<FontsApplicationCaches>(); }

} // namespace

BVPFontsApplicationProvider::BVPFontsApplicationProvider(QObject* parent) : Platform::ObservableObject(parent) {}

// Two entries are compared by path, not by all their fields, so a changed field inside bundle
// alone does not make applications differ.
bool BVPFontsApplicationProvider::BVPFontsApplication::operator==(const BVPFontsApplication& other) const {
    return url == other.url && path == other.path && name == other.name && bundle.path == other.bundle.path &&
           bundleIdentifier == other.bundleIdentifier;
}

QString BVPFontsApplicationProvider::internalApplicationsFolder() {
    return Platform::Services::current().paths().systemRoot + QStringLiteral("/OrvelleInternal/Applications");
}

QString BVPFontsApplicationProvider::accessibilityResourcesFolder() {
    return Platform::Services::current().paths().systemRoot + QStringLiteral("/usr/share/brivel/applications");
}

QStringList BVPFontsApplicationProvider::applicationFolders() {
    QStringList folders = Platform::DesktopEntry::applicationFolders(Platform::Services::current().paths());
    // Appended last, so an entry reachable from several folders is met first in the user's or the
    // system's.
    folders << internalApplicationsFolder() << accessibilityResourcesFolder();
    return folders;
}

const QStringList& BVPFontsApplicationProvider::defaultApplicationIds() {
    static const QStringList ids{QStringLiteral("com.orvelle.Dovra"), QStringLiteral("com.orvelle.trovel"),
                                 QStringLiteral("com.orvelle.mail"), QStringLiteral("com.orvelle.TalvoChat"),
                                 QStringLiteral("com.orvelle.Notes")};
    return ids;
}

std::optional<QString> BVPFontsApplicationProvider::defaultApplicationNameKey(const QString& id) {
    static const QHash<QString, QString> keys{
        {QStringLiteral("com.orvelle.Dovra"), QStringLiteral("display.textSize.app.calendar")},
        {QStringLiteral("com.orvelle.trovel"), QStringLiteral("display.textSize.app.fileManager")},
        {QStringLiteral("com.orvelle.mail"), QStringLiteral("display.textSize.app.mail")},
        {QStringLiteral("com.orvelle.TalvoChat"), QStringLiteral("display.textSize.app.messages")},
        {QStringLiteral("com.orvelle.Notes"), QStringLiteral("display.textSize.app.notes")}};
    const auto key = keys.constFind(id);
    if (key == keys.constEnd()) return std::nullopt;
    return *key;
}

const QStringList& BVPFontsApplicationProvider::defaultApplicationPaths() {
    FontsApplicationCaches& caches = fontsApplicationCaches();
    // Filled once per installed services, so a folder or link that changes later is not noticed.
    std::call_once(caches.defaultsOnce, [&caches] {
        for (const QString& dir : Platform::Services::current().paths().dataDirs) {
            // Compared with resolved paths: the folder's links resolved too.
            const QString folder = QDir::cleanPath(dir + QStringLiteral("/applications"));
            // Empty when the folder does not exist; the cleaned path then stands in. A data
            // directory /usr/share gives one path per identifier under /usr/share/applications.
            const QString resolved = QFileInfo(folder).canonicalFilePath();
            for (const QString& id : defaultApplicationIds())
                caches.defaultPaths << (resolved.isEmpty() ? folder : resolved) + u'/' +
                                           Platform::DesktopEntry::fileName(id);
        }
    });
    return caches.defaultPaths;
}

QString BVPFontsApplicationProvider::applicationId(const QString& path) {
    return Platform::DesktopEntry::idOf(QFileInfo(path).fileName());
}

BVPFontsApplicationProvider::Listing BVPFontsApplicationProvider::listing() const {
    // names is copied here. QHash shares its data until one side changes, so a later
    // rememberName() leaves the copy as it was.
    return {applicationFolders(), defaultApplicationPaths(), fontsApplicationCaches().names,
            Platform::DesktopEntry::currentLocale()};
}

std::vector<BVPFontsApplicationProvider::BVPFontsApplication> BVPFontsApplicationProvider::list(
    const Listing& listing, const Platform::JobCancellation& cancellation) {
    // These paths are resolved like the items below, so a plain string lookup recognises a system
    // application even when it is reached through a link.
    const QSet<QString> defaultSet(listing.defaultPaths.begin(), listing.defaultPaths.end());
    QStringList taken;
    QSet<QString> seen;
    for (const QString& folder : listing.folders) {
        const QDir dir(folder);
        if (!dir.exists()) continue;
        // The folder's links are resolved once; an item is resolved on its
        // own only when it is a link itself.
        const QString resolvedFolder = QFileInfo(folder).canonicalFilePath();
        // QDir::System also lists broken links, which drop out below when they resolve to nothing.
        // The order does not matter yet, since the result is sorted at the end.
        const QFileInfoList items = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot,
                                                      QDir::NoSort);
        for (const QFileInfo& item : items) {
            // Gives up with an empty list rather than a partial one.
            if (cancellation.isCancelled()) return {};
            if (!item.fileName().endsWith(QLatin1String(".desktop"))) continue;  // exact case
            // Links resolved; a dangling or looping link has no target and is left out.
            const QString resolved =
                item.isSymLink() ? item.canonicalFilePath() : resolvedFolder + u'/' + item.fileName();
            // Duplicates are judged by resolved path, not by identifier. Two folders can each
            // supply a file with the same name, and addApplicationRows() then skips an identifier
            // that already has a row.
            if (resolved.isEmpty() || seen.contains(resolved)) continue;
            // The system applications have handlers of their own, so they are taken without the
            // dynamic type test; whether they open is checked in the second pass.
            if (defaultSet.contains(resolved)) {
                seen.insert(resolved);
                taken << resolved;
                continue;
            }
            const auto entry = Platform::DesktopEntry::read(resolved, listing.locale);
            if (!entry || !entry->opens() || !BVSettingsApplicationSupportsDynamicType(*entry)) continue;
            // Marked only once accepted, so a rejected entry met again through another link is
            // read and rejected again.
            seen.insert(resolved);
            taken << resolved;
        }
    }

    std::vector<BVPFontsApplication> applications;
    applications.reserve(size_t(taken.size()));
    for (const QString& path : taken) {
        // Read here for the system applications, which were taken unread, and again for the
        // others, so an entry that has vanished since the first pass is left out.
        const auto entry = Platform::DesktopEntry::read(path, listing.locale);
        // Taken from the resolved file name: a link a.desktop to b.desktop is listed under the
        // identifier of b.desktop.
        const QString id = applicationId(path);
        if (!entry || !entry->opens() || id.isEmpty()) continue;
        // A remembered name wins over the entry's own Name, and the identifier serves when that is
        // empty.
        const QString name = listing.names.value(path, entry->name.isEmpty() ? id : entry->name);
        applications.push_back({path, path, name, *entry, id});
    }
    QCollator collator{QLocale()};  // the user's locale's order; digits compare as characters
    // With numeric mode off, "App 10" comes before "App 2". The stable sort leaves equal names in
    // the order they were found.
    collator.setNumericMode(false);
    std::stable_sort(applications.begin(), applications.end(), [&collator](const auto& a, const auto& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return applications;
}

void BVPFontsApplicationProvider::rememberName(const BVPFontsApplication& application) {
    QHash<QString, QString>& names = fontsApplicationCaches().names;
    // The first name stays even if the entry is renamed later, so a row keeps its name and its
    // place in the sort.
    if (!names.contains(application.path)) names.insert(application.path, application.name);
}

std::vector<BVPFontsApplicationProvider::BVPFontsApplication> BVPFontsApplicationProvider::fetchApplications() const {
    // Runs the whole scan on the calling thread. The names are remembered afterwards, so they take
    // effect from the next listing on.
    std::vector<BVPFontsApplication> applications = list(listing(), Platform::JobCancellation());
    for (const BVPFontsApplication& application : applications) rememberName(application);
    return applications;
}

#include "moc_BVPFontsApplicationProvider.cpp"
