#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

namespace Platform {

class NotificationCenter;

// Which file of a domain a call reaches.
enum class PreferenceScope {
    User,       // <preferenceHome>/Preferences/<domain>.plist
    Host,       // <preferenceHome>/Preferences/ByHost/<domain>.<host id>.plist
    Container,  // a sandboxed application's own file: <home>/Library/Containers/<suite>/Data/Library/Preferences/<suite>.plist
};

// Preference domains kept as XML property-list files, one file per domain.
//
// - Forced values: <managedRoot>/<domain>.plist overrides reads in every
//   scope and cannot be written (the write is refused, logged, and answers false).
// - Names: a domain or suite name is a plain reverse-DNS identifier (letters,
//   digits, '.', '-', '_'; no "..", no leading or trailing '.'); anything else
//   is refused with a logged error and never becomes a path.
// - Reads are cached per file and checked against the file's identity (inode,
//   size, modification and change times) on every read, so a write by another
//   process shows at once; synchronize() drops the cache.
// - Writes take an advisory lock (flock on "<file>.lock"), re-read the file
//   (unless its identity shows it unchanged since this store last read or
//   wrote it), change one key, write a temporary file in the same folder,
//   flush, fsync and rename it over the file. Writers of different keys lose
//   nothing, across store instances and processes. Only that one file is written.
// - A write that changes a value posts a change notification on the
//   distributed centre after the lock is released: the name the caller gives,
//   or defaultNotificationName(domain). A write of the stored value writes
//   nothing and posts nothing.
// - A file that does not parse (or whose root is not a dictionary) is renamed
//   to "<file>.corrupt-<UTC time>", logged, and read as empty.
class PreferenceStore {
public:
    struct Locations {
        QString preferenceHome;  // Preferences/ lives here
        QString managedRoot;     // forced values, read only
        QString home;            // the user's home (application containers)
        QString hostId;          // names the host-scope files
    };

    // center: where change notifications go; null means the distributed
    // centre of the services current at the time of the post.
    explicit PreferenceStore(Locations locations, NotificationCenter* center = nullptr);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The forced value when there is one, else the stored one; invalid when neither.
    QVariant value(const QString& domain, const QString& key, PreferenceScope scope = PreferenceScope::User);
    bool hasValue(const QString& domain, const QString& key, PreferenceScope scope = PreferenceScope::User);
    // The whole domain: stored values with the forced ones laid over them.
    QVariantMap values(const QString& domain, PreferenceScope scope = PreferenceScope::User);
    bool isForced(const QString& domain, const QString& key);

    // Stores value under key; an invalid QVariant removes the key. Answers
    // whether the store now holds the value (true also when nothing changed).
    bool setValue(const QString& domain, const QString& key, const QVariant& value,
                  PreferenceScope scope = PreferenceScope::User, const QString& notification = {});
    bool remove(const QString& domain, const QString& key, PreferenceScope scope = PreferenceScope::User,
                const QString& notification = {});
    // Read-modify-write of one key under the domain's lock: change gets the
    // value stored at this moment (invalid when absent) and returns the new
    // one (invalid removes). It must not call back into the store.
    using Change = std::function<QVariant(const QVariant& current)>;
    bool update(const QString& domain, const QString& key, const Change& change,
                PreferenceScope scope = PreferenceScope::User, const QString& notification = {});

    // Later reads go to the files again (domain empty: every domain).
    void synchronize(const QString& domain = {});

    // The file behind a domain, or empty when the name is refused.
    QString filePath(const QString& domain, PreferenceScope scope = PreferenceScope::User) const;
    static QString defaultNotificationName(const QString& domain);
    static bool isValidDomainName(const QString& name);
    // This machine's identifier for host-scope files: the machine id, or the
    // host name when there is none.
    static QString thisHostId();

private:
    struct FileStamp {
        bool exists = false;
        quint64 inode = 0, size = 0;
        qint64 mtimeNs = 0, ctimeNs = 0;
        bool operator==(const FileStamp&) const = default;
    };
    struct CachedFile {
        FileStamp stamp;
        QVariantMap values;
        bool complete = true;  // false: the file is there but could not be read; never a base for writes
    };
    struct Loaded;

    std::optional<QVariantMap> cachedIfCurrent(const QString& path, bool completeOnly = false);
    QVariantMap storedValues(const QString& path);
    QVariantMap forcedValues(const QString& domain);
    std::optional<QVariantMap> loadLocked(const QString& path);
    QVariantMap recoverCorrupt(const QString& path);
    bool writeFile(const QString& path, const QVariantMap& values);
    void remember(const QString& path, const QVariantMap& values, bool complete);
    void post(const QString& domain, const QString& notification);
    QString validatedPath(const QString& domain, PreferenceScope scope) const;

    static FileStamp stampOf(const QString& path);
    static Loaded loadFile(const QString& path);

    Locations _locations;
    NotificationCenter* _center;
    std::mutex _mutex;  // guards _cache
    std::map<QString, CachedFile> _cache;
};

} // namespace Platform
