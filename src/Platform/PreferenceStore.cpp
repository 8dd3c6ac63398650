#include "Platform/PreferenceStore.h"

#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PropertyList.h"
#include "Platform/Scheduler.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <set>
#include <thread>
#include <utility>

namespace Platform {

namespace {

using Cause = PreferenceStore::WriteFailure::Cause;
using Status = PreferenceFileRead::Status;

// The process's one access observer (see setAccessObserver).
struct AccessObserving {
    std::mutex mutex;
    PreferenceStore::AccessObserver observer;
};
AccessObserving& accessObserving() {
    static AccessObserving observing;
    return observing;
}
void tellAccess(PreferenceStore::Access::Kind kind, const QString& domain, const QString& key, PreferenceScope scope) {
    AccessObserving& observing = accessObserving();
    PreferenceStore::AccessObserver observer;
    {
        std::lock_guard lock(observing.mutex);
        if (!observing.observer) return;
        observer = observing.observer;
    }
    observer({kind, domain, key, scope});
}

// The threads that write a group's files side by side; the store's own, so
// work queued elsewhere never holds a commit up.
QThreadPool& writerPool() {
    struct Pool : QThreadPool {
        Pool() { setMaxThreadCount(8); }
    };
    static Pool pool;
    return pool;
}

// Runs job(0) ... job(count - 1), each once, on this thread and on threads
// of the pool, and returns when all have finished. This thread takes jobs
// too, so they finish even when no pool thread comes; a pool thread that
// comes late finds none left and touches nothing of the caller's.
void runSideBySide(std::size_t count, const std::function<void(std::size_t)>& job) {
    if (count <= 1) {
        if (count == 1) job(0);
        return;
    }
    struct Shared {
        const std::function<void(std::size_t)>* job;
        std::size_t count;
        std::atomic<std::size_t> next{0};
        std::mutex mutex;
        std::condition_variable finished;
        std::size_t done = 0;  // guarded by mutex
    };
    auto shared = std::make_shared<Shared>();
    shared->job = &job;
    shared->count = count;
    const auto take = [shared] {
        for (std::size_t i; (i = shared->next.fetch_add(1)) < shared->count;) {
            (*shared->job)(i);
            std::lock_guard lock(shared->mutex);
            if (++shared->done == shared->count) shared->finished.notify_all();
        }
    };
    for (std::size_t helper = 1; helper < count; ++helper) writerPool().start(take);
    take();
    std::unique_lock lock(shared->mutex);
    shared->finished.wait(lock, [&] { return shared->done == shared->count; });
}

} // namespace

// The single writes of an open write group, by file.
struct PreferenceStore::HeldWrites {
    struct File {
        DomainFile file;
        QString notification;
        PreferenceCenter center;
        QVariantMap changes;  // key -> new value; invalid: removed
        QMap<QString, QString> shownNames;  // key -> the user's change it was held under (UserChange)
    };
    std::vector<File> files;                  // in the order first written
    std::map<QString, QVariantMap> overlay;   // path -> key -> value held (invalid: removed)
    std::vector<std::pair<NotificationCenter*, QString>> posts;
};

namespace {
std::atomic<std::uint64_t> nextStoreSerial{1};

// The read pass open on this thread: how many ReadPass objects hold it, and
// the files each store (by its serial) has looked at in it.
struct OpenReadPass {
    int depth = 0;
    std::map<std::uint64_t, std::set<QString>> looked;
};
thread_local OpenReadPass openReadPass;
// How many WriteBack objects are open on this thread.
thread_local int openWriteBacks = 0;
// The name of the innermost UserChange open on this thread.
thread_local QString openUserChange;
} // namespace

PreferenceStore::PreferenceStore(Locations locations, NotificationCenter* center, NotificationCenter* systemCenter)
    : _paths(std::move(locations)), _notices(center, systemCenter), _serial(nextStoreSerial++) {}

PreferenceStore::ReadPass::ReadPass() { ++openReadPass.depth; }

PreferenceStore::ReadPass::~ReadPass() {
    if (--openReadPass.depth == 0) openReadPass.looked.clear();
}

PreferenceStore::WriteBack::WriteBack() { ++openWriteBacks; }

PreferenceStore::WriteBack::~WriteBack() { --openWriteBacks; }

PreferenceStore::UserChange::UserChange(const QString& shownName)
    : _outer(std::exchange(openUserChange, shownName)) {}

PreferenceStore::UserChange::~UserChange() { openUserChange = std::move(_outer); }

QString PreferenceStore::UserChange::openName() { return openUserChange; }

QMap<QString, QString> PreferenceStore::namedByUserChange(const QStringList& keys) {
    QMap<QString, QString> names;
    if (!openUserChange.isEmpty())
        for (const QString& key : keys) names.insert(key, openUserChange);
    return names;
}

QVariantMap PreferenceStore::readOnceInPass(const QString& path, const std::function<QVariantMap()>& read) {
    if (openReadPass.depth == 0) return read();
    std::set<QString>& looked = openReadPass.looked[_serial];
    // What this store last read or wrote of the file: as it was looked at,
    // or as this store's own write left it since.
    if (looked.count(path))
        if (std::optional<QVariantMap> last = _cache.lastRead(path)) return *last;
    QVariantMap values = read();
    looked.insert(path);
    return values;
}

PreferenceStore::~PreferenceStore() = default;

void PreferenceStore::setAccessObserver(AccessObserver observer) {
    AccessObserving& observing = accessObserving();
    std::lock_guard lock(observing.mutex);
    observing.observer = std::move(observer);
}

namespace {

QString keyPathText(const PlistLeftOut& value) { return value.keyPath.join(u'/'); }

QString leftOutProblem(const PlistLeftOut& value) {
    return QStringLiteral("line %1, column %2: %3").arg(value.error.line).arg(value.error.column).arg(value.error.message);
}

// At least how many bytes the XML form of value takes: each text (a key, a
// string) in UTF-8 and each data in base64 stand in it whole; escapes,
// markup and the other values only add to them.
qint64 leastWrittenSize(const QVariant& value) {
    const auto textSize = [](const QString& text) {
        qint64 bytes = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            bytes += u < 0x80 ? 1 : u < 0x800 ? 2 : QChar::isSurrogate(u) ? 2 : 3;  // a pair: 4
        }
        return bytes;
    };
    switch (value.typeId()) {
    case QMetaType::QString: return textSize(value.toString());
    case QMetaType::QByteArray: return (value.toByteArray().size() + 2) / 3 * 4;
    case QMetaType::QVariantMap: {
        qint64 bytes = 0;
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) bytes += textSize(it.key()) + leastWrittenSize(it.value());
        return bytes;
    }
    case QMetaType::QVariantList: {
        qint64 bytes = 0;
        const QVariantList list = value.toList();
        for (const QVariant& item : list) bytes += leastWrittenSize(item);
        return bytes;
    }
    default: return 0;
    }
}

} // namespace

