#include "Platform/PreferenceStore.h"

#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PropertyList.h"
#include "Platform/Services.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace Platform {

namespace {

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// Holds the advisory lock of one preference file while it lives. flock locks
// belong to the open file description, so two stores in one process exclude
// each other just as two processes do.
class FileLock {
public:
    explicit FileLock(const QString& file) {
        const QByteArray path = encoded(file + QStringLiteral(".lock"));
        _fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (_fd < 0) {
            BVLOG_ERROR() << "BrivelPrefs: cannot open lock file " << file << ".lock: " << systemError();
            return;
        }
        int rc;
        do rc = ::flock(_fd, LOCK_EX);
        while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            BVLOG_ERROR() << "BrivelPrefs: cannot lock " << file << ": " << systemError();
            ::close(_fd);
            _fd = -1;
        }
    }
    ~FileLock() {
        if (_fd >= 0) ::close(_fd);  // closing releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return _fd >= 0; }

private:
    int _fd = -1;
};

enum class LoadStatus { Missing, Ok, Unreadable, Corrupt };

bool writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

// The kernel dates files with a coarse clock; a precise modification time
// makes two quick writes of the same size tell apart for readers' caches.
bool stampPreciseTime(int fd) {
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    const struct timespec times[2] = {now, now};
    return ::futimens(fd, times) == 0;
}

} // namespace

struct PreferenceStore::Loaded {
    LoadStatus status = LoadStatus::Missing;
    FileStamp stamp;
    QVariantMap values;
    QString problem;
};

PreferenceStore::PreferenceStore(Locations locations, NotificationCenter* center)
    : _locations(std::move(locations)), _center(center) {}

PreferenceStore::~PreferenceStore() = default;

bool PreferenceStore::isValidDomainName(const QString& name) {
    // Dot-separated labels of ASCII letters, digits, '-' and '_'.
    if (name.isEmpty() || name.size() > 200) return false;
    bool atLabelStart = true;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u == u'.') {
            if (atLabelStart) return false;
            atLabelStart = true;
            continue;
        }
        const bool allowed = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
                             u == u'-' || u == u'_';
        if (!allowed) return false;
        atLabelStart = false;
    }
    return !atLabelStart;
}

QString PreferenceStore::thisHostId() {
    const QString id = QString::fromLatin1(QSysInfo::machineUniqueId());
    return id.isEmpty() ? QSysInfo::machineHostName() : id;
}

QString PreferenceStore::defaultNotificationName(const QString& domain) { return domain + QStringLiteral(".changed"); }

QString PreferenceStore::filePath(const QString& domain, PreferenceScope scope) const {
    if (!isValidDomainName(domain)) return {};
    switch (scope) {
    case PreferenceScope::User: return _locations.preferenceHome + QStringLiteral("/Preferences/") + domain + QStringLiteral(".plist");
    case PreferenceScope::Host:
        if (!isValidDomainName(_locations.hostId)) return {};
        return _locations.preferenceHome + QStringLiteral("/Preferences/ByHost/") + domain + u'.' + _locations.hostId +
               QStringLiteral(".plist");
    case PreferenceScope::Container:
        return _locations.home + QStringLiteral("/Library/Containers/") + domain +
               QStringLiteral("/Data/Library/Preferences/") + domain + QStringLiteral(".plist");
    }
    return {};
}

QString PreferenceStore::validatedPath(const QString& domain, PreferenceScope scope) const {
    const QString path = filePath(domain, scope);
    if (path.isEmpty()) {
        if (!isValidDomainName(domain))
            BVLOG_ERROR() << "BrivelPrefs: refused preference domain name \"" << domain << "\"";
        else
            BVLOG_ERROR() << "BrivelPrefs: refused host identifier \"" << _locations.hostId << "\"";
    }
    return path;
}

namespace {
template <class Stamp>
Stamp stampFrom(const struct stat& st) {
    return Stamp{true, quint64(st.st_ino), quint64(st.st_size),
                 qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                 qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}
} // namespace

PreferenceStore::FileStamp PreferenceStore::stampOf(const QString& path) {
    struct stat st;
    if (::stat(encoded(path).constData(), &st) != 0) return {};
    return stampFrom<FileStamp>(st);
}

// Reads and parses one file; the stamp is taken from the open file, so it
// describes exactly the bytes that were read.
PreferenceStore::Loaded PreferenceStore::loadFile(const QString& path) {
    Loaded out;
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        out.status = errno == ENOENT ? LoadStatus::Missing : LoadStatus::Unreadable;
        out.problem = systemError();
        return out;
    }
    struct stat st;
    if (::fstat(fd, &st) == 0) out.stamp = stampFrom<FileStamp>(st);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        out.status = LoadStatus::Unreadable;
        out.problem = file.errorString();
        return out;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        out.status = LoadStatus::Unreadable;
        out.problem = file.errorString();
        return out;
    }
    const PlistResult parsed = PropertyList::read(bytes);
    if (!parsed.ok()) {
        out.status = LoadStatus::Corrupt;
        out.problem = QStringLiteral("line %1, column %2: %3")
                          .arg(parsed.error->line)
                          .arg(parsed.error->column)
                          .arg(parsed.error->message);
    } else if (parsed.value.typeId() != QMetaType::QVariantMap) {
        out.status = LoadStatus::Corrupt;
        out.problem = QStringLiteral("the root is not a dictionary");
    } else {
        out.status = LoadStatus::Ok;
        out.values = parsed.value.toMap();
    }
    return out;
}

