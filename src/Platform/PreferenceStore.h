#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "Platform/Lifeline.h"
#include "Platform/PreferenceCache.h"
#include "Platform/PreferenceFile.h"
#include "Platform/PreferenceNotices.h"
#include "Platform/PreferencePaths.h"
#include "Platform/PreferenceReports.h"

namespace Platform {

class NotificationCenter;
class Scheduler;

// Preference domains kept as XML property-list files, one file per domain.
// The store reads, writes and checks for other writers' changes through its
// parts, each of which states its own edges and guards its own state:
// PreferencePaths (which names become which files), PreferenceFiles (the
// file on the disk: read, lock, quiet rule, set aside, atomic replace),
// PreferenceCache (what was last found in each file and announced of it),
// PreferenceNotices (change notifications) and PreferenceReports (what is
// told of files set aside and of writes not made). The store itself keeps
// the registered defaults and the write group open on a thread.
//
// - Forced values: <managedRoot>/<domain>.plist overrides reads in every
//   scope and cannot be written (the write is refused, logged, and answers false).
// - Registered defaults (registerDefaults) answer a read of a key that has
//   neither a forced nor a stored value; they live in this store only and
//   are never written to a file nor announced.
// - Names: see PreferencePaths; a refused name is logged and never becomes
//   a path.
// - Reads are cached per file (PreferenceCache) and checked against the
//   file's identity on every read, so a write by another process shows at
//   once; within a read pass (ReadPass: a render, a settings object's load)
//   on the pass's first read of the file. synchronize() drops the cache:
//   later reads go to the files again (what a file still being written
//   answers meanwhile is still what was last read from it, below).
// - Writes take an advisory lock (flock on "<file>.lock"), re-read the file
//   (unless its identity shows it unchanged since this store last read or
//   wrote it), change one key (or several: the grouped update), write a
//   temporary file ".<file name>.XXXXXX" in the same folder, flush, fsync,
//   rename it over the file and fsync the folder, so a crash leaves the old
//   file or the new one. Writers of different keys lose nothing, across store
//   instances and processes. Only that one file is written; temporary files
//   of that file left by a writer that died are removed on the way (under
//   the lock no other writer has one open).
// - A write replaces the file only if it still is the file the write read
//   (the same inode, size and times; none there when there was none),
//   checked under the lock just before the rename: another program that
//   does not take the lock (one renaming its own file over the name, a
//   folder of settings put back, a writer rewriting the file in place) may
//   have put its file there since. Otherwise the write reads the file again,
//   makes its change on what that holds (change and the grouped update's
//   change run again, on the values read anew: they must answer from what
//   they are given) and tries once more; a file changed again by then is
//   left as it is and the write refused, told as another program changing
//   it (Changing). So a write never drops keys another program put there,
//   and a write-back into a folder just made empty (the defaults a page
//   shows) is no loss either: a file put there after it replaces it whole,
//   and one put there while it is written is read and kept. What a write
//   leaves in the cache is the file it read or made (PreferenceCache): a
//   file or a whole folder put in its place just after is read as it is,
//   and the next write merges into that.
// - Symbolic links: neither the lock file nor a temporary file is ever
//   followed. A lock file that is a symbolic link is removed and made again
//   as a plain file; temporary files are created only where nothing exists.
//   (A domain file that is a link is read through it and replaced by a plain
//   file on the next write.)
// - A domain file that is not a regular file (a folder, FIFO, socket or
//   device) is never opened, and one that cannot be read (no permission) is
//   not read: the domain is logged as unreadable, reads answer as empty and
//   writes are refused (told, see below). The first read that finds it so
//   reports it (SetAsideFile, Reason::Unreadable: which file, and what is
//   there or why), so the window says so at start, not only once a change
//   is refused; it is reported again only after it has been read since.
// - Binary property lists are read as well as XML ones; the file is written
//   back in the XML form on the next write.
// - The size limit is one for reading and writing (maxFileSize). A file over
//   it is not parsed but set aside (below); a write that would make a file
//   over it is refused and told, and the old file is kept. wouldFit() answers
//   beforehand whether changes would still fit.
// - A file that does not parse may be one another program is still writing
//   in place (truncated, then written in parts, without this lock). It is set
//   aside only once it has been unchanged (the same identity) for
//   settleQuietMs, as watched by this store on its one clock (setScheduler:
//   virtual time in tests, so they run the rule as it ships; a file's own
//   modification time, a clock of another kind, is not asked). Until then it is left where it
//   is: reads answer what was last read from it (nothing when it was never
//   read whole; synchronize() does not forget it), so a page reading again
//   after its change was refused shows what the file held, and the file
//   written whole again is compared with that (a change announced, the same
//   values none). Writes are refused and told (Changing), and the store looks
//   at it again once the quiet time may have passed (a timer on the
//   scheduler; the folder watcher's next change comes first when the writer
//   finishes). The main thread never sleeps for it.
// - The lock is waited for at most lockWaitMs, on the writing thread (no
//   thread is left waiting behind it): a lock another program holds longer
//   (a stuck writer) refuses the write, keeps the old file and tells it
//   (Locked, "another program holds the file's lock"). Once a wait has
//   run out, the writes of that file that follow (a slider's steps) do not
//   wait again until one takes the lock or none has come for
//   lockBurstQuietMs: they are refused at once while it is held. A read that
//   needs the lock answers what was last read.
// - A write that changes a value posts its change notification
//   (PreferenceNotices) after the lock is released. A write of the stored
//   value writes nothing and posts nothing.
// - Changes made by other writers (another process, a tool replacing the
//   file or the whole folder) are announced by checkForOutsideChanges(),
//   which a folder watcher (PreferenceFolderWatcher) calls on the main queue:
//   each domain file this store has read is read again, and one whose values
//   differ from what was last announced or written (PreferenceCache) has its
//   change delivered in this process only (PreferenceNotices), and its
//   refused write-backs may be tried again. This store's own write, which reads the
//   file anew under its lock, has that check run on the next main-queue
//   turn (with a scheduler) when it finds values another writer changed, so
//   the pages show them even when no watcher saw the change. (A plain read
//   does not: whoever reads on a notice knows of the change already.)
// - A file that does not parse (or whose root is not a dictionary) and has
//   been quiet for settleQuietMs is renamed to "<file>.corrupt-<UTC time>",
//   logged, reported (SetAsideFile) and read as empty. A file over maxFileSize is not parsed at all: it is renamed to
//   "<file>.too-large-<UTC time>", logged and reported the same way. Forced
//   values are never moved (the managed folder is not ours): a bad file there
//   is logged and reads as empty.
// - A file that parses but holds values the codec cannot hold (an integer
//   beyond 64 bits, a date out of range, ...; reals that are not finite are
//   held, in both forms) loses only those: each is logged and reads as
//   absent, the other keys read as stored. An array never closes up over an
//   item it loses: such an array is lost whole (the key that holds it), so no
//   later item takes another's place. Under the file's lock the original is copied to
//   "<file>.unreadable-values-<UTC time>" and the file is written again
//   without them, so the copy is made once, every reader finds the same
//   settings, and the store reports it (SetAsideFile). A forced file keeps
//   its other forced keys; the bad ones are logged.
// - Failed writes (the disk full, a folder that cannot be written, a file
//   that is not a regular file or cannot be read, a file over the limit, ...)
//   answer false, keep the old file, are logged and told as PreferenceReports
//   states (WriteFailure: the keys not saved, each with the name the user's
//   change gave it, and the cause). A write-back (WriteBack, below) that is
//   refused is logged, not told, and not tried again until the file changes
//   or the user writes to it; what the page reads back meanwhile is what the
//   file holds (or what was last read from a file still being written), so
//   nothing shows a value that was not stored.
class PreferenceStore {
public:
    using Locations = PreferencePaths::Locations;