QVariantMap PreferenceStore::storedValues(const DomainFile& file, bool inPass) {
    const QString& path = file.path;
    if (inPass) return readOnceInPass(path, [&] { return storedValues(file); });
    if (auto cached = _cache.ifCurrent(path)) return *cached;
    const FileStamp now = PreferenceFileStamp::of(path);
    auto loaded = PreferenceFiles::read(path);
    if (loaded.isBroken() || !loaded.leftOut.empty()) return recoverLocked(file);
    std::optional<SetAsideFile> unreadable = _reports.noteRead(file, loaded);
    if (loaded.status == Status::Unreadable)
        BVLOG_ERROR() << "BrivelPrefs: cannot read " << path << ": " << loaded.problem;
    const bool readable = loaded.status != Status::Unreadable;
    if (readable) _cache.learn(file, Kind::Stored, loaded.values);
    _cache.remember(path, loaded.values, readable, readable ? loaded.stamp : now);
    if (unreadable) _reports.report(std::move(*unreadable));
    return loaded.values;
}

void PreferenceStore::checkSoonIfChanged(const QString& path, const QVariantMap& values) {
    Scheduler* scheduler = _scheduler.load();
    if (!scheduler) return;
    if (!_cache.differsFromAnnounced(path, values)) return;
    if (_checkQueued.exchange(true)) return;
    scheduler->post([this, alive = _lifeline.token()] {
        if (!alive) return;
        _checkQueued = false;
        checkForOutsideChanges();
    });
}

// Tells the observer of a file set aside once the file's lock (a lock
// declared after it) is released, on every way out of the caller.
// With keep set, the file goes there instead, for the caller to tell.
struct PreferenceStore::PendingReport {
    PreferenceStore& store;
    std::optional<SetAsideFile> file;
    std::optional<SetAsideFile>* keep = nullptr;
    ~PendingReport() {
        if (!file) return;
        if (keep) *keep = std::move(file);
        else store._reports.report(std::move(*file));
    }
};

// A domain's file under its lock, with its values as stored now: none when
// the lock cannot be taken or the file is there but cannot be read (writing
// over it would lose what it holds). A file set aside on the way is told
// once the lock is released.
struct PreferenceStore::LockedFile {
    PendingReport setAside;  // declared first: told after the lock is gone
    PreferenceFiles::Lock lock;
    std::optional<QVariantMap> values;
    std::optional<Failure> failure;  // why values are none
    FileStamp stamp;  // the file values were read from: what a replace must still find (PreferenceFiles::replace)

    LockedFile(PreferenceStore& store, const DomainFile& file, std::optional<SetAsideFile>* keepSetAside = nullptr)
        : setAside{store, std::nullopt, keepSetAside}, lock(store._files, file.path, store.nowMs()), _store(store),
          _file(file) {
        if (!lock.held()) {
            failure = lock.failure();
            return;
        }
        // Unchanged since this store last read or wrote it: the cache is the file.
        values = store._cache.ifCurrent(file.path, true, &stamp);
        if (!values) load();
    }

