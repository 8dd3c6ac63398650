#include "Platform/Support/BVSpeechSettings.h"

#include "Platform/NotificationCenter.h"
#include "Platform/Log.h"
#include "Platform/Services.h"
#include "Platform/StoredListMerge.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVSetting.h"

#include <QUuid>

namespace {

constexpr char kSpeechPronunciationsKey[] = "pronunciationsList";

bool speechSettingsIsDictionary(const QVariant& entry) { return entry.typeId() == QMetaType::QVariantMap; }

// A stored pronunciation is known by its uuid (one made from what it holds
// when it has none, as the sheet reads it).
std::optional<QString> speechSettingsPronunciationKey(const QVariant& entry) {
    if (!speechSettingsIsDictionary(entry)) return std::nullopt;
    return BVPronunciationSubstitutionModel::identity(entry.toMap()).toString(QUuid::WithoutBraces);
}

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

bool BVSpeechSettings::setPronunciationsList(const QList<BVPronunciationSubstitutionModel>& base,
                                             const QList<BVPronunciationSubstitutionModel>& list) {
    const auto records = [](const QList<BVPronunciationSubstitutionModel>& from) {
        QVariantList out;
        out.reserve(from.size());
        for (const auto& record : from) out.push_back(record.toDictionary());
        return out;
    };
    const QVariantList before = records(base);
    const QVariantList after = records(list);
    return BVSettingStore::update(kSpeechPronunciationsKey, BVSpeechSettingsDomain, [&](const QVariant& current) {
        return QVariant(Platform::mergeStoredListChange(before, after, current, speechSettingsPronunciationKey));
    });
}
