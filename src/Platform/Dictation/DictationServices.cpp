/*
 * Connects dictation to the feature flags, the preference store and the desktop entries on disk.
 * Applications reach the list from two sources, the application folders and the paths that
 * addTargetApplication stores in the dictation domain. discoverTargetApplications walks both,
 * filters the entries and hands them over in batches, which insertByName can merge into a sorted
 * list. Registration stores only the file path, so names and icons are read afresh at each
 * discovery.
 */
#include "Platform/Dictation/DictationServices.h"

#include "Platform/Dictation/AudioInputDevices.h"

#include "Platform/ApplicationDiscovery.h"
#include "Platform/DesktopEntry.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace Platform::Dictation {

// The preferences keep a reference to the catalogue, so the catalogue must stay declared before
// them. setCatalogue assigns into the same object, which keeps that reference valid.
DictationServices::DictationServices(Services& services)
    : _services(services), _catalogue(DictationCommandCatalogue::bundled()), _preferences(services, _catalogue) {}

DictationServices::~DictationServices() = default;

bool DictationServices::whatsNewEnabled() const {
    return _services.featureFlags().isEnabled(featureFlagDomain, whatsNewFeature);
}

bool DictationServices::voiceControlEnabled() const {
    // A switch that was never stored reads as off.
    return _services.preferences().value(voiceControlDomain, voiceControlEnabledKey).toBool();
}

bool DictationServices::setVoiceControlEnabled(bool enabled) {
    return _services.preferences().setValue(voiceControlDomain, voiceControlEnabledKey, enabled);
}

namespace {

QVariantMap dictationTargetApplication(const DesktopEntry& entry, const QString& id) {
    return TargetApplication{entry.name, id, entry.path, entry.icon}.dictionary();
}

// The paths registered with addTargetApplication, in their order; what is
// stored under the key when it is no list of texts reads as none (logged).
QStringList registeredTargetApplicationPaths(Services& services) {
    const QVariant stored =
        services.preferences().value(DictationPreferences::domain, DictationServices::registeredApplicationsKey);
    if (!stored.isValid()) return {};
    QStringList paths;
    if (stored.typeId() == QMetaType::QVariantList || stored.typeId() == QMetaType::QStringList) {
        // Elements that are not texts are skipped one by one, so a single odd element does not
        // discard the rest.
        for (const QVariant& path : stored.toList())
            if (path.typeId() == QMetaType::QString) paths << path.toString();
    } else {
        BVLOG_ERROR() << "Dictation: the registered applications are no list; none are read";
    }
    return paths;
}

} // namespace

// The icon is left out, so two applications that differ only in it give equal dictionaries.
QVariantMap TargetApplication::dictionary() const {
    return {{QStringLiteral("TargetAppName"), name},
            {QStringLiteral("TargetAppIdentifier"), identifier},
            {QStringLiteral("TargetAppPath"), path}};
}

void DictationServices::discoverTargetApplications(QObject* owner,
                                                   std::function<void(std::vector<TargetApplication>)> take,
                                                   std::function<void()> finished) const {
    ApplicationEntryWalk walk;
    walk.folders = DesktopEntry::applicationFolders(_services.paths());
    walk.filters = QDir::Files;
    walk.nameFilters = {QStringLiteral("*.desktop")};
    walk.lastFiles = registeredTargetApplicationPaths(_services);
    const QString locale = DesktopEntry::currentLocale();
    // An id is listed for its first entry: one in a folder counts as seen
    // whether or not it reads, a registered one only when it is listed.
    // Registered entries that no longer read, or no longer name an
    // application, are left out until they do again.
    QSet<QString> seen;
    discoverApplications<TargetApplication>(
        owner, std::move(walk),
        [locale, seen](const QString& path, bool inFolder) mutable -> std::optional<TargetApplication> {
            const QString id = DesktopEntry::idOf(QFileInfo(path).fileName());
            if (id.isEmpty() || seen.contains(id)) return std::nullopt;
            // Recorded before the entry is read, so a hidden entry in an earlier folder also masks
            // a visible one of the same id in a later folder.
            if (inFolder) seen.insert(id);
            const auto entry = DesktopEntry::read(path, locale);
            if (!entry || !entry->opens() || entry->name.isEmpty()) return std::nullopt;
            // The display flags apply to folder entries only; an application registered explicitly
            // is listed even when its entry asks not to be shown.
            if (inFolder && (entry->noDisplay || entry->hidden)) return std::nullopt;
            seen.insert(id);
            return TargetApplication{entry->name, id, entry->path, entry->icon};
        },
        std::move(take), std::move(finished));
}

// The list must already be in this collator's order, since upper_bound searches by halving. It
// finds the place after equal names: adding B and a second C to A, C gives A, B, C, C with the new
// C last. Batches can therefore be merged as they arrive without sorting again.
void TargetApplication::insertByName(std::vector<TargetApplication>& list, std::vector<TargetApplication> found) {
    QCollator collator;
    for (TargetApplication& application : found) {
        const auto at = std::upper_bound(list.begin(), list.end(), application, [&](const auto& a, const auto& b) {
            return collator.compare(a.name, b.name) < 0;
        });
        list.insert(at, std::move(application));
    }
}

// Unlike discovery, this accepts entries that are hidden or have no name; addTargetApplication
// checks the name itself.
std::optional<QVariantMap> DictationServices::targetApplicationAtLocation(const QString& path) const {
    const QString id = DesktopEntry::idOf(QFileInfo(path).fileName());
    if (id.isEmpty()) return std::nullopt;
    const auto entry = DesktopEntry::read(path);
    if (!entry || !entry->opens()) return std::nullopt;
    return dictationTargetApplication(*entry, id);
}

bool DictationServices::addTargetApplication(const QString& path) {
    const auto application = targetApplicationAtLocation(path);
    if (!application || application->value(QStringLiteral("TargetAppName")).toString().isEmpty()) return false;
    // Made absolute because the path is read again later, when the working directory may be
    // another.
    const QString file = QFileInfo(path).absoluteFilePath();
    return _services.preferences().update(DictationPreferences::domain, registeredApplicationsKey,
                                          [&file](const QVariant& current) {
                                              QVariantList paths;
                                              if (current.typeId() == QMetaType::QVariantList) paths = current.toList();
                                              // A file already registered leaves the list as it
                                              // is, so it keeps its place in the order and is not
                                              // walked twice.
                                              if (paths.contains(QVariant(file))) return current;
                                              paths.append(file);
                                              return QVariant(paths);
                                          });
}

} // namespace Platform::Dictation