    // A replace failed: when it found the file changed since it was read
    // (another program put its own file there: it does not take the lock),
    // on the first try, reads it again, still under the lock, for the write
    // to be made once more on what it holds now. False when it is not to be
    // tried again, the file cannot be read now, or reading it would set a
    // second file aside in one write.
    bool readAgainAfter(const Failure& replaceFailure, bool firstTry) {
        if (!replaceFailure.changedSinceRead || !firstTry || setAside.file) return false;
        values.reset();
        failure.reset();
        load();
        return values.has_value();
    }

private:
    void load() {
        values = _store.loadLocked(_file, setAside.file, failure, stamp);
        if (values) {
            _store._cache.learn(_file, Kind::Stored, *values);
            _store.checkSoonIfChanged(_file.path, *values);
        } else if (!failure) failure = Failure{Cause::Unreadable, QStringLiteral("the file cannot be read")};
    }

    PreferenceStore& _store;
    DomainFile _file;
};

// A file that did not parse, or held values that could not be read: under
// its lock, look again (a writer may just have replaced it) and set it aside
// if it is still so. One still being rewritten reads as it was last read.
QVariantMap PreferenceStore::recoverLocked(const DomainFile& file) {
    LockedFile locked(*this, file);
    if (!locked.values && locked.failure &&
        (locked.failure->cause == Cause::Changing || locked.failure->cause == Cause::Locked)) {
        // Locked by another writer, or still being written: what was last
        // read (kept until the file changes again, never a base for writes).
        const QVariantMap last = _cache.lastRead(file.path).value_or(QVariantMap());
        // Answered so until the file changes (or is looked at again).
        _cache.learn(file, Kind::Stored, last);
        _cache.remember(file.path, last, false, PreferenceFileStamp::of(file.path));
        return last;
    }
    if (!locked.lock.held()) return {};
    _cache.remember(file.path, locked.values.value_or(QVariantMap()), locked.values.has_value(), locked.stamp);
    return locked.values.value_or(QVariantMap());
}