    // The domain every application shares (text sizes, menu sizes).
    static constexpr const auto& globalDomain = PreferencePaths::globalDomain;
    // Files larger than this are set aside unread.
    static constexpr qint64 maxFileSize = PreferenceFiles::maxFileSize;

    // A file this store set aside; a write that failed (PreferenceReports).
    using SetAsideFile = PreferenceSetAsideFile;
    using SetAsideObserver = PreferenceReports::SetAsideObserver;
    using WriteFailure = PreferenceWriteFailure;
    using WriteFailureObserver = PreferenceReports::WriteFailureObserver;

    // center, systemCenter: where change notifications go; null means the
    // distributed (system-wide) centre of the services current at the time
    // of the post.
    explicit PreferenceStore(Locations locations, NotificationCenter* center = nullptr,
                             NotificationCenter* systemCenter = nullptr);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The forced value when there is one, else the stored one, else the
    // registered default; invalid when none.
    QVariant value(const QString& domain, const QString& key, PreferenceScope scope = PreferenceScope::User);
    bool hasValue(const QString& domain, const QString& key, PreferenceScope scope = PreferenceScope::User);
    // As value(), without the registered defaults: what is in force in the
    // files (what an undo puts back; invalid when the key is absent there).
    QVariant storedValue(const QString& domain, const QString& key, PreferenceScope scope = PreferenceScope::User);
    // The whole domain: the registered defaults, the stored values over
    // them and the forced ones over both.
    QVariantMap values(const QString& domain, PreferenceScope scope = PreferenceScope::User);
    bool isForced(const QString& domain, const QString& key);

