#include "Platform/Support/BVPreferences.h"

#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"

#include <QSet>
#include <mutex>

namespace {

Platform::PreferenceStore& store() { return Platform::Services::current().preferences(); }

struct StartRecord {
    std::mutex mutex;
    std::vector<int> codes;
};

StartRecord& startRecord() {
    static StartRecord record;
    return record;
}

} // namespace

namespace BVSettingStore {

QVariant value(const char* key) { return store().value(BVPreferencesDomain, QString::fromUtf8(key)); }

bool isForced(const char* key) { return store().isForced(BVPreferencesDomain, QString::fromUtf8(key)); }

bool update(const char* key, const BVSettingsDomain& domain, const std::function<QVariant(const QVariant&)>& change) {
    return store().update(BVPreferencesDomain, QString::fromUtf8(key), change, Platform::PreferenceScope::User,
                          QString::fromUtf8(domain.changedNotification));
}

void reportUndecodable(const char* key, const QVariant& stored) {
    static std::mutex mutex;
    static QSet<QString> reported;
    const QString k = QString::fromUtf8(key);
    const QString typeName = QString::fromLatin1(stored.typeName());
    {
        std::lock_guard lock(mutex);
        if (reported.contains(k + u'|' + typeName)) return;
        reported.insert(k + u'|' + typeName);
    }
    BVLOG_ERROR() << "BrivelPrefs: " << k << " of " << BVPreferencesDomain << " holds a value of type " << typeName
                  << " that does not decode; using the default";
}

} // namespace BVSettingStore

void BVPreferencesSynchronize() { store().synchronize(BVPreferencesDomain); }

bool BVPreferenceIsForced(const QString& key) { return store().isForced(BVPreferencesDomain, key); }

void BrivelDStart(int code) {
    BVLOG_DEBUG() << "BrivelPrefs: BrivelDStart " << code;
    auto& record = startRecord();
    std::lock_guard lock(record.mutex);
    record.codes.push_back(code);
}

std::vector<int> BrivelDStartCalls() {
    auto& record = startRecord();
    std::lock_guard lock(record.mutex);
    return record.codes;
}

void BrivelDStartClearCalls() {
    auto& record = startRecord();
    std::lock_guard lock(record.mutex);
    record.codes.clear();
}