std::int64_t PreferenceStore::nowMs() const {
    if (Scheduler* scheduler = _scheduler.load()) return scheduler->nowMs();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void PreferenceStore::setScheduler(Scheduler* scheduler) { _scheduler.store(scheduler); }

// Once delayMs have passed, reads path again (and every other known file),
// announcing what changed: a file that settled shows, one still broken and
// quiet by then is set aside and told.
void PreferenceStore::lookAgainAfter(const QString& path, std::int64_t delayMs) {
    Scheduler* scheduler = _scheduler.load();
    if (!scheduler) return;  // looked at again on the next read or check
    scheduler->postAfter(int(std::max<std::int64_t>(delayMs, 1)), [this, path, alive = _lifeline.token()] {
        if (!alive) return;
        _files.lookedAgain(path);
        _cache.markStale(path);  // read again, still answering what was last read meanwhile
        checkForOutsideChanges();
    });
}

PreferenceFileRead PreferenceStore::settled(const QString& path, PreferenceFileRead read) {
    std::optional<std::int64_t> lookAgainInMs;
    read = _files.settled(path, std::move(read), nowMs(), lookAgainInMs);
    if (lookAgainInMs) lookAgainAfter(path, *lookAgainInMs);
    return read;
}

// The file's values, read under its lock, with a corrupt or oversized file
// moved aside (and setAside telling which). None when the file is there but
// cannot be read or moved aside: writing over it would lose what it holds.
std::optional<QVariantMap> PreferenceStore::loadLocked(const DomainFile& file, std::optional<SetAsideFile>& setAside,
                                                      std::optional<Failure>& failure, FileStamp& stamp) {
    auto loaded = PreferenceFiles::read(file.path);
    stamp = loaded.stamp;  // none there when missing
    // Another program may be rewriting the file in place, without this lock:
    // it is set aside only once it has stopped changing.
    if (loaded.status == Status::Corrupt) loaded = settled(file.path, std::move(loaded));
    if (loaded.status != Status::Changing) _files.forgetUnsettled(file.path);
    if (loaded.status == Status::Missing || loaded.status == Status::Ok || loaded.status == Status::Unreadable)
        if (std::optional<SetAsideFile> unreadable = _reports.noteRead(file, loaded)) setAside = std::move(unreadable);
    switch (loaded.status) {
    case Status::Missing: return loaded.values;
    case Status::Ok:
        if (!loaded.leftOut.empty()) return leaveOutUnreadableValues(file, loaded, setAside, stamp);
        return loaded.values;
    case Status::Unreadable:
        BVLOG_ERROR() << "BrivelPrefs: cannot read " << file.path << ": " << loaded.problem;
        failure = Failure{loaded.cause, loaded.problem};
        return std::nullopt;
    case Status::Changing:  // logged when first seen; a write refused for it is logged when told
        failure = Failure{Cause::Changing, loaded.problem};
        return std::nullopt;
    case Status::Corrupt:
    case Status::TooLarge: {
        const bool tooLarge = loaded.status == Status::TooLarge;
        const QString keptAt = PreferenceFiles::moveAside(file.path, loaded.problem, tooLarge);
        if (keptAt.isEmpty()) {
            failure = Failure{Cause::Unreadable, loaded.problem};
            return std::nullopt;
        }
        stamp = FileStamp{};  // moved away: none there
        setAside = SetAsideFile{file.domain, file.scope, file.path, keptAt,
                                tooLarge ? SetAsideFile::Reason::TooLarge : SetAsideFile::Reason::Corrupt,
                                loaded.problem, {}};
        return QVariantMap();
    }
    }
    return std::nullopt;
}

// The file's other keys are kept as stored. The original is copied aside
// first, then the file is written without the values that cannot be read:
// the copy is made once, and no reader (nor a later write) brings a value
// back or drops one the user was not told of. None when no copy can be made:
// writing over the file would lose what it holds.
std::optional<QVariantMap> PreferenceStore::leaveOutUnreadableValues(const DomainFile& file, const PreferenceFileRead& loaded,
                                                                     std::optional<SetAsideFile>& setAside,
                                                                     FileStamp& stamp) {
    QStringList keys, problems;
    for (const PlistLeftOut& value : loaded.leftOut) {
        keys << keyPathText(value);
        problems << keys.back() + QStringLiteral(" (") + leftOutProblem(value) + u')';
        BVLOG_ERROR() << "BrivelPrefs: " << file.path << ": cannot read the value of " << keys.back() << " ("
                      << leftOutProblem(value) << "); it reads as absent";
    }
    const QString keptAt = PreferenceFiles::copyAside(file.path, loaded.bytes);
    if (keptAt.isEmpty()) return std::nullopt;  // read path only: a write finds the same and is refused
    BVLOG_ERROR() << "BrivelPrefs: " << file.path << " held values that cannot be read; original copied to " << keptAt;
    std::optional<FileStamp> written;
    if (_files.replace(file.path, loaded.values, loaded.stamp, &written))
        BVLOG_ERROR() << "BrivelPrefs: " << file.path << " keeps the values that cannot be read until it is written";
    else if (written)
        stamp = *written;  // the file as written again (else the one read: a write then reads it anew)
    setAside = SetAsideFile{file.domain, file.scope, file.path, keptAt, SetAsideFile::Reason::UnreadableValues,
                            problems.join(QStringLiteral("; ")), keys};
    return loaded.values;
}

void PreferenceStore::setWriteErrorForTesting(std::function<int(const QString& file)> error) {
    _files.setWriteErrorForTesting(std::move(error));
}

void PreferenceStore::setRenameErrorForTesting(std::function<int(const QString& file)> error) {
    _files.setRenameErrorForTesting(std::move(error));
}

void PreferenceStore::setRenamedForTesting(std::function<void(const QString& file)> renamed) {
    _files.setRenamedForTesting(std::move(renamed));
}

void PreferenceStore::setLockWaitForTesting(int ms) { _files.setLockWait(ms); }

void PreferenceStore::setSetAsideObserver(SetAsideObserver observer) { _reports.setSetAsideObserver(std::move(observer)); }

std::vector<PreferenceStore::SetAsideFile> PreferenceStore::setAsideFiles() const { return _reports.setAsideFiles(); }

void PreferenceStore::setWriteFailureObserver(WriteFailureObserver observer) {
    _reports.setWriteFailureObserver(std::move(observer));
}

void PreferenceStore::setWriteRecoveryObserver(WriteFailureObserver observer) {
    _reports.setWriteRecoveryObserver(std::move(observer));
}

void PreferenceStore::tellFailure(const DomainFile& file, const QStringList& keys, const Failure& failure,
                                  const QMap<QString, QString>& shownNames) {
    _reports.tellFailure(file, keys, failure, shownNames, openWriteBacks > 0);
}

bool PreferenceStore::skipsWriteBack(const QString& path) { return _reports.skipsWriteBack(path, openWriteBacks > 0); }

void PreferenceStore::announceChangesWith(const QString& domain, const QString& key, const QString& notification,
                                          PreferenceCenter center) {
    _notices.announceChangesWith(domain, key, notification, center);
}

QStringList PreferenceStore::preferenceFolders() const { return _paths.preferenceFolders(); }

QStringList PreferenceStore::knownFiles() const { return _cache.knownFiles(); }

void PreferenceStore::setKnownFileObserver(std::function<void(const QString& file)> observer) {
    _cache.setKnownFileObserver(std::move(observer));
}

QStringList PreferenceStore::checkForOutsideChanges() {
    const std::vector<PreferenceCache::Changed> changed =
        _cache.changesSinceAnnounced([this](const DomainFile& file, Kind kind) {
            return kind == Kind::Stored ? storedValues(file) : readOnlyFileValues(file, kind);
        });
    struct Change {
        QString domain;
        QStringList keys;
    };
    std::vector<Change> changes;
    for (const PreferenceCache::Changed& file : changed) {
        _reports.fileChanged(file.file.path);
        BVLOG_INFO() << "BrivelPrefs: " << file.file.path << " was changed by another writer: "
                     << file.keys.join(QStringLiteral(", "));
        auto same = std::find_if(changes.begin(), changes.end(), [&](const Change& c) { return c.domain == file.file.domain; });
        if (same == changes.end()) changes.push_back({file.file.domain, file.keys});
        else
            for (const QString& key : file.keys)
                if (!same->keys.contains(key)) same->keys << key;
    }
    QStringList domains;
    for (const Change& change : changes) {
        domains << change.domain;
        _notices.deliverOutsideChange(change.domain, change.keys);
    }
    return domains;
}

// The cache is marked, not emptied: a file another program is still
// rewriting answers what was last read from it, as before the call, never
// the defaults, so what a page shows then is what the store knows the file
// held (and announced: checkForOutsideChanges compares with it).
void PreferenceStore::synchronize(const QString& domain) {
    if (domain.isEmpty()) {
        _cache.markStale();
        return;
    }
    for (PreferenceScope scope : {PreferenceScope::User, PreferenceScope::Host, PreferenceScope::Container,
                                  PreferenceScope::AnyUserCurrentHost})
        if (const QString path = _paths.filePath(domain, scope); !path.isEmpty()) _cache.markStale(path);
    if (const QString managed = _paths.managedFilePath(domain); !managed.isEmpty()) _cache.markStale(managed);
}

std::optional<PreferenceStore::WriteFailure> PreferenceStore::writeFailure(const QString& domain,
                                                                          PreferenceScope scope) const {
    const QString path = filePath(domain, scope);
    if (path.isEmpty()) return std::nullopt;
    return _reports.toldFailure(path);
}

bool PreferenceStore::wouldFit(const QString& domain, const QVariantMap& changes, PreferenceScope scope) {
    const QString path = _paths.validatedPath(domain, scope);
    if (path.isEmpty() || scope == PreferenceScope::AnyUserCurrentHost) return false;
    QVariantMap values = storedValues({domain, scope, path});
    if (const HeldWrites* held = heldHere())
        if (const auto heldFile = held->overlay.find(path); heldFile != held->overlay.end())
            for (auto it = heldFile->second.begin(); it != heldFile->second.end(); ++it) {
                if (it.value().isValid()) values.insert(it.key(), it.value());
                else values.remove(it.key());
            }
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (!it.value().isValid()) {
            values.remove(it.key());
            continue;
        }
        const QVariant stored = PropertyList::normalized(it.value());
        if (!stored.isValid()) return false;
        values.insert(it.key(), stored);
    }
    // Far past the limit (a large import): no need to write it out to know.
    if (leastWrittenSize(values) > maxFileSize) return false;
    const std::optional<QByteArray> bytes = PropertyList::write(values);
    return bytes && bytes->size() <= maxFileSize;
}

