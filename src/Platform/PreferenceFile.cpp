#include "Platform/PreferenceFile.h"

#include "Platform/Log.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace Platform {

namespace {

using Cause = PreferenceFileCause;
using Status = PreferenceFileRead::Status;

QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }
QString lastErrorText() { return errnoText(errno); }

QByteArray encodedPath(const QString& path) { return QFile::encodeName(path); }

} // namespace

PreferenceFileCause PreferenceFiles::causeOf(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: return Cause::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM: return Cause::NotWritable;
    case EISDIR: return Cause::NotARegularFile;
    default: return Cause::Other;
    }
}

namespace {

PreferenceFileKind kindOf(mode_t mode) {
    if (S_ISREG(mode)) return PreferenceFileKind::File;
    if (S_ISDIR(mode)) return PreferenceFileKind::Folder;
    if (S_ISFIFO(mode)) return PreferenceFileKind::Pipe;
    if (S_ISSOCK(mode)) return PreferenceFileKind::Socket;
    return PreferenceFileKind::Device;
}

QString kindText(PreferenceFileKind kind) {
    switch (kind) {
    case PreferenceFileKind::File: return QStringLiteral("a file");
    case PreferenceFileKind::Folder: return QStringLiteral("a folder");
    case PreferenceFileKind::Pipe: return QStringLiteral("a named pipe");
    case PreferenceFileKind::Socket: return QStringLiteral("a socket");
    case PreferenceFileKind::Device: return QStringLiteral("a device");
    }
    return {};
}

PreferenceFileStamp stampFromStat(const struct stat& st) {
    return PreferenceFileStamp{true, quint64(st.st_dev), quint64(st.st_ino), quint64(st.st_size),
                               qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                               qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

bool writeAllTo(int fd, const QByteArray& bytes) {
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

// Takes the exclusive flock of fd, trying again until ms have passed.
// Answers 0, or the errno (EWOULDBLOCK when the time ran out). The caller's
// own thread tries: once it gives up, nothing is left waiting for the lock.
int lockWithin(int fd, int ms) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
    Clock::duration pause = std::chrono::milliseconds(1);
    for (;;) {
        int rc;
        do rc = ::flock(fd, LOCK_EX | LOCK_NB);
        while (rc != 0 && errno == EINTR);
        if (rc == 0) return 0;
        if (errno != EWOULDBLOCK) return errno;
        const Clock::time_point now = Clock::now();
        if (now >= deadline) return EWOULDBLOCK;
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
        pause = std::min<Clock::duration>(pause * 2, std::chrono::milliseconds(20));
    }
}

// "<file>.<why>-<UTC time>": where a file set aside is kept (a number is
// added when that name is taken).
QString asideName(const QString& path, const char* why) {
    return path + u'.' + QLatin1String(why) + u'-' +
           QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// Removes the temporary files of path that a writer left when it died
// (".<file name>.XXXXXX", as mkostemp names them). Only under the file's lock,
// where no other writer has one open; links and folders are left alone.
void removeStaleTemporaryFiles(const QString& path) {
    const QFileInfo info(path);
    const QRegularExpression ownTemporary(QStringLiteral("^\\.") + QRegularExpression::escape(info.fileName()) +
                                          QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    QDirIterator it(info.absolutePath(), {u'.' + info.fileName() + QStringLiteral(".??????")},
                    QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    while (it.hasNext()) {
        const QString stale = it.next();
        if (!ownTemporary.match(it.fileName()).hasMatch()) continue;
        struct stat st;
        if (::lstat(encodedPath(stale).constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(encodedPath(stale).constData()) == 0)
            BVLOG_INFO() << "BrivelPrefs: removed " << stale << ", left by a writer that stopped";
    }
}

} // namespace

PreferenceFileStamp PreferenceFileStamp::of(const QString& path) {
    struct stat st;
    if (::stat(encodedPath(path).constData(), &st) != 0) return {};
    return stampFromStat(st);
}

PreferenceFileRead PreferenceFiles::read(const QString& path) {
    PreferenceFileRead out;
    const auto notAFile = [&out](const struct stat& st) {
        out.stamp = stampFromStat(st);
        out.status = Status::Unreadable;
        out.cause = Cause::NotARegularFile;
        out.found = kindOf(st.st_mode);
        out.problem = kindText(out.found) + QStringLiteral(", not a file");
        return out;
    };
    // What is not a regular file is never opened (opening a device may do
    // something, opening a socket fails with a misleading error).
    struct stat st;
    if (::stat(encodedPath(path).constData(), &st) == 0 && !S_ISREG(st.st_mode)) return notAFile(st);
    // Never blocks: a FIFO put in place of the file meanwhile opens at once (and is not read).
    const int fd = ::open(encodedPath(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        out.status = errno == ENOENT ? Status::Missing : Status::Unreadable;
        out.problem = lastErrorText();
        return out;
    }
    if (::fstat(fd, &st) != 0) {
        out.status = Status::Unreadable;
        out.problem = lastErrorText();
        ::close(fd);
        return out;
    }
    out.stamp = stampFromStat(st);
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return notAFile(st);
    }
    const auto tooLarge = [&out](qint64 size) {
        out.status = Status::TooLarge;
        out.problem = QStringLiteral("%1 bytes, more than the %2 a preference file may hold").arg(size).arg(maxFileSize);
        return out;
    };
    if (out.stamp.exists && qint64(out.stamp.size) > maxFileSize) {
        ::close(fd);
        return tooLarge(qint64(out.stamp.size));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        out.status = Status::Unreadable;
        out.problem = file.errorString();
        return out;
    }
    // Read in pieces, never past the limit: a file growing while it is read
    // is still caught, and no buffer of the limit's size is made up front.
    QByteArray bytes;
    bytes.reserve(qsizetype(out.stamp.size));
    char piece[64 * 1024];
    for (;;) {
        const qint64 n = file.read(piece, sizeof piece);
        if (n < 0 || file.error() != QFileDevice::NoError) {
            out.status = Status::Unreadable;
            out.problem = file.errorString();
            return out;
        }
        if (n == 0) break;
        bytes.append(piece, qsizetype(n));
        if (bytes.size() > maxFileSize) return tooLarge(bytes.size());
    }
    const bool binary = PropertyList::isBinary(bytes);
    PlistResult parsed = binary ? PropertyList::readBinary(bytes, PlistUnreadableValues::LeaveOut)
                                : PropertyList::read(bytes, PlistUnreadableValues::LeaveOut);
    if (!parsed.ok()) {
        out.status = Status::Corrupt;
        out.problem = binary ? QStringLiteral("binary property list: ") + parsed.error->message
                             : QStringLiteral("line %1, column %2: %3")
                                   .arg(parsed.error->line)
                                   .arg(parsed.error->column)
                                   .arg(parsed.error->message);
    } else if (parsed.value.typeId() != QMetaType::QVariantMap) {
        out.status = Status::Corrupt;
        out.problem = QStringLiteral("the root is not a dictionary");
    } else {
        out.status = Status::Ok;
        out.values = parsed.value.toMap();
        out.leftOut = std::move(parsed.leftOut);
        if (!out.leftOut.empty()) out.bytes = std::move(bytes);
    }
    return out;
}

PreferenceFileRead PreferenceFiles::settled(const QString& path, PreferenceFileRead read, std::int64_t nowMs,
                                            std::optional<std::int64_t>& lookAgainInMs) {
    std::int64_t wait = 0;
    bool queue = false;
    {
        std::lock_guard lock(_mutex);
        const auto [it, firstSeen] = _unsettled.try_emplace(path);
        Unsettled& file = it->second;
        if (firstSeen)
            BVLOG_INFO() << "BrivelPrefs: " << path << " is incomplete (" << read.problem
                         << "); another program may still be writing it: it is read again once whole, and set aside "
                            "only when left so for "
                         << settleQuietMs << " ms";
        if (file.stamp != read.stamp) {
            file.stamp = read.stamp;
            file.sinceMs = nowMs;
        }
        wait = file.sinceMs + settleQuietMs - nowMs;
        if (wait <= 0) {
            _unsettled.erase(path);
            return read;  // quiet for long enough and still broken: set aside
        }
        queue = !std::exchange(file.lookQueued, true);
    }
    if (queue) lookAgainInMs = wait;
    read.status = Status::Changing;
    read.problem = QStringLiteral("another program is writing the file (%1)").arg(read.problem);
    return read;
}

void PreferenceFiles::lookedAgain(const QString& path) {
    std::lock_guard lock(_mutex);
    if (const auto it = _unsettled.find(path); it != _unsettled.end()) it->second.lookQueued = false;
}

void PreferenceFiles::forgetUnsettled(const QString& path) {
    std::lock_guard lock(_mutex);
    _unsettled.erase(path);
}

int PreferenceFiles::lockWaitAt(const QString& file, std::int64_t nowMs) {
    std::lock_guard lock(_mutex);
    const auto it = _lockRefusedAt.find(file);
    if (it != _lockRefusedAt.end() && nowMs - it->second < lockBurstQuietMs) return 0;
    return _lockWaitMs.load();
}

void PreferenceFiles::lockTried(const QString& file, std::int64_t nowMs, bool refused) {
    std::lock_guard lock(_mutex);
    if (refused) _lockRefusedAt[file] = nowMs;
    else _lockRefusedAt.erase(file);
}

PreferenceFiles::Lock::Lock(PreferenceFiles& files, const QString& file, std::int64_t nowMs) {
    const QByteArray path = encodedPath(file + QStringLiteral(".lock"));
    // Something else in the lock file's place (a folder, FIFO, socket or
    // device) is neither opened nor removed: the lock is not taken, naming it.
    const auto notAFile = [&](mode_t mode) {
        _error = EINVAL;
        _what = kindText(kindOf(mode));
        _lockFile = file + QStringLiteral(".lock");
        BVLOG_ERROR() << "BrivelPrefs: lock file " << _lockFile << " is " << _what << ", not a file; not writing " << file;
    };
    struct stat st;
    if (::lstat(path.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        notAFile(st.st_mode);
        return;
    }
    constexpr int flags = O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    _fd = ::open(path.constData(), flags, 0600);
    if (_fd < 0 && errno == ELOOP && ::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        BVLOG_ERROR() << "BrivelPrefs: lock file " << file << ".lock is a symbolic link; replaced by a plain file";
        ::unlink(path.constData());
        _fd = ::open(path.constData(), flags | O_EXCL, 0600);
        if (_fd < 0 && errno == EEXIST) _fd = ::open(path.constData(), flags & ~O_CREAT);  // made meanwhile by another writer
    }
    if (_fd < 0) {
        _error = errno;
        BVLOG_ERROR() << "BrivelPrefs: cannot open lock file " << file << ".lock: " << lastErrorText();
        return;
    }
    const bool stated = ::fstat(_fd, &st) == 0;
    if (!stated || !S_ISREG(st.st_mode)) {  // cannot tell, or put there meanwhile
        if (stated) notAFile(st.st_mode);
        else _error = errno;
        ::close(_fd);
        _fd = -1;
        return;
    }
    const int waitMs = files.lockWaitAt(file, nowMs);
    _error = lockWithin(_fd, waitMs);
    files.lockTried(file, nowMs, _error == EWOULDBLOCK);
    if (_error != 0) {
        if (_error == EWOULDBLOCK && waitMs > 0)
            BVLOG_ERROR() << "BrivelPrefs: " << file << " is locked by another program for more than " << waitMs
                          << " ms; not waiting longer";
        else if (_error == EWOULDBLOCK)
            BVLOG_ERROR() << "BrivelPrefs: " << file << " is still locked by another program; not waiting again yet";
        else
            BVLOG_ERROR() << "BrivelPrefs: cannot lock " << file << ": " << errnoText(_error);
        ::close(_fd);
        _fd = -1;
    }
}

PreferenceFiles::Lock::~Lock() {
    if (_fd >= 0) ::close(_fd);  // closing releases the lock
}

PreferenceFileFailure PreferenceFiles::Lock::failure() const {
    if (!_lockFile.isEmpty())
        return PreferenceFileFailure{Cause::LockFileNotAFile,
                                     QStringLiteral("the lock file %1 is %2, not a file")
                                         .arg(_lockFile, _what.isEmpty() ? QStringLiteral("something") : _what)};
    if (_error == EWOULDBLOCK)
        return PreferenceFileFailure{Cause::Locked, QStringLiteral("another program holds the file's lock")};
    return PreferenceFileFailure{PreferenceFiles::causeOf(_error), QStringLiteral("cannot lock the file: ") + errnoText(_error)};
}

std::optional<PreferenceFileFailure> PreferenceFiles::replace(const QString& path, const QVariantMap& values,
                                                             const std::optional<PreferenceFileStamp>& read,
                                                             std::optional<PreferenceFileStamp>* written) {
    QString problem;
    const std::optional<QByteArray> bytes = PropertyList::write(values, &problem);
    if (!bytes) {
        BVLOG_ERROR() << "BrivelPrefs: cannot write " << path << ": " << problem;
        return PreferenceFileFailure{Cause::Other, problem};
    }
    // Never a file this store would refuse to read: the old one stays.
    if (bytes->size() > maxFileSize) {
        problem = QStringLiteral("it would be %1 bytes, more than the %2 a preference file may hold")
                      .arg(bytes->size())
                      .arg(maxFileSize);
        BVLOG_ERROR() << "BrivelPrefs: not writing " << path << ": " << problem;
        return PreferenceFileFailure{Cause::TooLarge, problem};
    }
    return replace(path, *bytes, read, written);
}

namespace {

// Not written: the file is no longer the one read.
PreferenceFileFailure changedSinceRead(const QString& path) {
    BVLOG_INFO() << "BrivelPrefs: " << path << " changed since it was read; not writing over it";
    return PreferenceFileFailure{Cause::Changing, QStringLiteral("another program changed the file meanwhile"), true};
}

// Renames temp over path, or with read (the file the caller read) only while
// path still is that file: answers 0, the errno, or -1 when the file is no
// longer the one read. None there when read: the rename never replaces a
// file that came meanwhile (where the file system cannot say so, the check
// just before stands alone).
int renameOver(const QByteArray& temp, const QString& path, const std::optional<PreferenceFileStamp>& read) {
    const QByteArray target = encodedPath(path);
    if (read && PreferenceFileStamp::of(path) != *read) return -1;
    if (read && !read->exists) {
        if (::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) return 0;
        if (errno == EEXIST) return -1;
        if (errno != EINVAL && errno != ENOSYS) return errno;
    }
    return ::rename(temp.constData(), target.constData()) == 0 ? 0 : errno;
}

} // namespace

std::optional<PreferenceFileFailure> PreferenceFiles::replace(const QString& path, const QByteArray& bytes,
                                                             const std::optional<PreferenceFileStamp>& read,
                                                             std::optional<PreferenceFileStamp>* written) {
    if (written) written->reset();
    removeStaleTemporaryFiles(path);
    const QFileInfo info(path);
    QByteArray temp = encodedPath(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    // mkostemp creates with O_EXCL: it never follows a link nor opens what is there.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        BVLOG_ERROR() << "BrivelPrefs: cannot create a temporary file next to " << path << ": " << errnoText(error);
        return PreferenceFileFailure{PreferenceFiles::causeOf(error), errnoText(error)};
    }
    std::function<int(const QString&)> writeError, renameError;
    std::function<void(const QString&)> renamedHook;
    {
        std::lock_guard lock(_mutex);
        writeError = _writeError;
        renameError = _renameError;
        renamedHook = _renamed;
    }
    errno = 0;
    const int injected = writeError ? writeError(path) : 0;
    if (injected != 0) errno = injected;
    const bool synced = injected == 0 && writeAllTo(fd, bytes) && stampPreciseTime(fd) && ::fsync(fd) == 0;
    int error = errno;
    // The file as made, and a second descriptor of it: what it is once
    // renamed is asked of the file itself, never of its name.
    struct stat made;
    const int madeFd = synced && written && ::fstat(fd, &made) == 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    const bool closed = ::close(fd) == 0;
    if (synced && !closed) error = errno;
    const int renameInjected = synced && closed && renameError ? renameError(path) : 0;
    const int renamed = !synced || !closed ? (error != 0 ? error : EIO)
                        : renameInjected != 0 ? renameInjected
                                              : renameOver(temp, path, read);
    if (renamed == 0) {
        if (renamedHook) renamedHook(path);
        // The rename dates the file's change; a file written again since
        // (its contents or size other than made) is another file.
        struct stat now;
        if (madeFd >= 0 && ::fstat(madeFd, &now) == 0 && now.st_ino == made.st_ino && now.st_size == made.st_size &&
            now.st_mtim.tv_sec == made.st_mtim.tv_sec && now.st_mtim.tv_nsec == made.st_mtim.tv_nsec)
            *written = stampFromStat(now);
    }
    if (madeFd >= 0) ::close(madeFd);
    if (renamed != 0) {
        ::unlink(temp.constData());
        if (renamed < 0) return changedSinceRead(path);
        const QString reason = errnoText(renamed);
        BVLOG_ERROR() << "BrivelPrefs: cannot write " << path << ": " << reason;
        // The folder took the temporary file: what refuses the rename is the
        // file itself (immutable, or another user's in a shared folder).
        const bool fileRefuses = synced && closed && (renamed == EPERM || renamed == EACCES);
        return PreferenceFileFailure{fileRefuses ? Cause::FileProtected : PreferenceFiles::causeOf(renamed), reason};
    }
    // The rename is kept only once the folder is on the disk too.
    const int folder = ::open(encodedPath(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 || ::fsync(folder) != 0)
        BVLOG_ERROR() << "BrivelPrefs: cannot sync the folder of " << path << ": " << lastErrorText();
    if (folder >= 0) ::close(folder);
    return std::nullopt;
}

std::optional<PreferenceFileFailure> PreferenceFiles::remove(const QString& path,
                                                            const std::optional<PreferenceFileStamp>& read) {
    if (read && PreferenceFileStamp::of(path) != *read) return changedSinceRead(path);
    if (::unlink(encodedPath(path).constData()) == 0 || errno == ENOENT) return std::nullopt;
    const int error = errno;
    BVLOG_ERROR() << "BrivelPrefs: cannot remove " << path << ": " << errnoText(error);
    return PreferenceFileFailure{PreferenceFiles::causeOf(error), errnoText(error)};
}

QString PreferenceFiles::moveAside(const QString& path, const QString& problem, bool tooLarge) {
    const QString what = tooLarge ? QStringLiteral(" is too large to read (") : QStringLiteral(" does not parse (");
    const QString base = asideName(path, tooLarge ? "too-large" : "corrupt");
    QString target = base;
    for (int n = 2; QFileInfo::exists(target); ++n) target = base + u'-' + QString::number(n);
    if (::rename(encodedPath(path).constData(), encodedPath(target).constData()) != 0) {
        BVLOG_ERROR() << "BrivelPrefs: " << path << what << problem << ") and cannot be moved aside: " << lastErrorText();
        return {};
    }
    BVLOG_ERROR() << "BrivelPrefs: " << path << what << problem << "); moved aside to " << target;
    return target;
}

QString PreferenceFiles::copyAside(const QString& path, const QByteArray& bytes) {
    const QString base = asideName(path, "unreadable-values");
    QString target = base;
    int fd;
    for (int n = 2; (fd = ::open(encodedPath(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)) < 0 &&
                    errno == EEXIST;
         ++n)
        target = base + u'-' + QString::number(n);
    bool copied = fd >= 0 && writeAllTo(fd, bytes) && ::fsync(fd) == 0;
    if (fd >= 0) copied = ::close(fd) == 0 && copied;
    if (copied) return target;
    BVLOG_ERROR() << "BrivelPrefs: cannot copy " << path << " to " << target << ": " << lastErrorText();
    if (fd >= 0) ::unlink(encodedPath(target).constData());
    return {};
}

void PreferenceFiles::setWriteErrorForTesting(std::function<int(const QString& file)> error) {
    std::lock_guard lock(_mutex);
    _writeError = std::move(error);
}

void PreferenceFiles::setRenameErrorForTesting(std::function<int(const QString& file)> error) {
    std::lock_guard lock(_mutex);
    _renameError = std::move(error);
}

void PreferenceFiles::setRenamedForTesting(std::function<void(const QString& file)> renamed) {
    std::lock_guard lock(_mutex);
    _renamed = std::move(renamed);
}

} // namespace Platform