    // Values that answer reads of domain (in every scope) for keys with
    // neither a forced nor a stored value. Merged into what was registered
    // before (a key registered again takes the new value; an invalid value
    // takes the key out). Never written, and nothing is posted.
    void registerDefaults(const QString& domain, const QVariantMap& defaults);
    QVariantMap registeredDefaults(const QString& domain) const;

    // Stores value under key; an invalid QVariant removes the key. Answers
    // whether the store now holds the value (true also when nothing changed).
    bool setValue(const QString& domain, const QString& key, const QVariant& value,
                  PreferenceScope scope = PreferenceScope::User, const QString& notification = {},
                  PreferenceCenter center = PreferenceCenter::Distributed);
    bool remove(const QString& domain, const QString& key, PreferenceScope scope = PreferenceScope::User,
                const QString& notification = {}, PreferenceCenter center = PreferenceCenter::Distributed);
    // Read-modify-write of one key under the domain's lock: change gets the
    // value stored at this moment (the registered default when none is
    // stored; invalid when neither) and returns the new one (invalid
    // removes); handing back what it got writes nothing. It must not call
    // back into the store.
    using Change = std::function<QVariant(const QVariant& current)>;
    bool update(const QString& domain, const QString& key, const Change& change,
                PreferenceScope scope = PreferenceScope::User, const QString& notification = {},
                PreferenceCenter center = PreferenceCenter::Distributed);

    // Several keys of a domain in one write, under the domain's lock:
    // change gets the values stored at this moment (neither forced values
    // nor registered defaults laid over them) and edits them in place
    // (insert, replace, remove). What it changed is written in one atomic
    // replace and announced in one notification whose user info lists the
    // changed keys under changedKeysInfoKey. A changed key that management forces keeps its
    // value (refused and logged, as a single write is); a value the format
    // cannot hold refuses the whole write. Answers whether every change was
    // kept (true also when nothing changed). change must not call back into
    // the store.
    using ChangeValues = std::function<void(QVariantMap& values)>;
    bool update(const QString& domain, const ChangeValues& change, PreferenceScope scope = PreferenceScope::User,
                const QString& notification = {}, PreferenceCenter center = PreferenceCenter::Distributed);
    static constexpr const auto& changedKeysInfoKey = PreferenceNotices::changedKeysInfoKey;

    // Writes that go together (one step of a control that sets many
    // applications at once). While a group is open, the single-key writes
    // (setValue, remove, update of one key) this thread makes are checked at
    // once, as always (a forced key or a value the format cannot hold is
    // refused and answers false), and held; this thread's reads see them.
    // commit() writes each file once: one atomic replace and sync and one
    // notification listing its changed keys (per notification name asked
    // for), then posts what postAfterWrites queued. Different files are
    // written side by side on a few threads of the store's own; commit
    // waits for every one, and only then tells, on its own thread and in
    // the order the files were first written, each file set aside, each
    // refused key and each notification, so the outcome does not depend on
    // which file finished first, and one file's failure neither hides nor
    // undoes another's write. It answers the domains whose file could not
    // be written (logged; their held values are lost and reads show what is
    // stored). A group opened while one is open on this thread joins it;
    // the destructor commits what is not committed.
    class WriteGroup {
    public:
        explicit WriteGroup(PreferenceStore& store);
        ~WriteGroup();
        WriteGroup(const WriteGroup&) = delete;
        WriteGroup& operator=(const WriteGroup&) = delete;
        QStringList commit();