QVariantMap PreferenceStore::forcedValues(const QString& domain, bool inPass) {
    return readOnlyFileValues({domain, PreferenceScope::User, _paths.managedPath(domain)}, Kind::Managed, inPass);
}

QVariantMap PreferenceStore::readOnlyFileValues(const DomainFile& file, Kind kind, bool inPass) {
    const QString& path = file.path;
    if (inPass) return readOnceInPass(path, [&] { return readOnlyFileValues(file, kind); });
    if (auto cached = _cache.ifCurrent(path)) return *cached;
    const FileStamp now = PreferenceFileStamp::of(path);
    auto loaded = PreferenceFiles::read(path);
    // The managed folder and the machine-wide files are not ours: a bad file
    // there is reported, never moved.
    const char* kindText = kind == Kind::Managed ? "managed" : "machine-wide";
    if (loaded.isBroken() || loaded.status == Status::Unreadable)
        BVLOG_ERROR() << "BrivelPrefs: cannot read " << kindText << " preferences " << path << ": " << loaded.problem;
    // Values that cannot be read cost only themselves.
    for (const PlistLeftOut& value : loaded.leftOut)
        BVLOG_ERROR() << "BrivelPrefs: cannot read " << keyPathText(value) << " of " << kindText << " preferences " << path
                      << " (" << leftOutProblem(value) << "); it reads as absent";
    if (loaded.status == Status::Ok || loaded.status == Status::Missing) _cache.learn(file, kind, loaded.values);
    _cache.remember(path, loaded.values, true, loaded.status == Status::Ok ? loaded.stamp : now);
    return loaded.values;
}

QVariant PreferenceStore::lookUp(const QString& domain, const QString& key, PreferenceScope scope, bool withRegistered) {
    tellAccess(Access::Kind::Read, domain, key, scope);
    const QString path = _paths.validatedPath(domain, scope);
    if (path.isEmpty()) return {};
    const QVariantMap forced = forcedValues(domain, true);
    auto it = forced.find(key);
    if (it != forced.end()) return it.value();
    // A value held by this thread's write group is what the file will hold.
    std::optional<QVariant> held;
    if (const HeldWrites* writes = heldHere())
        if (const auto file = writes->overlay.find(path); file != writes->overlay.end() && file->second.contains(key))
            held = file->second.value(key);
    const QVariant stored = held ? *held
                            : scope == PreferenceScope::AnyUserCurrentHost
                                ? readOnlyFileValues({domain, scope, path}, Kind::MachineWide, true).value(key)
                                : storedValues({domain, scope, path}, true).value(key);
    if (stored.isValid() || !withRegistered) return stored;
    return registeredDefaults(domain).value(key);
}

QVariant PreferenceStore::value(const QString& domain, const QString& key, PreferenceScope scope) {
    return lookUp(domain, key, scope, true);
}