namespace {

// Renames a file that does not parse out of the way; nothing is deleted.
// The caller holds the file's lock.
bool moveAside(const QString& path, const QString& problem) {
    const QString base = path + QStringLiteral(".corrupt-") +
                         QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString target = base;
    for (int n = 2; QFileInfo::exists(target); ++n) target = base + u'-' + QString::number(n);
    if (::rename(encoded(path).constData(), encoded(target).constData()) != 0) {
        BVLOG_ERROR() << "BrivelPrefs: " << path << " does not parse (" << problem
                      << ") and cannot be moved aside: " << systemError();
        return false;
    }
    BVLOG_ERROR() << "BrivelPrefs: " << path << " does not parse (" << problem << "); moved aside to " << target;
    return true;
}

} // namespace

void PreferenceStore::remember(const QString& path, const QVariantMap& values, bool complete) {
    // The stamp is the file as it is now; only callers that just read or
    // wrote the file under its lock (or saw it unchanged) may call this.
    const FileStamp stamp = stampOf(path);
    std::lock_guard lock(_mutex);
    _cache[path] = CachedFile{stamp, values, complete};
}

std::optional<QVariantMap> PreferenceStore::cachedIfCurrent(const QString& path, bool completeOnly) {
    const FileStamp now = stampOf(path);
    std::lock_guard lock(_mutex);
    auto it = _cache.find(path);
    if (it == _cache.end() || it->second.stamp != now || (completeOnly && !it->second.complete)) return std::nullopt;
    return it->second.values;
}

QVariantMap PreferenceStore::storedValues(const QString& path) {
    if (auto cached = cachedIfCurrent(path)) return *cached;
    const FileStamp now = stampOf(path);
    auto loaded = loadFile(path);
    if (loaded.status == LoadStatus::Corrupt) return recoverCorrupt(path);
    if (loaded.status == LoadStatus::Unreadable)
        BVLOG_ERROR() << "BrivelPrefs: cannot read " << path << ": " << loaded.problem;
    std::lock_guard lock(_mutex);
    const bool readable = loaded.status != LoadStatus::Unreadable;
    _cache[path] = CachedFile{readable ? loaded.stamp : now, loaded.values, readable};
    return loaded.values;
}

// A file that did not parse: under its lock, look again (a writer may just
// have replaced it) and move it aside if it still does not parse.
QVariantMap PreferenceStore::recoverCorrupt(const QString& path) {
    FileLock lock(path);
    if (!lock.held()) return {};
    const auto values = loadLocked(path);
    remember(path, values.value_or(QVariantMap()), values.has_value());
    return values.value_or(QVariantMap());
}

// The file's values, read under its lock, with a corrupt file moved aside.
// None when the file is there but cannot be read or moved aside: writing
// over it would lose what it holds.
std::optional<QVariantMap> PreferenceStore::loadLocked(const QString& path) {
    auto loaded = loadFile(path);
    switch (loaded.status) {
    case LoadStatus::Missing:
    case LoadStatus::Ok: return loaded.values;
    case LoadStatus::Unreadable:
        BVLOG_ERROR() << "BrivelPrefs: cannot read " << path << ": " << loaded.problem;
        return std::nullopt;
    case LoadStatus::Corrupt:
        if (!moveAside(path, loaded.problem)) return std::nullopt;
        return QVariantMap();
    }
    return std::nullopt;
}

QVariantMap PreferenceStore::forcedValues(const QString& domain) {
    const QString path = _locations.managedRoot + u'/' + domain + QStringLiteral(".plist");
    if (auto cached = cachedIfCurrent(path)) return *cached;
    const FileStamp now = stampOf(path);
    auto loaded = loadFile(path);
    // The managed folder is not ours: a bad file there is reported, never moved.
    if (loaded.status == LoadStatus::Corrupt || loaded.status == LoadStatus::Unreadable)
        BVLOG_ERROR() << "BrivelPrefs: cannot read managed preferences " << path << ": " << loaded.problem;
    std::lock_guard lock(_mutex);
    _cache[path] = CachedFile{loaded.status == LoadStatus::Ok ? loaded.stamp : now, loaded.values};
    return loaded.values;
}