    private:
        PreferenceStore& _store;
        bool _opened = false;  // false: joined an open group, or committed
    };
    // Reads that go together: one pass of a page or a settings object over
    // its settings. While a pass is open on a thread, the reads that thread
    // makes through value, storedValue, hasValue, values and isForced look
    // at each file (its identity on disk) once, on the first read of it, and
    // then answer from what this store last found in it, so the pass sees one
    // state of each file. A change another writer makes meanwhile shows from
    // the first read after the pass. This store's own writes show at once
    // (with what they found in the file), and writes never rely on the pass:
    // they read the file under its lock as always. A pass opened while one
    // is open on the thread joins it; it ends with the outermost.
    class ReadPass {
    public:
        ReadPass();
        ~ReadPass();
        ReadPass(const ReadPass&) = delete;
        ReadPass& operator=(const ReadPass&) = delete;
    };

    // Writes that store what a read has just found (a page writing back the
    // value it shows, so that a key nothing stored holds is stored from then
    // on), made while a WriteBack is open on this thread. A refused
    // write-back ends the attempt: it is logged and counted as refused, but
    // not told to the write-failure observer (it is not the user's change),
    // and from then on write-backs of that file are not tried: they
    // write nothing, count no refusal, tell nothing and answer true (the
    // caller shows what it read, which is all the write-back would have
    // stored). So a page that writes back when it reads, and reads again
    // when a write is refused, cannot loop. Write-backs of the file are tried
    // again after a write of it that is not a write-back (the user's next
    // change) or once another writer changes it (checkForOutsideChanges).
    class WriteBack {
    public:
        WriteBack();
        ~WriteBack();
        WriteBack(const WriteBack&) = delete;
        WriteBack& operator=(const WriteBack&) = delete;
    };

    // The user's change through a control, made while one is open on this
    // thread: each key its writes fail to save is told with the name the
    // control shows (WriteFailure::shownNames), so the user reads the setting
    // as the window names it. A write group keeps the name a write was held
    // under. The innermost one open names the change.
    class UserChange {
    public:
        explicit UserChange(const QString& shownName);
        ~UserChange();
        UserChange(const UserChange&) = delete;
        UserChange& operator=(const UserChange&) = delete;

        // The name of the user's change open on this thread; empty when none is.
        static QString openName();
        // f, to run as the user's change named name (an undo step's).
        template <class F>
        static auto named(QString name, F f) {
            return [name = std::move(name), f = std::move(f)](auto&&... args) mutable {
                const UserChange change(name);
                return f(std::forward<decltype(args)>(args)...);
            };
        }
        // f, to run later as the user's change open now: the write a change
        // makes once its confirmation, authorisation or delay is over.
        template <class F>
        static auto carried(F f) {
            return named(openName(), std::move(f));
        }

    private:
        QString _outer;
    };

    // Posts name on center now, or, while a write group is open on this
    // thread, once its files are written (a notice never comes before the
    // values it announces; the same notice asked for again is posted once).
    void postAfterWrites(NotificationCenter& center, const QString& name);

    // Later reads go to the files again (domain empty: every domain).
    void synchronize(const QString& domain = {});

    // Whether the domain's file, with changes made to what it holds now (an
    // invalid value removes its key), would still be within maxFileSize;
    // false too when the name is refused.
    bool wouldFit(const QString& domain, const QVariantMap& changes, PreferenceScope scope = PreferenceScope::User);

    // Reads again every domain file this store has read that changed since
    // (another writer's doing) and delivers its change notifications in this
    // process, on this thread (the main one). Answers the domains announced.
    QStringList checkForOutsideChanges();
    // A change of key (every key of domain when key is empty) made by
    // another writer is also announced as notification on center: the
    // notification the settings holding key listen for. Writes that name a
    // notification note it for their keys on the way.
    void announceChangesWith(const QString& domain, const QString& key, const QString& notification,
                             PreferenceCenter center = PreferenceCenter::Distributed);
    // The folders domain files lie in: the user's, the host scope's, the
    // managed and the machine-wide one (applications' containers are found
    // through knownFiles).
    QStringList preferenceFolders() const;
    // The files checkForOutsideChanges looks at: every domain file read so
    // far (a watcher watches them as well as their folders).
    QStringList knownFiles() const;
    // Told, on the thread that read it, of each file that joins knownFiles
    // (a watcher starts watching it). A null observer stops it.
    void setKnownFileObserver(std::function<void(const QString& file)> observer);