QVariant PreferenceStore::storedValue(const QString& domain, const QString& key, PreferenceScope scope) {
    return lookUp(domain, key, scope, false);
}

void PreferenceStore::registerDefaults(const QString& domain, const QVariantMap& defaults) {
    if (PreferencePaths::fileStem(domain).isEmpty()) {
        BVLOG_ERROR() << "BrivelPrefs: refused preference domain name \"" << domain << "\"";
        return;
    }
    std::lock_guard lock(_registeredMutex);
    QVariantMap& registered = _registered[domain];
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        if (!it.value().isValid()) {
            registered.remove(it.key());
            continue;
        }
        // Read as a stored value would be: in the forms the files hold.
        const QVariant value = PropertyList::normalized(it.value());
        if (value.isValid()) registered.insert(it.key(), value);
        else
            BVLOG_ERROR() << "BrivelPrefs: cannot register a default of type " << it.value().typeName() << " for "
                          << it.key() << " of " << domain;
    }
}

QVariantMap PreferenceStore::registeredDefaults(const QString& domain) const {
    std::lock_guard lock(_registeredMutex);
    const auto it = _registered.find(domain);
    return it == _registered.end() ? QVariantMap() : it->second;
}

bool PreferenceStore::hasValue(const QString& domain, const QString& key, PreferenceScope scope) {
    return value(domain, key, scope).isValid();
}

QVariantMap PreferenceStore::values(const QString& domain, PreferenceScope scope) {
    tellAccess(Access::Kind::Read, domain, QString(), scope);
    const QString path = _paths.validatedPath(domain, scope);
    if (path.isEmpty()) return {};
    QVariantMap all = registeredDefaults(domain);
    const QVariantMap stored = scope == PreferenceScope::AnyUserCurrentHost
                                   ? readOnlyFileValues({domain, scope, path}, Kind::MachineWide, true)
                                   : storedValues({domain, scope, path}, true);
    for (auto it = stored.begin(); it != stored.end(); ++it) all.insert(it.key(), it.value());
    if (const HeldWrites* held = heldHere())
        if (const auto heldFile = held->overlay.find(path); heldFile != held->overlay.end())
            for (auto it = heldFile->second.begin(); it != heldFile->second.end(); ++it) {
                if (it.value().isValid()) all.insert(it.key(), it.value());
                else all.remove(it.key());
            }
    const QVariantMap forced = forcedValues(domain, true);
    for (auto it = forced.begin(); it != forced.end(); ++it) all.insert(it.key(), it.value());
    return all;
}

bool PreferenceStore::isForced(const QString& domain, const QString& key) {
    tellAccess(Access::Kind::Read, domain, key, PreferenceScope::User);
    if (_paths.validatedPath(domain, PreferenceScope::User).isEmpty()) return false;
    return forcedValues(domain, true).contains(key);
}

bool PreferenceStore::setValue(const QString& domain, const QString& key, const QVariant& value, PreferenceScope scope,
                               const QString& notification, PreferenceCenter center) {
    return update(domain, key, [&](const QVariant&) { return value; }, scope, notification, center);
}

bool PreferenceStore::remove(const QString& domain, const QString& key, PreferenceScope scope,
                             const QString& notification, PreferenceCenter center) {
    return update(domain, key, [](const QVariant&) { return QVariant(); }, scope, notification, center);
}

bool PreferenceStore::update(const QString& domain, const QString& key, const Change& change, PreferenceScope scope,
                             const QString& notification, PreferenceCenter center) {
    if (_paths.validatedPath(domain, scope).isEmpty()) return false;
    if (scope != PreferenceScope::AnyUserCurrentHost && forcedValues(domain).contains(key)) {
        BVLOG_ERROR() << "BrivelPrefs: " << key << " of " << domain << " is forced by management and cannot be written";
        _reports.countRefusal();
        tellAccess(Access::Kind::RefusedForced, domain, key, scope);
        return false;
    }
    if (skipsWriteBack(_paths.validatedPath(domain, scope))) return true;
    std::optional<Failure> failure;
    const QString path = _paths.writablePath(domain, scope, key + QStringLiteral(" of ") + domain, &failure);
    if (path.isEmpty()) {
        if (failure) tellFailure({domain, scope, _paths.validatedPath(domain, scope)}, {key}, *failure, namedByUserChange({key}));
        return false;
    }
    if (!notification.isEmpty()) _notices.announceChangesWith(domain, key, notification, center);
    if (HeldWrites* held = heldHere()) return hold(*held, {domain, scope, path}, key, change, notification, center);
    bool changed = false;
    const bool written = [&] {
        LockedFile file(*this, {domain, scope, path});
        for (bool firstTry = true;; firstTry = false) {
            std::optional<QVariantMap>& values = file.values;
            if (!values) {
                failure = file.failure;
                return false;
            }
            const QVariant current = values->value(key);
            // Nothing stored: change starts from the registered default, and
            // handing that back leaves the key out of the file.
            const QVariant base = current.isValid() ? current : registeredDefaults(domain).value(key);
            const QVariant requested = change(base);
            if (!requested.isValid()) {
                changed = values->remove(key) > 0;
            } else {
                const QVariant stored = PropertyList::normalized(requested);
                if (!stored.isValid()) {
                    BVLOG_ERROR() << "BrivelPrefs: cannot store a value of type " << requested.typeName() << " under "
                                  << key << " of " << domain;
                    return false;
                }
                changed = !base.isValid() || !PropertyList::equal(base, stored);
                if (changed) values->insert(key, stored);
            }
            std::optional<FileStamp> stamp = file.stamp;
            if (changed) {
                failure = _files.replace(path, *values, file.stamp, &stamp);
                if (failure && file.readAgainAfter(*failure, firstTry)) continue;
                if (failure) return false;
                _cache.learnOwnWrite(path, {key}, *values);
            }
            _cache.remember(path, *values, true, stamp);
            return true;
        }
    }();
    // Told once the lock is released.
    if (failure) tellFailure({domain, scope, path}, {key}, *failure, namedByUserChange({key}));
    if (!written) return false;
    if (changed) _reports.forgetFailure(path);
    tellAccess(Access::Kind::Written, domain, key, scope);
    if (changed) _notices.post(domain, notification, center);
    return true;
}

