/*
 * Reads a chosen file whole into memory under a size cap. The name is judged with lstat before
 * anything is opened, and the descriptor is compared with that answer afterwards, so a file
 * swapped in between is refused. The read loop then applies the cap again to the bytes that really
 * arrive. Each refusal is logged and returned as a fresh result without content, after closing the
 * descriptor if one is open.
 */
#include "Platform/ImportFile.h"

#include "Platform/Log.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

ImportFile importRefused(const QString& path, ImportFile::Problem problem, const QString& detail) {
    BVLOG_ERROR() << "Import: not reading " << path << ": " << detail;
    ImportFile refused;
    refused.problem = problem;
    refused.detail = detail;
    return refused;
}

QString importErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// What a name that is not a regular file names, in words for the log.
QString importKindText(mode_t mode) {
    if (S_ISLNK(mode)) return QStringLiteral("a symbolic link");
    if (S_ISDIR(mode)) return QStringLiteral("a folder");
    if (S_ISFIFO(mode)) return QStringLiteral("a named pipe");
    if (S_ISSOCK(mode)) return QStringLiteral("a socket");
    return QStringLiteral("a device");
}

} // namespace

ImportFile ImportFile::read(const QString& path, qint64 maxBytes) {
    using Problem = ImportFile::Problem;
    const QByteArray name = QFile::encodeName(path);
    // The name itself first: what is not a regular file is never opened.
    struct stat seen;
    if (::lstat(name.constData(), &seen) != 0) {
        // Saved at once, since the logging and text calls that follow may overwrite errno.
        const int error = errno;
        // ENOTDIR means a parent in the path is not a folder, so nothing of that name exists
        // either.
        return importRefused(path, error == ENOENT || error == ENOTDIR ? Problem::Missing : Problem::Unreadable,
                             importErrnoText(error));
    }
    if (!S_ISREG(seen.st_mode))
        return importRefused(path, Problem::NotAPlainFile, importKindText(seen.st_mode) + QStringLiteral(", not a file"));
    if (seen.st_size > maxBytes)
        return importRefused(path, Problem::TooLarge, QStringLiteral("%1 bytes, more than %2").arg(seen.st_size).arg(maxBytes));
    // Opened as it was seen: no link followed, no wait on a FIFO put there meanwhile.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        // O_NOFOLLOW makes open fail with ELOOP when a symbolic link took the name after lstat.
        return importRefused(path, error == ELOOP ? Problem::NotAPlainFile : Problem::Unreadable, importErrnoText(error));
    }
    struct stat opened;
    // Inode and device together identify a file; a mismatch means the name now leads to another
    // one.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_ino != seen.st_ino ||
        opened.st_dev != seen.st_dev) {
        ::close(fd);
        return importRefused(path, Problem::NotAPlainFile, QStringLiteral("replaced while it was opened"));
    }
    ImportFile out;
    char piece[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, piece, sizeof piece);
        if (n < 0) {
            // A signal interrupted the read before any data came, so trying again loses nothing.
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return importRefused(path, Problem::Unreadable, importErrnoText(error));
        }
        if (n == 0) break;
        out.content.append(piece, qsizetype(n));
        // Checked after appending, so content can pass maxBytes by at most one piece before the
        // refusal; exactly maxBytes is accepted.
        if (out.content.size() > maxBytes) {
            ::close(fd);
            return importRefused(path, Problem::TooLarge, QStringLiteral("grew past %1 bytes while read").arg(maxBytes));
        }
    }
    ::close(fd);
    return out;
}

} // namespace Platform