    // How long a file that does not parse must have been unchanged before it
    // is set aside (see above).
    static constexpr int settleQuietMs = PreferenceFiles::settleQuietMs;
    // How long a write waits for another writer's lock before it is refused.
    static constexpr int lockWaitMs = PreferenceFiles::lockWaitMs;
    // How long a burst of writes that met a held lock lasts (see above).
    static constexpr int lockBurstQuietMs = PreferenceFiles::lockBurstQuietMs;
    // The one clock of this store, and the queue that looks again at a file
    // still being written: the scheduler of the services that own the store
    // (null: the steady clock, and such a file is looked at again on the next
    // read or check). Not owned.
    void setScheduler(Scheduler* scheduler);

    // Each file set aside from now on is told to observer once, on the
    // thread that found it (a write group's: the committing thread), after
    // the file's lock is released; the files set
    // aside before are told at once. A null observer stops it.
    void setSetAsideObserver(SetAsideObserver observer);
    // Every file this store set aside, oldest first.
    std::vector<SetAsideFile> setAsideFiles() const;

    // Each failed write from now on is told to observer (see WriteFailure),
    // on the thread that wrote (a write group's: the committing thread),
    // after the file's lock is released. A null observer stops it.
    void setWriteFailureObserver(WriteFailureObserver observer);
    // Each write that succeeds on a file whose failure was told, from now
    // on, is told to observer with that failure (what was told is over), on
    // the thread that wrote, after the lock is released. A null observer stops it.
    void setWriteRecoveryObserver(WriteFailureObserver observer);
    // The failure last told of the domain's file that no save has ended
    // yet (why a write of it was just refused); none when there is none.
    std::optional<WriteFailure> writeFailure(const QString& domain, PreferenceScope scope = PreferenceScope::User) const;
    // For tests of many writers at once on a loaded machine, where a lock
    // may be held longer than lockWaitMs by a writer that is not stuck: how
    // long this store waits for it instead.
    void setLockWaitForTesting(int ms);
    // How many writes this store refused so far (a forced key, a failed
    // write), on any thread: a caller that compares it before and after its
    // writes learns whether one was refused, however its writer reports it.
    quint64 refusedWriteCount() const { return _reports.refusedWriteCount(); }
    // For tests: asked before the bytes of each write go to the disk; a
    // non-zero errno fails that write as the system would have.
    void setWriteErrorForTesting(std::function<int(const QString& file)> error);
    // For tests: asked just before each rename over a domain file; a
    // non-zero errno fails it as the system would have (EPERM: the file is
    // immutable).
    void setRenameErrorForTesting(std::function<int(const QString& file)> error);
    // For tests: told just after each rename over a domain file, before the
    // store looks at it again (what another program may do at that moment).
    void setRenamedForTesting(std::function<void(const QString& file)> renamed);

    // The file behind a domain, or empty when the name is refused.
    QString filePath(const QString& domain, PreferenceScope scope = PreferenceScope::User) const {
        return _paths.filePath(domain, scope);
    }
    // The managed file that forces values of a domain, or empty when the name is refused.
    QString managedFilePath(const QString& domain) const { return _paths.managedFilePath(domain); }

    // What stores are asked, for tests that audit what a page reads and
    // writes: every store of the process tells the one observer, on the
    // thread that asked, of each key read (Read; a whole domain read has no
    // key), each value written (Written) and each write refused because
    // management forces the key (RefusedForced). A null observer stops it.
    struct Access {
        enum class Kind { Read, Written, RefusedForced };
        Kind kind = Kind::Read;
        QString domain;
        QString key;
        PreferenceScope scope = PreferenceScope::User;
    };
    using AccessObserver = std::function<void(const Access&)>;
    static void setAccessObserver(AccessObserver observer);
    static QString defaultNotificationName(const QString& domain) {
        return PreferenceNotices::defaultNotificationName(domain);
    }
    // A plain reverse-DNS identifier (what may become a file name as it is).
    static bool isValidDomainName(const QString& name) { return PreferencePaths::isValidDomainName(name); }
    // Exactly globalDomain.
    static bool isGlobalDomain(const QString& name) { return PreferencePaths::isGlobalDomain(name); }
    // This machine's identifier for host-scope files: the machine id, or the
    // host name when there is none.
    static QString thisHostId() { return PreferencePaths::thisHostId(); }

private:
    using FileStamp = PreferenceFileStamp;
    using Failure = PreferenceFileFailure;
    using DomainFile = PreferenceDomainFile;
    using Kind = PreferenceCache::Kind;
    struct PendingReport;
    struct LockedFile;
    struct HeldWrites;
    // What a grouped update did to its file, until it is told.
    struct GroupedWrite {
        bool written = false;  // false: not written (logged)
        QStringList changedKeys, refusedKeys;
        std::optional<SetAsideFile> setAside;
        std::optional<Failure> failure;  // set when not written
        QStringList keys;                // the keys it was to write, for a failure's report
        QMap<QString, QString> shownNames;  // of the keys, as the user's change named them
    };