bool PreferenceStore::update(const QString& domain, const ChangeValues& change, PreferenceScope scope,
                             const QString& notification, PreferenceCenter center) {
    if (const QString path = _paths.validatedPath(domain, scope); !path.isEmpty() && skipsWriteBack(path)) return true;
    GroupedWrite write;
    writeValues(domain, scope, change, write);
    write.shownNames = namedByUserChange(write.keys);
    return announce(write, domain, scope, notification, center);
}

// The file part of a grouped update: safe on any thread, it tells no one
// (the set-aside file, the refused and changed keys wait in out for announce).
void PreferenceStore::writeValues(const QString& domain, PreferenceScope scope, const ChangeValues& change,
                                  GroupedWrite& out) {
    const QString path = _paths.writablePath(domain, scope, domain, &out.failure);
    if (path.isEmpty()) return;
    const QVariantMap forced = forcedValues(domain);
    LockedFile file(*this, {domain, scope, path}, &out.setAside);
    for (bool firstTry = true;; firstTry = false) {
        if (!file.values) {
            out.failure = file.failure;
            return;
        }
        if (writeValuesOnce(domain, scope, path, forced, change, file, out) ||
            !file.readAgainAfter(*out.failure, firstTry))
            return;
        out.failure.reset();
    }
}

bool PreferenceStore::writeValuesOnce(const QString& domain, PreferenceScope scope, const QString& path,
                                      const QVariantMap& forced, const ChangeValues& change, LockedFile& file,
                                      GroupedWrite& out) {
    const QVariantMap& values = *file.values;
    QVariantMap edited = values;
    change(edited);
    QStringList keys = values.keys();
    for (auto it = edited.cbegin(); it != edited.cend(); ++it)
        if (!values.contains(it.key())) keys << it.key();
    QVariantMap next = values;
    QStringList changedKeys, refusedKeys;
    for (const QString& key : std::as_const(keys)) {
        const bool removed = !edited.contains(key);
        QVariant stored;
        if (!removed) {
            stored = PropertyList::normalized(edited.value(key));
            if (!stored.isValid()) {
                BVLOG_ERROR() << "BrivelPrefs: cannot store a value of type " << edited.value(key).typeName()
                              << " under " << key << " of " << domain;
                return true;
            }
        }
        const bool same = removed ? !values.contains(key)
                                  : values.contains(key) && PropertyList::equal(values.value(key), stored);
        if (same) continue;
        if (forced.contains(key)) {
            refusedKeys << key;
            continue;
        }
        if (removed)
            next.remove(key);
        else
            next.insert(key, stored);
        changedKeys << key;
    }
    std::optional<FileStamp> stamp = file.stamp;
    if (!changedKeys.isEmpty()) {
        out.keys = changedKeys;
        out.failure = _files.replace(path, next, file.stamp, &stamp);
        if (out.failure) return !out.failure->changedSinceRead;
        _cache.learnOwnWrite(path, changedKeys, next);
    }
    _cache.remember(path, next, true, stamp);
    out.written = true;
    out.changedKeys = std::move(changedKeys);
    out.refusedKeys = std::move(refusedKeys);
    return true;
}

// The telling part, on the thread that asked for the write.
bool PreferenceStore::announce(GroupedWrite& write, const QString& domain, PreferenceScope scope,
                               const QString& notification, PreferenceCenter center) {
    if (write.setAside) _reports.report(std::move(*std::exchange(write.setAside, std::nullopt)));
    if (!write.written) {
        if (write.failure)
            tellFailure({domain, scope, _paths.filePath(domain, scope)}, write.keys, *write.failure, write.shownNames);
        return false;
    }
    if (!write.changedKeys.isEmpty()) {
        _reports.forgetFailure(_paths.filePath(domain, scope));
        if (!notification.isEmpty())
            for (const QString& key : std::as_const(write.changedKeys)) _notices.announceChangesWith(domain, key, notification, center);
    }
    for (const QString& key : std::as_const(write.refusedKeys)) {
        BVLOG_ERROR() << "BrivelPrefs: " << key << " of " << domain << " is forced by management and cannot be written";
        _reports.countRefusal();
        tellAccess(Access::Kind::RefusedForced, domain, key, scope);
    }
    for (const QString& key : std::as_const(write.changedKeys)) tellAccess(Access::Kind::Written, domain, key, scope);
    if (!write.changedKeys.isEmpty())
        _notices.post(domain, notification, center, {{QString::fromLatin1(changedKeysInfoKey), write.changedKeys}});
    return write.refusedKeys.isEmpty();
}

