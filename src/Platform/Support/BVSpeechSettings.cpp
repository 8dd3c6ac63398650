#include "Platform/Support/BVSpeechSettings.h"

#include "Platform/DecodedStoredList.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Log.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"
#include "Platform/StoredListMerge.h"
#include "Platform/Support/BVPreferences.h"
#include "Platform/Support/BVSetting.h"

#include <QUuid>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr char kSpeechPronunciationsKey[] = "pronunciationsList";

bool speechSettingsIsDictionary(const QVariant& entry) { return entry.typeId() == QMetaType::QVariantMap; }

// A stored pronunciation is known by its uuid (one made from what it holds
// when it has none, as the sheet reads it).
std::optional<QString> speechSettingsPronunciationKey(const QVariant& entry) {
    if (!speechSettingsIsDictionary(entry)) return std::nullopt;
    return BVPronunciationSubstitutionModel::identity(entry.toMap()).toString(QUuid::WithoutBraces);
}

// The other entries of a group logged as one, after its first: their count
// and the first few.
QString speechSettingsOthersAlike(const QList<int>& indexes) {
    if (indexes.size() < 2) return {};
    constexpr int kNamed = 10;
    QStringList named;
    for (qsizetype i = 1; i < indexes.size() && i <= kNamed; ++i) named << QString::number(indexes[i]);
    if (indexes.size() - 1 > kNamed) named << QStringLiteral("…");
    return QStringLiteral("; so do %1 more (%2)").arg(indexes.size() - 1).arg(named.join(QStringLiteral(", ")));
}

// The pronunciations as last read (every showing of their sheet reads them).
struct SpeechSettingsPronunciationsRead : Platform::DecodedStoredList<QList<BVPronunciationSubstitutionModel>> {};

// Reads each stored pronunciation, logging those that do not decode.
QList<BVPronunciationSubstitutionModel> speechSettingsPronunciations(const QVariantList& entries) {
    QList<BVPronunciationSubstitutionModel> list;
    list.reserve(entries.size());
    // Entries missing the same fields are logged together: a long list
    // written by another program lacks the same ones in every entry.
    std::vector<std::pair<quint32, QList<int>>> defaulted;
    int index = 0;
    for (const QVariant& entry : entries) {
        if (!speechSettingsIsDictionary(entry)) {
            BVLOG_ERROR() << "BrivelPrefs: pronunciation " << index << " is a " << entry.typeName()
                          << ", not a dictionary; kept as it is";
        } else {
            quint32 problems = 0;
            list.push_back(BVPronunciationSubstitutionModel::fromDictionary(entry.toMap(), &problems));
            if (problems != 0) {
                auto group = std::find_if(defaulted.begin(), defaulted.end(),
                                          [problems](const auto& g) { return g.first == problems; });
                if (group == defaulted.end()) group = defaulted.insert(defaulted.end(), {problems, {}});
                group->second.push_back(index);
            }
        }
        ++index;
    }
    for (const auto& [problems, indexes] : defaulted)
        BVLOG_ERROR() << "BrivelPrefs: pronunciation " << indexes.first() << " reads its default for "
                      << BVPronunciationSubstitutionModel::fieldNames(problems).join(QStringLiteral(", "))
                      << speechSettingsOthersAlike(indexes);
    return list;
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
    // Read on its settings domain, so another writer's change is announced with its notice.
    const QVariant stored = BVSettingStore::value(kSpeechPronunciationsKey, BVSpeechSettingsDomain);
    if (!stored.isValid()) return std::nullopt;
    if (stored.typeId() != QMetaType::QVariantList) {
        BVSettingStore::reportUndecodable(kSpeechPronunciationsKey, stored);
        return std::nullopt;
    }
    return Platform::perServices<SpeechSettingsPronunciationsRead>().get(stored, [](const QVariant& value) {
        return speechSettingsPronunciations(value.toList());
    });
}

namespace {
QVariantList pronunciationRecords(const QList<BVPronunciationSubstitutionModel>& from) {
    QVariantList out;
    out.reserve(from.size());
    for (const auto& record : from) out.push_back(record.toDictionary());
    return out;
}
} // namespace

QList<BVPronunciationSubstitutionModel> BVSpeechSettings::rebasedPronunciations(
    const QList<BVPronunciationSubstitutionModel>& base, const QList<BVPronunciationSubstitutionModel>& edited,
    const QList<BVPronunciationSubstitutionModel>& now) {
    return speechSettingsPronunciations(Platform::mergeStoredListChange(
        pronunciationRecords(base), pronunciationRecords(edited), QVariant(pronunciationRecords(now)),
        speechSettingsPronunciationKey));
}

bool BVSpeechSettings::setPronunciationsList(const QList<BVPronunciationSubstitutionModel>& base,
                                             const QList<BVPronunciationSubstitutionModel>& list) {
    const QVariantList before = pronunciationRecords(base);
    const QVariantList after = pronunciationRecords(list);
    return BVSettingStore::updateList(kSpeechPronunciationsKey, BVSpeechSettingsDomain, QMetaType::QVariantList,
                                      QStringLiteral("Pronunciations"), [&](const QVariant& current) {
                                          return QVariant(Platform::mergeStoredListChange(
                                              before, after, current, speechSettingsPronunciationKey));
                                      });
}
