#include "Platform/Dictation/DictationServices.h"

#include "Platform/Dictation/AudioInputDevices.h"

#include "Platform/DesktopEntry.h"
#include "Platform/FeatureFlagService.h"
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

} // namespace Platform::Dictation