PreferenceStore::HeldWrites* PreferenceStore::heldHere() const {
    return _heldThread.load() == std::this_thread::get_id() ? _held.get() : nullptr;
}

bool PreferenceStore::hold(HeldWrites& held, const DomainFile& file, const QString& key, const Change& change,
                           const QString& notification, PreferenceCenter center) {
    QVariantMap& overlay = held.overlay[file.path];
    const QVariant current = overlay.contains(key) ? overlay.value(key) : storedValues(file).value(key);
    const QVariant base = current.isValid() ? current : registeredDefaults(file.domain).value(key);
    const QVariant requested = change(base);
    QVariant stored;
    if (requested.isValid()) {
        stored = PropertyList::normalized(requested);
        if (!stored.isValid()) {
            BVLOG_ERROR() << "BrivelPrefs: cannot store a value of type " << requested.typeName() << " under " << key
                          << " of " << file.domain;
            return false;
        }
        if (base.isValid() && PropertyList::equal(base, stored)) return true;
    } else if (!current.isValid()) {
        return true;
    }
    overlay.insert(key, stored);
    HeldWrites::File* target = nullptr;
    for (HeldWrites::File& entry : held.files) {
        if (entry.file.path != file.path) continue;
        if (entry.notification == notification && entry.center == center) target = &entry;
        else entry.changes.remove(key);  // held before under another notice: the last write wins
    }
    if (!target) {
        held.files.push_back({file, notification, center, {}, {}});
        target = &held.files.back();
    }
    target->changes.insert(key, stored);
    if (openUserChange.isEmpty()) target->shownNames.remove(key);
    else target->shownNames.insert(key, openUserChange);
    return true;
}

void PreferenceStore::postAfterWrites(NotificationCenter& center, const QString& name) {
    HeldWrites* held = heldHere();
    if (!held) {
        center.post(name);
        return;
    }
    const std::pair<NotificationCenter*, QString> post{&center, name};
    // The same notice asked for twice in one group is posted once.
    if (std::find(held->posts.begin(), held->posts.end(), post) == held->posts.end()) held->posts.push_back(post);
}

PreferenceStore::WriteGroup::WriteGroup(PreferenceStore& store) : _store(store) {
    if (_store.heldHere()) return;  // joins the group open on this thread
    // One group at a time: another thread's writes go straight to the files.
    std::thread::id none;
    if (!_store._heldThread.compare_exchange_strong(none, std::this_thread::get_id())) return;
    try {
        _store._held = std::make_unique<HeldWrites>();
    } catch (...) {
        _store._heldThread.store(std::thread::id());
        throw;
    }
    _opened = true;
}

PreferenceStore::WriteGroup::~WriteGroup() { commit(); }

QStringList PreferenceStore::WriteGroup::commit() {
    if (!std::exchange(_opened, false)) return {};
    std::unique_ptr<HeldWrites> held = std::move(_store._held);
    _store._heldThread.store(std::thread::id());
    std::vector<const HeldWrites::File*> entries;
    for (const HeldWrites::File& entry : held->files)
        if (!entry.changes.isEmpty()) entries.push_back(&entry);
    // Each file's entries (one per notice asked for) go one after another,
    // in the order first written; different files go side by side.
    std::vector<std::vector<std::size_t>> byFile;
    std::map<QString, std::size_t> fileIndex;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto [at, added] = fileIndex.try_emplace(entries[i]->file.path, byFile.size());
        if (added) byFile.emplace_back();
        byFile[at->second].push_back(i);
    }
    std::vector<GroupedWrite> writes(entries.size());
    runSideBySide(byFile.size(), [&](std::size_t file) {
        for (const std::size_t i : byFile[file]) {
            const QVariantMap& changes = entries[i]->changes;
            writes[i].keys = changes.keys();
            writes[i].shownNames = entries[i]->shownNames;
            _store.writeValues(
                entries[i]->file.domain, entries[i]->file.scope,
                [&changes](QVariantMap& values) {
                    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
                        if (it.value().isValid()) values.insert(it.key(), it.value());
                        else values.remove(it.key());
                    }
                },
                writes[i]);
        }
    });
    // Every file is written (or failed) before anyone hears of any: told
    // here, in the order first written, whatever finished first.
    QStringList failed;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const DomainFile& file = entries[i]->file;
        const bool kept = _store.announce(writes[i], file.domain, file.scope, entries[i]->notification, entries[i]->center);
        if (!kept && !failed.contains(file.domain)) failed << file.domain;
    }
    for (const auto& [center, name] : held->posts) center->post(name);
    return failed;
}

} // namespace Platform
