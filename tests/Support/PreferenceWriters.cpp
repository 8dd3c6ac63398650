/*
 * Changes preference files outside the running store and lets a test choose what announcement
 * follows. Ordinary values go through a short-lived second store on the same folders with a
 * private notification centre, so this process learns of them by a notice posted afterwards or by
 * a look at the files. The writes come before the posts, since an observer may read as soon as it
 * is told. Forced values skip that store: property lists go straight into the managed folder, then
 * the services' own store is synchronized.
 */
#include "Support/PreferenceWriters.h"

#include "Platform/Scheduler.h"
#include "Support/ShownValues.h"

#include <algorithm>

namespace {

// A store of another process on the same home, whose posts never reach this one.
struct AnotherProcessStore {
    explicit AnotherProcessStore(Platform::Services& services)
        : store({services.paths().preferenceHome, services.paths().managedRoot, services.paths().home, "testhost",
                 services.paths().systemRoot},
                &elsewhere, &elsewhere) {}
    // Declared before the store, which holds its address: it is built first and destroyed last.
    Platform::NotificationCenter elsewhere;
    Platform::PreferenceStore store;
};

} // namespace

void writeValuesAsAnotherProcess(Platform::Services& services, const QString& domain, const QVariantMap& values,
                                 Platform::PreferenceScope scope) {
    AnotherProcessStore other(services);
    // The first refused write ends this function only: keys after it in the map's order stay
    // unwritten, and the caller runs on.
    for (auto it = values.begin(); it != values.end(); ++it)
        ASSERT_TRUE(other.store.setValue(domain, it.key(), it.value(), scope)) << it.key().toStdString();
}

void removeKeysAsAnotherProcess(Platform::Services& services, const QString& domain, const QStringList& keys,
                                Platform::PreferenceScope scope) {
    AnotherProcessStore other(services);
    // Unlike the writer above, a failed removal is reported and the remaining keys are still
    // tried.
    for (const QString& key : keys) EXPECT_TRUE(other.store.remove(domain, key, scope)) << key.toStdString();
}

void writeAsAnotherProcess(Platform::Services& services, const QString& domain, const QVariantMap& values) {
    writeValuesAsAnotherProcess(services, domain, values);
    services.distributedCenter().post(Platform::PreferenceStore::defaultNotificationName(domain));
}

void writeAsAnotherProcess(Platform::Services& services, const QVariantMap& values, const char* notification) {
    writeValuesAsAnotherProcess(services, QString::fromLatin1(kAccessibilityTestDomain), values);
    services.distributedCenter().post(QString::fromLatin1(notification));
}

namespace {

// The callback keeps a reference to posted, so the list must outlive the returned subscription. A
// repeat is found by scanning what is held now, so once the list has been emptied the same notice
// is recorded again.
Platform::Subscription recording(Platform::NotificationCenter& center, std::vector<Platform::Notification>& posted) {
    return center.observe({}, [&posted](const Platform::Notification& notice) {
        for (const Platform::Notification& seen : posted)
            if (seen.name == notice.name && seen.userInfo == notice.userInfo) return;
        posted.push_back({notice.name, notice.userInfo});
    });
}

} // namespace

// The subscriptions write into _posted, which is declared before them and so outlives them. Taking
// the notices swaps its contents but leaves the object in place, so recording goes on.
PostRecorder::PostRecorder(Platform::Services& services)
    : _distributed(recording(services.distributedCenter(), _posted.distributed)),
      _systemWide(recording(services.systemCenter(), _posted.systemWide)) {}

void writeAsAnotherWindow(Platform::Services& services, const FileValues& files, const PostedNotices& notices) {
    for (const auto& [file, values] : files) writeValuesAsAnotherProcess(services, file.first, values, file.second);
    for (const Platform::Notification& notice : notices.systemWide)
        services.systemCenter().deliverFromElsewhere(notice.name, notice.userInfo);
    QStringList names;
    for (const Platform::Notification& notice : notices.distributed) {
        names << notice.name;
        services.distributedCenter().deliverFromElsewhere(notice.name, notice.userInfo);
    }
    // A domain is announced once even when two of its files changed: entries for one domain in two
    // scopes share a default name, and the second finds it in names. Only distributed notices
    // count here; a system-wide one of the same name suppresses nothing.
    for (const auto& [file, values] : files) {
        const QString name = Platform::PreferenceStore::defaultNotificationName(file.first);
        if (names.contains(name)) continue;
        names << name;
        services.distributedCenter().deliverFromElsewhere(name);
    }
}

void writeAsAnotherWindowThenWatcherLooks(Platform::Services& services, const FileValues& files,
                                          const PostedNotices& notices) {
    Platform::VirtualScheduler& scheduler = *services.virtualScheduler();
    writeAsAnotherWindow(services, files, notices);
    scheduler.advance(kRereadWithinMs);
    scheduler.runUntilIdle();
    // By now the pages have had 1000 virtual ms to react to the posts alone, so this look meets
    // pages that have already reread.
    services.preferences().checkForOutsideChanges();
    scheduler.advance(kRereadWithinMs);
    scheduler.runUntilIdle();
}

// Whether storing `after` over `before` adds an entry to a list or dictionary.
bool addsAnEntry(const QVariant& before, const QVariant& after) {
    // Only new keys count: {a: 1} to {a: 2} is false, {a: 1} to {a: 1, b: 2} is true. A before
    // that holds no value gives an empty map, so any key is new.
    if (after.typeId() == QMetaType::QVariantMap) {
        const QVariantMap was = before.toMap();
        const QVariantMap now = after.toMap();
        return std::any_of(now.keyBegin(), now.keyEnd(), [&](const QString& k) { return !was.contains(k); });
    }
    // Lists are judged by length, so swapping one entry for another adds nothing.
    if (after.typeId() == QMetaType::QVariantList) return after.toList().size() > before.toList().size();
    return false;
}

void forceValues(Platform::Services& services, const ForcedValues& forced) {
    Platform::PreferenceStore& store = services.preferences();
    QDir().mkpath(services.paths().managedRoot);
    for (const auto& [domain, values] : forced) {
        const QString path = store.managedFilePath(domain);
        // A refused name stops the loop, leaving the domains handled before it already forced.
        ASSERT_FALSE(path.isEmpty()) << "not a domain name: " << domain.toStdString();
        if (values.isEmpty()) {
            QFile::remove(path);
        } else {
            // The file's scope ends before the synchronize below, so its buffered bytes are on
            // disk when the store is told.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
            file.write(*Platform::PropertyList::write(values));
        }
        store.synchronize(domain);
    }
}

void forceValues(Platform::Services& services, const QString& domain, const QVariantMap& values) {
    forceValues(services, ForcedValues{{domain, values}});
}

void forceAccessibilityValues(Platform::Services& services, const QVariantMap& values) {
    forceValues(services, QString::fromLatin1(kAccessibilityTestDomain), values);
}

void clearForcedValues(Platform::Services& services) {
    QDir managed(services.paths().managedRoot);
    for (const QString& name : managed.entryList({QStringLiteral("*.plist")}, QDir::Files)) managed.remove(name);
    services.preferences().synchronize();
}

void forceOnly(Platform::Services& services, const ForcedValues& forced) {
    // Clearing has to come first; afterwards it would delete the files just written.
    clearForcedValues(services);
    forceValues(services, forced);
}