    // A grouped update in two halves: writeValues writes the file and tells
    // no one (any thread); announce reports, logs and posts what it did
    // (the thread that asked) and answers whether every change was kept.
    void writeValues(const QString& domain, PreferenceScope scope, const ChangeValues& change, GroupedWrite& out);
    // One try of writeValues on file as read: false when the replace found
    // the file changed since it was read (out.failure says so).
    bool writeValuesOnce(const QString& domain, PreferenceScope scope, const QString& path, const QVariantMap& forced,
                         const ChangeValues& change, LockedFile& file, GroupedWrite& out);
    bool announce(GroupedWrite& write, const QString& domain, PreferenceScope scope, const QString& notification,
                  PreferenceCenter center);
    // The writes held by the group open on this thread; null when none is.
    HeldWrites* heldHere() const;
    bool hold(HeldWrites& held, const DomainFile& file, const QString& key, const Change& change,
              const QString& notification, PreferenceCenter center);
    QVariant lookUp(const QString& domain, const QString& key, PreferenceScope scope, bool withRegistered);
    // The values of the file at path as read: within an open read pass (see
    // ReadPass), a file the pass has looked at already answers what this
    // store last found in it, without looking again.
    QVariantMap readOnceInPass(const QString& path, const std::function<QVariantMap()>& read);
    // With inPass, a file the open read pass has looked at is not looked at again.
    QVariantMap storedValues(const DomainFile& file, bool inPass = false);
    QVariantMap forcedValues(const QString& domain, bool inPass = false);
    // A file that is not ours (managed, machine-wide): read, never moved.
    QVariantMap readOnlyFileValues(const DomainFile& file, Kind kind, bool inPass = false);
    // stamp: the file the values were read from (none there: the file was
    // missing or is moved aside).
    std::optional<QVariantMap> loadLocked(const DomainFile& file, std::optional<SetAsideFile>& setAside,
                                          std::optional<Failure>& failure, FileStamp& stamp);
    // A file that does not parse, on the quiet rule (PreferenceFiles::settled),
    // looked at again on the scheduler when it may have settled.
    PreferenceFileRead settled(const QString& path, PreferenceFileRead read);
    std::int64_t nowMs() const;
    void lookAgainAfter(const QString& path, std::int64_t delayMs);
    // stamp: the file as written again (as read when it could not be).
    std::optional<QVariantMap> leaveOutUnreadableValues(const DomainFile& file, const PreferenceFileRead& read,
                                                        std::optional<SetAsideFile>& setAside, FileStamp& stamp);
    QVariantMap recoverLocked(const DomainFile& file);
    // A failed write of file, told (or, writing back, logged) with the name
    // of the user's change of each key.
    void tellFailure(const DomainFile& file, const QStringList& keys, const Failure& failure,
                     const QMap<QString, QString>& shownNames);
    // keys, each with the name of the user's change open on this thread (none: empty).
    static QMap<QString, QString> namedByUserChange(const QStringList& keys);
    // Whether a write of path is a write-back not to be tried (WriteBack).
    bool skipsWriteBack(const QString& path);
    // A file a write read anew holds values other than those last announced:
    // the check that announces them runs on the next main-queue turn.
    void checkSoonIfChanged(const QString& path, const QVariantMap& values);

    PreferencePaths _paths;
    PreferenceNotices _notices;
    PreferenceFiles _files;  // the files on the disk
    PreferenceCache _cache;
    PreferenceReports _reports;
    // The open write group: only its thread touches _held.
    std::atomic<std::thread::id> _heldThread{};
    std::unique_ptr<HeldWrites> _held;
    mutable std::mutex _registeredMutex;  // guards _registered
    std::map<QString, QVariantMap> _registered;  // domain -> registered defaults
    std::atomic<bool> _checkQueued{false};
    std::atomic<Scheduler*> _scheduler{nullptr};
    // Tells this store apart in a thread's read pass (an address may be reused).
    const std::uint64_t _serial;
    Lifeline _lifeline;  // declared last: ends first
};

} // namespace Platform
