#include "Platform/Dictation/DictationServices.h"

#include "Platform/Dictation/AudioInputDevices.h"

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

DictationServices::DictationServices(Services& services)
    : _services(services), _catalogue(DictationCommandCatalogue::bundled()), _preferences(services, _catalogue) {}

DictationServices::~DictationServices() = default;

bool DictationServices::whatsNewEnabled() const {
    return _services.featureFlags().isEnabled(featureFlagDomain, whatsNewFeature);
}

bool DictationServices::voiceControlEnabled() const {
    return _services.preferences().value(voiceControlDomain, voiceControlEnabledKey).toBool();
}

bool DictationServices::setVoiceControlEnabled(bool enabled) {
    return _services.preferences().setValue(voiceControlDomain, voiceControlEnabledKey, enabled);
}

namespace {

QVariantMap dictationTargetApplication(const DesktopEntry& entry, const QString& id) {
    return {{QStringLiteral("TargetAppName"), entry.name},
            {QStringLiteral("TargetAppIdentifier"), id},
            {QStringLiteral("TargetAppPath"), entry.path}};
}

// The paths registered with addTargetApplication, in their order; what is
// stored under the key when it is no list of texts reads as none (logged).
QStringList registeredTargetApplicationPaths(Services& services) {
    const QVariant stored =
        services.preferences().value(DictationPreferences::domain, DictationServices::registeredApplicationsKey);
    if (!stored.isValid()) return {};
    QStringList paths;
    if (stored.typeId() == QMetaType::QVariantList || stored.typeId() == QMetaType::QStringList) {
        for (const QVariant& path : stored.toList())
            if (path.typeId() == QMetaType::QString) paths << path.toString();
    } else {
        BVLOG_ERROR() << "Dictation: the registered applications are no list; none are read";
    }
    return paths;
}

} // namespace

std::vector<QVariantMap> DictationServices::targetApplications() const {
    std::vector<QVariantMap> applications;
    QSet<QString> seen;
    for (const QString& folder : DesktopEntry::applicationFolders(_services.paths())) {
        const QStringList files = QDir(folder).entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            const QString id = DesktopEntry::idOf(file);
            if (id.isEmpty() || seen.contains(id)) continue;
            seen.insert(id);
            const auto entry = DesktopEntry::read(QDir(folder).filePath(file));
            if (!entry || !entry->opens() || entry->noDisplay || entry->hidden || entry->name.isEmpty()) continue;
            applications.push_back(dictationTargetApplication(*entry, id));
        }
    }
    // Registered entries that no longer read, or no longer name an
    // application, are left out until they do again.
    for (const QString& path : registeredTargetApplicationPaths(_services)) {
        const auto application = targetApplicationAtLocation(path);
        if (!application) continue;
        const QString id = application->value(QStringLiteral("TargetAppIdentifier")).toString();
        if (seen.contains(id) || application->value(QStringLiteral("TargetAppName")).toString().isEmpty()) continue;
        seen.insert(id);
        applications.push_back(*application);
    }
    QCollator collator;
    std::stable_sort(applications.begin(), applications.end(), [&](const auto& a, const auto& b) {
        return collator.compare(a.value(QStringLiteral("TargetAppName")).toString(),
                                b.value(QStringLiteral("TargetAppName")).toString()) < 0;
    });
    return applications;
}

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
    const QString file = QFileInfo(path).absoluteFilePath();
    return _services.preferences().update(DictationPreferences::domain, registeredApplicationsKey,
                                          [&file](const QVariant& current) {
                                              QVariantList paths;
                                              if (current.typeId() == QMetaType::QVariantList) paths = current.toList();
                                              if (paths.contains(QVariant(file))) return current;
                                              paths.append(file);
                                              return QVariant(paths);
                                          });
}

} // namespace Platform::Dictation
