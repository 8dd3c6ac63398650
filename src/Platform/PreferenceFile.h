#pragma once

#include "Platform/PropertyList.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace Platform {

// Why a preference file could not be written (PreferenceStore::WriteFailure::Cause).
enum class PreferenceFileCause {
    DiskFull,         // no space (or quota) left
    NotWritable,      // the folder cannot be written (read-only, no permission, a read-only file system)
    FileProtected,    // the folder can be written but the file refuses to be replaced (immutable, or another user's)
    NotARegularFile,  // a folder, FIFO, socket or device where the file should be
    Unreadable,       // the file is there but cannot be read: writing over it would lose it
    Changing,         // another program is writing the file, or changed it again while it was written
    Locked,           // another program holds the file's lock (and may have changed nothing)
    TooLarge,         // the file would be over the size limit
    LockFileNotAFile, // a folder (FIFO, socket, device) where the file's lock file should be
    Other,
};

// What lies where a preference file should be.
enum class PreferenceFileKind { File, Folder, Pipe, Socket, Device };

struct PreferenceFileFailure {
    PreferenceFileCause cause = PreferenceFileCause::Other;
    QString problem;  // as logged
    // Nothing was written because the file is no longer the one the write
    // read (PreferenceFiles::replace with a read stamp): another writer
    // replaced or changed it meanwhile. Cause Changing.
    bool changedSinceRead = false;
};

// A file's identity on disk: a file replaced, rewritten or touched has
// another one, and so has one in a folder put in the place of its own (the
// device is part of it).
struct PreferenceFileStamp {
    bool exists = false;
    quint64 device = 0, inode = 0, size = 0;
    qint64 mtimeNs = 0, ctimeNs = 0;
    bool operator==(const PreferenceFileStamp&) const = default;

    static PreferenceFileStamp of(const QString& path);
};

// One read of a preference file.
struct PreferenceFileRead {
    enum class Status { Missing, Ok, Unreadable, Corrupt, TooLarge, Changing };
    Status status = Status::Missing;
    PreferenceFileCause cause = PreferenceFileCause::Unreadable;  // why an Unreadable file is so
    PreferenceFileKind found = PreferenceFileKind::File;         // what an Unreadable one is
    PreferenceFileStamp stamp;
    QVariantMap values;
    QString problem;
    std::vector<PlistLeftOut> leftOut;  // values the file holds that values lacks
    QByteArray bytes;                   // the file as read, kept only when leftOut is not empty

    // A file that does not parse or is too large to: one to set aside.
    bool isBroken() const { return status == Status::Corrupt || status == Status::TooLarge; }
};

// The files of one preference store as they lie on the disk: reading one
// (never blocking, never past the size limit), its advisory lock, the quiet
// rule for a file that does not parse, setting a file aside and replacing
// one atomically. Knows nothing of domains, caches or notices
// (PreferenceStore). Safe on any thread.
class PreferenceFiles {
public:
    // Files larger than this are neither read nor written.
    static constexpr qint64 maxFileSize = 8 * 1024 * 1024;
    // How long a file that does not parse must have been unchanged before it
    // is set aside.
    static constexpr int settleQuietMs = 2000;
    // How long a write waits for another writer's lock before it is refused.
    static constexpr int lockWaitMs = 500;
    // Once a wait for a file's lock has run out, later attempts on that lock
    // do not wait (they take it only when it is free at once) until one takes
    // it or none has met it held for this long: a burst of writes (a slider's
    // steps) waits once.
    static constexpr int lockBurstQuietMs = 2000;

    // Reads and parses the file at path; the stamp is taken from the open
    // file, so it describes exactly the bytes that were read. What is not a
    // regular file (a folder, FIFO, socket or device, also through a link)
    // is never opened: Unreadable, NotARegularFile, and what it is.
    static PreferenceFileRead read(const QString& path);
    // The cause of a failed file operation, from its errno.
    static PreferenceFileCause causeOf(int error);

    // A file that does not parse, on the quiet rule: as it is when it has
    // been seen unchanged for settleQuietMs by nowMs (the store's one clock), else
    // marked Changing; then lookAgainInMs, when set, is when the caller
    // should look at it again (once per file until lookedAgain).
    PreferenceFileRead settled(const QString& path, PreferenceFileRead read, std::int64_t nowMs,
                               std::optional<std::int64_t>& lookAgainInMs);
    // The look asked for by settled has come.
    void lookedAgain(const QString& path);
    // The file read other than not parsing: nothing more to wait for.
    void forgetUnsettled(const QString& path);

