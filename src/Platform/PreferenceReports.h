#pragma once

#include "Platform/PreferenceFile.h"
#include "Platform/PreferencePaths.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

namespace Platform {

// A file a preference store set aside: the user's settings in it were reset
// (all of them, or with UnreadableValues the keys listed). Unreadable: a
// file that cannot be read where it lies, left there (keptAt is file), so
// its settings read as their defaults and cannot be written.
struct PreferenceSetAsideFile {
    enum class Reason { Corrupt, TooLarge, UnreadableValues, Unreadable };
    QString domain;  // the setting group
    PreferenceScope scope = PreferenceScope::User;
    QString file;    // where it was
    QString keptAt;  // where the user's original bytes are now
    Reason reason = Reason::Corrupt;
    QString problem;  // as logged
    QStringList keys;  // UnreadableValues: the values left out ("Commands/en_US/[2]/Count"), as logged
    // Unreadable: what is there (File: a file this user may not read).
    PreferenceFileKind found = PreferenceFileKind::File;
};

// A write that failed: the settings in keys were not saved.
struct PreferenceWriteFailure {
    using Cause = PreferenceFileCause;
    QString domain;
    PreferenceScope scope = PreferenceScope::User;
    QString file;
    QStringList keys;
    Cause cause = Cause::Other;
    QString problem;  // as logged
    // Key -> what the user knows it by: the name of the control whose
    // change wrote it (PreferenceStore::UserChange). Keys written otherwise
    // have none.
    QMap<QString, QString> shownNames;
};

// What a preference store tells of its files: each file it set aside, each
// write it could not make and each failed file saved again, to the
// observers the window sets; and which write-backs were refused. Safe on any
// thread; observers are told on the thread that reports, outside the lock.
//
// - Failed writes (the disk full, a folder that cannot be written, a file
//   that is not a regular file or cannot be read, a file over the limit, ...)
//   are told to the write-failure observer with the keys not saved and a
//   cause. The cause is where the write failed: a folder that refuses the
//   temporary file is NotWritable, a file that refuses to be replaced when
//   its folder took the temporary one (immutable, another user's in a shared
//   folder) is FileProtected, another program holding the lock longer than a
//   write waits is Locked. Each cause is told once per file and key: the same
//   failure again is not told until a write of that file succeeds or fails
//   for another cause, unless it fails a key not told yet, which is told with
//   the keys told before (none of them saved), each with the name it was told
//   by. A lock file that is not a file (a folder, say) fails every write of
//   its domain file, told (LockFileNotAFile) with the lock file named. The
//   first write of a file that succeeds after its failure was told is told to
//   the recovery observer: what was told is over.
// - A write-back (PreferenceStore::WriteBack) that is refused is logged, not
//   told, and not tried again until the file changes or the user writes to
//   it (skipsWriteBack, fileChanged).
// - A file that cannot be read is reported once, as a set-aside file with
//   Reason::Unreadable, by the first read that finds it so; once read again
//   it may be reported again later.
// - Every refusal (a forced key, a failed write, a refused write-back) is
//   counted (refusedWriteCount).
class PreferenceReports {
public:
    using SetAsideObserver = std::function<void(const PreferenceSetAsideFile&)>;
    using WriteFailureObserver = std::function<void(const PreferenceWriteFailure&)>;

    // A file set aside: kept for setAsideFiles and told to the observer.
    void report(PreferenceSetAsideFile file);
    // Each file set aside from now on is told to observer once; the files
    // set aside before are told at once. A null observer stops it.
    void setSetAsideObserver(SetAsideObserver observer);
    // Every file set aside, oldest first.
    std::vector<PreferenceSetAsideFile> setAsideFiles() const;

    // A null observer stops it.
    void setWriteFailureObserver(WriteFailureObserver observer);
    void setWriteRecoveryObserver(WriteFailureObserver observer);

    // A write of file failed (counted). A write-back's failure is logged and
    // noted not to be tried again; any other is told as above.
    void tellFailure(const PreferenceDomainFile& file, const QStringList& keys, const PreferenceFileFailure& failure,
                     const QMap<QString, QString>& shownNames, bool writingBack);
    // A write of the file at path succeeded: a failure told of it is over.
    void forgetFailure(const QString& path);
    // The failure last told of the file at path that no write has ended.
    std::optional<PreferenceWriteFailure> toldFailure(const QString& path) const;
    // A read of file found it so: the report to make of a file that cannot
    // be read (once; as readable again it may be reported again later).
    std::optional<PreferenceSetAsideFile> noteRead(const PreferenceDomainFile& file, const PreferenceFileRead& read);

    // Whether a write of path is a write-back not to be tried; a write that
    // is not a write-back lets write-backs of path be tried again.
    bool skipsWriteBack(const QString& path, bool writingBack);
    // Another writer changed the file at path: its write-backs may be tried again.
    void fileChanged(const QString& path);

    // A write refused for what is not a failure of the file (a forced key).
    void countRefusal() { ++_refusedWrites; }
    quint64 refusedWriteCount() const { return _refusedWrites.load(); }

private:
    mutable std::mutex _mutex;  // guards the seven below
    std::vector<PreferenceSetAsideFile> _setAside;
    SetAsideObserver _setAsideObserver;
    WriteFailureObserver _failureObserver;
    WriteFailureObserver _recoveryObserver;
    std::map<QString, PreferenceWriteFailure> _toldFailures;  // path -> the failure last told
    std::set<QString> _toldUnreadable;  // files reported as unreadable, not read since
    std::set<QString> _refusedWriteBacks;  // files whose write-back was refused: not tried again
    std::atomic<quint64> _refusedWrites{0};
};

} // namespace Platform
