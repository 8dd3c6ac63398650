#include "Platform/Support/BVSpeechSettings.h"

#include "Platform/NotificationCenter.h"
#include "Platform/Log.h"
#include "Platform/Services.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVSetting.h"

namespace {

constexpr char kSpeechPronunciationsKey[] = "pronunciationsList";

bool speechSettingsIsDictionary(const QVariant& entry) { return entry.typeId() == QMetaType::QVariantMap; }

} // namespace

BVSpeechSettings::BVSpeechSettings() { loadStoredFields(); }

BVSpeechSettings& BVSpeechSettings::shared() {
    // Never destroyed: page models and views keep it for the life of the process.
    static BVSpeechSettings* const instance = new BVSpeechSettings;
    instance->followCurrentServices();
    return *instance;
}

void BVSpeechSettings::followCurrentServices() {
    if (!_services.follow()) return;
    _changes = Platform::Services::current().distributedCenter().observe(
        QString::fromLatin1(BVDomainSpeechSettingsDidChangeNotification), [this](const Platform::Notification&) {
            if (!isWritingOwnChange()) loadStoredFields();
        });
    loadStoredFields();
}

std::optional<QList<BVPronunciationSubstitutionModel>> BVSpeechSettings::pronunciationsList() const {
    const QVariant stored = BVSettingStore::value(kSpeechPronunciationsKey);
    if (!stored.isValid()) return std::nullopt;
    if (stored.typeId() != QMetaType::QVariantList) {
        BVSettingStore::reportUndecodable(kSpeechPronunciationsKey, stored);
        return std::nullopt;
    }
    QList<BVPronunciationSubstitutionModel> list;
    int index = 0;
    for (const QVariant& entry : stored.toList()) {
        if (!speechSettingsIsDictionary(entry)) {
            BVLOG_ERROR() << "BrivelPrefs: pronunciation " << index << " is a " << entry.typeName()
                          << ", not a dictionary; kept as it is";
        } else {
            QStringList problems;
            list.push_back(BVPronunciationSubstitutionModel::fromDictionary(entry.toMap(), &problems));
            if (!problems.isEmpty())
                BVLOG_ERROR() << "BrivelPrefs: pronunciation " << index << " reads its default for "
                              << problems.join(QStringLiteral(", "));
        }
        ++index;
    }
    return list;
}

void BVSpeechSettings::setPronunciationsList(const QList<BVPronunciationSubstitutionModel>& list) {
    QVariantList records;
    records.reserve(list.size());
    for (const auto& record : list) records.push_back(record.toDictionary());
    BVSettingStore::update(kSpeechPronunciationsKey, BVSpeechSettingsDomain, [&records](const QVariant& current) {
        QVariantList out = records;
        if (current.typeId() == QMetaType::QVariantList)
            for (const QVariant& entry : current.toList())
                if (!speechSettingsIsDictionary(entry)) out.push_back(entry);
        return QVariant(out);
    });
}