    // Holds the advisory lock (flock on "<file>.lock") of one file while it
    // lives, waiting for another holder at most the lock wait (none within a
    // burst, above) on the calling thread: nothing is left waiting once it
    // gives up. nowMs is the store's clock. The lock file is never followed:
    // one that is a symbolic link is removed and made again as a plain file;
    // anything else that is not a regular file is left alone and the lock is
    // not taken (LockFileNotAFile, naming it).
    class Lock {
    public:
        Lock(PreferenceFiles& files, const QString& file, std::int64_t nowMs);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

        bool held() const { return _fd >= 0; }
        // Why it is not held.
        PreferenceFileFailure failure() const;

    private:
        int _fd = -1;
        int _error = 0;
        QString _lockFile;  // set when the lock file is not a file
        QString _what;      // what it is
    };

    // Writes values to a temporary file beside path and renames it over
    // path, with the syncs that keep the old file or the new one across a
    // crash. Answers why it could not (the old file kept). Only under the
    // file's lock: temporary files a writer that died left are removed.
    // With read (the stamp of the file the caller read; one that does not
    // exist: there was none), the file is replaced only while it still is
    // that file, checked just before the rename (none there: the rename
    // never replaces one that came meanwhile): a writer that does not take
    // the lock (another program renaming its own file over the name, or
    // rewriting it in place) may have put its file there after the caller
    // read. Then nothing is written and the failure is Changing with
    // changedSinceRead set, for the caller to read again. written, when
    // given, is set to the stamp of the file this call made, taken from that
    // file itself, whatever lies under the name by then (a folder put in the
    // place of its own); left empty when the file was changed again at once.
    std::optional<PreferenceFileFailure> replace(const QString& path, const QVariantMap& values,
                                                 const std::optional<PreferenceFileStamp>& read = std::nullopt,
                                                 std::optional<PreferenceFileStamp>* written = nullptr);
    // The same with the file's bytes given as they are (a file put back as
    // it was).
    std::optional<PreferenceFileFailure> replace(const QString& path, const QByteArray& bytes,
                                                 const std::optional<PreferenceFileStamp>& read = std::nullopt,
                                                 std::optional<PreferenceFileStamp>* written = nullptr);
    // Removes the file at path; none there is no failure. Under the file's
    // lock. With read, only while it still is the file read (as replace).
    static std::optional<PreferenceFileFailure> remove(const QString& path,
                                                       const std::optional<PreferenceFileStamp>& read = std::nullopt);

    // Renames a file that does not parse, or is too large to, out of the way
    // to "<file>.corrupt-<UTC time>" ("too-large"); nothing is deleted. Under
    // the file's lock. Answers where the file is now, or empty.
    static QString moveAside(const QString& path, const QString& problem, bool tooLarge);
    // Copies bytes of the file at path to "<file>.unreadable-values-<UTC
    // time>", never over another file. Answers the copy, or empty.
    static QString copyAside(const QString& path, const QByteArray& bytes);

    // How long a lock is waited for (tests of many writers on a loaded machine).
    void setLockWait(int ms) { _lockWaitMs.store(ms); }
    // For tests: asked before the bytes of each write go to the disk; a
    // non-zero errno fails that write as the system would have.
    void setWriteErrorForTesting(std::function<int(const QString& file)> error);
    // For tests: asked just before each rename over a file (its bytes
    // written); a non-zero errno fails the rename as the system would have
    // (EPERM: the file is immutable).
    void setRenameErrorForTesting(std::function<int(const QString& file)> error);
    // For tests: told just after each rename over a file, before the caller
    // looks at it again (what another program may do at that moment).
    void setRenamedForTesting(std::function<void(const QString& file)> renamed);

private:
    // A file that does not parse, watched until it has been quiet long enough.
    struct Unsettled {
        PreferenceFileStamp stamp;
        std::int64_t sinceMs = 0;  // when it was first seen with this stamp
        bool lookQueued = false;
    };
    // How long the next attempt on file's lock may wait, and what it met.
    int lockWaitAt(const QString& file, std::int64_t nowMs);
    void lockTried(const QString& file, std::int64_t nowMs, bool refused);

    std::mutex _mutex;  // guards the five below
    std::map<QString, Unsettled> _unsettled;  // path -> the file
    std::map<QString, std::int64_t> _lockRefusedAt;  // path -> when a held lock last refused it
    std::function<int(const QString&)> _writeError;
    std::function<int(const QString&)> _renameError;
    std::function<void(const QString&)> _renamed;
    std::atomic<int> _lockWaitMs{lockWaitMs};
};

} // namespace Platform