QVariant PreferenceStore::value(const QString& domain, const QString& key, PreferenceScope scope) {
    const QString path = validatedPath(domain, scope);
    if (path.isEmpty()) return {};
    const QVariantMap forced = forcedValues(domain);
    auto it = forced.find(key);
    if (it != forced.end()) return it.value();
    return storedValues(path).value(key);
}

bool PreferenceStore::hasValue(const QString& domain, const QString& key, PreferenceScope scope) {
    return value(domain, key, scope).isValid();
}

QVariantMap PreferenceStore::values(const QString& domain, PreferenceScope scope) {
    const QString path = validatedPath(domain, scope);
    if (path.isEmpty()) return {};
    QVariantMap all = storedValues(path);
    const QVariantMap forced = forcedValues(domain);
    for (auto it = forced.begin(); it != forced.end(); ++it) all.insert(it.key(), it.value());
    return all;
}

bool PreferenceStore::isForced(const QString& domain, const QString& key) {
    if (validatedPath(domain, PreferenceScope::User).isEmpty()) return false;
    return forcedValues(domain).contains(key);
}

bool PreferenceStore::setValue(const QString& domain, const QString& key, const QVariant& value, PreferenceScope scope,
                               const QString& notification) {
    return update(domain, key, [&](const QVariant&) { return value; }, scope, notification);
}

bool PreferenceStore::remove(const QString& domain, const QString& key, PreferenceScope scope,
                             const QString& notification) {
    return update(domain, key, [](const QVariant&) { return QVariant(); }, scope, notification);
}

bool PreferenceStore::update(const QString& domain, const QString& key, const Change& change, PreferenceScope scope,
                             const QString& notification) {
    const QString path = validatedPath(domain, scope);
    if (path.isEmpty()) return false;
    if (forcedValues(domain).contains(key)) {
        BVLOG_ERROR() << "BrivelPrefs: " << key << " of " << domain << " is forced by management and cannot be written";
        return false;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        BVLOG_ERROR() << "BrivelPrefs: cannot create " << folder;
        return false;
    }
    bool changed = false;
    {
        FileLock lock(path);
        if (!lock.held()) return false;
        // Unchanged since this store last read or wrote it: the cache is the file.
        std::optional<QVariantMap> values = cachedIfCurrent(path, true);
        if (!values) values = loadLocked(path);
        if (!values) return false;
        const QVariant current = values->value(key);
        const QVariant requested = change(current);
        if (!requested.isValid()) {
            changed = values->remove(key) > 0;
        } else {
            const QVariant stored = PropertyList::normalized(requested);
            if (!stored.isValid()) {
                BVLOG_ERROR() << "BrivelPrefs: cannot store a value of type " << requested.typeName() << " under "
                              << key << " of " << domain;
                return false;
            }
            changed = !values->contains(key) || !PropertyList::equal(current, stored);
            if (changed) values->insert(key, stored);
        }
        if (changed && !writeFile(path, *values)) return false;
        remember(path, *values, true);
    }
    if (changed) post(domain, notification);
    return true;
}

bool PreferenceStore::writeFile(const QString& path, const QVariantMap& values) {
    QString problem;
    const std::optional<QByteArray> bytes = PropertyList::write(values, &problem);
    if (!bytes) {
        BVLOG_ERROR() << "BrivelPrefs: cannot write " << path << ": " << problem;
        return false;
    }
    const QFileInfo info(path);
    QByteArray temp = encoded(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        BVLOG_ERROR() << "BrivelPrefs: cannot create a temporary file next to " << path << ": " << systemError();
        return false;
    }
    const bool written = writeAll(fd, *bytes) && stampPreciseTime(fd) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.constData(), encoded(path).constData()) != 0) {
        BVLOG_ERROR() << "BrivelPrefs: cannot write " << path << ": " << systemError();
        ::unlink(temp.constData());
        return false;
    }
    return true;
}

void PreferenceStore::post(const QString& domain, const QString& notification) {
    NotificationCenter& center = _center ? *_center : Services::current().distributedCenter();
    center.post(notification.isEmpty() ? defaultNotificationName(domain) : notification);
}

void PreferenceStore::synchronize(const QString& domain) {
    std::lock_guard lock(_mutex);
    if (domain.isEmpty()) {
        _cache.clear();
        return;
    }
    for (PreferenceScope scope : {PreferenceScope::User, PreferenceScope::Host, PreferenceScope::Container})
        _cache.erase(filePath(domain, scope));
    _cache.erase(_locations.managedRoot + u'/' + domain + QStringLiteral(".plist"));
}

} // namespace Platform
