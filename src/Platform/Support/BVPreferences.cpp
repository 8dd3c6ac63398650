/*
 * Carries reads and writes of the accessibility domain to the preference store of the installed
 * services. Calls through BVSettingStore bring a settings domain, which supplies the notification
 * and centre for a change; the generic calls take a bare key. Writes go to the user scope as a
 * change function that the store runs. The report record, the simulated defaults and the recorded
 * service codes are kept per installed services, so replacing the services starts them afresh.
 */
#include "Platform/Support/BVPreferences.h"

#include "Platform/StoredListMerge.h"

#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"
#include "Platform/Support/BVDisplaySettings.h"
#include "Platform/Support/BVLegacyPane.h"

#include <QSet>
#include <mutex>

namespace {

// Looked up on each call and not kept, because the installed services can be replaced, as tests
// do.
Platform::PreferenceStore& store() { return Platform::Services::current().preferences(); }

// The BrivelDStart calls of the installed services.
struct StartRecord {
    std::mutex mutex;
    std::vector<int> codes;
};

StartRecord& startRecord() { return Platform::perServices<StartRecord>(); }

// The keys and types already reported as undecodable under the installed
// services, so each test sees its own first report.
struct UndecodableReports {
    std::mutex mutex;
    QSet<QString> reported;

    // True the first time key holds a value of this type.
    bool first(const QString& key, const QVariant& stored) {
        // One lock covers both the look-up and the insert, so two threads reading the same bad
        // value cannot both be told they are first.
        std::lock_guard lock(mutex);
        // The type is part of the entry: a key reported as holding a QString is reported again if
        // it later holds a double.
        const QString entry = key + u'|' + QString::fromLatin1(stored.typeName());
        if (reported.contains(entry)) return false;
        reported.insert(entry);
        return true;
    }
};

} // namespace

namespace BVSettingStore {

Platform::PreferenceCenter centerOf(const BVSettingsDomain& domain) {
    return domain.center == BVSettingsCenter::systemWide ? Platform::PreferenceCenter::SystemWide
                                                         : Platform::PreferenceCenter::Distributed;
}

QVariant value(const char* key) { return store().value(BVPreferencesDomain, QString::fromUtf8(key)); }

QVariant value(const char* key, const BVSettingsDomain& domain) {
    const QString name = QString::fromUtf8(key);
    // Besides reading, this overload hands the store the notification and centre that belong to
    // the key. The overload without a domain only reads.
    store().announceChangesWith(BVPreferencesDomain, name, QString::fromUtf8(domain.changedNotification), centerOf(domain));
    return store().value(BVPreferencesDomain, name);
}

bool isForced(const char* key) { return store().isForced(BVPreferencesDomain, QString::fromUtf8(key)); }

bool update(const char* key, const BVSettingsDomain& domain, const std::function<QVariant(const QVariant&)>& change) {
    return store().update(BVPreferencesDomain, QString::fromUtf8(key), change, Platform::PreferenceScope::User,
                          QString::fromUtf8(domain.changedNotification), centerOf(domain));
}

bool updateList(const char* key, const BVSettingsDomain& domain, QMetaType::Type expected, const QString& what,
                const std::function<QVariant(const QVariant&)>& change) {
    return Platform::updateStoredList(store(), BVPreferencesDomain, QString::fromUtf8(key), expected, what, change,
                                      Platform::PreferenceScope::User, QString::fromUtf8(domain.changedNotification),
                                      centerOf(domain));
}

void reportUndecodable(const char* key, const QVariant& stored) {
    const QString k = QString::fromUtf8(key);
    // BVPreferencesCopyDictionary uses the same record, so a key and type reported by either one
    // is not logged again by the other.
    if (!Platform::perServices<UndecodableReports>().first(k, stored)) return;
    BVLOG_ERROR() << "BrivelPrefs: " << k << " of " << BVPreferencesDomain << " holds a value of type "
                  << stored.typeName() << " that does not decode; using the default";
}

} // namespace BVSettingStore

namespace {
struct SimulatedDefaultPrefs {
    QVariantMap defaults;
};
} // namespace

QVariantMap BVPreferencesDefaultPrefs() { return Platform::perServices<SimulatedDefaultPrefs>().defaults; }

// Replaces the whole map. Entries from an earlier call do not survive unless they are passed
// again.
void BVPreferencesSimulateDefaultPrefs(const QVariantMap& defaults) {
    Platform::perServices<SimulatedDefaultPrefs>().defaults = defaults;
}

void BVPreferencesSynchronize() { store().synchronize(BVPreferencesDomain); }

bool BVPreferenceIsForced(const QString& key) { return store().isForced(BVPreferencesDomain, key); }

bool BVPreferencesHasValue(const QString& key) { return store().hasValue(BVPreferencesDomain, key); }

std::optional<QVariantMap> BVPreferencesCopyDictionary(const QString& key) {
    const QVariant stored = store().value(BVPreferencesDomain, key);
    // An invalid variant means nothing is stored, which is normal and not logged. A stored empty
    // dictionary goes on to the next test and is returned as an empty map, so callers can tell the
    // two apart.
    if (!stored.isValid()) return std::nullopt;
    if (stored.typeId() == QMetaType::QVariantMap) return stored.toMap();
    if (Platform::perServices<UndecodableReports>().first(key, stored))
        BVLOG_ERROR() << "BrivelPrefs: " << key << " of " << BVPreferencesDomain << " holds a value of type "
                      << stored.typeName() << ", not a dictionary; read as none";
    return std::nullopt;
}

// The change function ignores the old value, so the dictionary replaces the stored one whole and
// keys absent from it are lost. A caller changing one entry must start from a copy of what is
// stored.
bool BVPreferencesSetDictionary(const QString& key, const QVariantMap& dictionary, const QString& notification) {
    // Like every write, it posts only a change: a page that writes back what
    // it reads on each notification would otherwise wake itself for ever.
    return store().update(BVPreferencesDomain, key, [&](const QVariant&) { return QVariant(dictionary); },
                          Platform::PreferenceScope::User, notification);
}

void BrivelDStart(int code) {
    BVLOG_DEBUG() << "BrivelPrefs: BrivelDStart " << code;
    {
        // The inner scope frees the lock before inversion is stored below. Code reached from that
        // write may call back into BrivelDStart or BrivelDStartCalls, and a std::mutex must not be
        // locked twice by one thread.
        auto& record = startRecord();
        std::lock_guard lock(record.mutex);
        record.codes.push_back(code);
    }
    // The service would switch inversion; store it as it would, so the
    // page's switch keeps what the user chose.
    if (code == kBrivelDStartInvertOn) BVWhiteOnBlackSetEnabled(true);
    else if (code == kBrivelDStartInvertOff) BVWhiteOnBlackSetEnabled(false);
}

std::vector<int> BrivelDStartCalls() {
    auto& record = startRecord();
    std::lock_guard lock(record.mutex);
    // The copy is made while the lock is still held, so the caller's list does not change with
    // later calls.
    return record.codes;
}

void BrivelDStartClearCalls() {
    auto& record = startRecord();
    std::lock_guard lock(record.mutex);
    record.codes.clear();
}
