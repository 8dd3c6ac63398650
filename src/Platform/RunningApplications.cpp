/*
 * Finds which desktop entry a process was launched from by reading its environment under /proc,
 * and recognises the calling process by its pid.
 */
#include "Platform/RunningApplications.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace Platform::RunningApplications {

bool isOwnProcess(qint64 pid) { return pid == QCoreApplication::applicationPid(); }

std::optional<QString> desktopEntryIdForProcess(qint64 pid) {
    if (pid <= 0) return std::nullopt;
    const QString folder = QStringLiteral("/proc/%1").arg(pid);
    const QFileInfo info(folder);
    // The owner of the /proc folder is the process's user; a process that has exited has no
    // folder.
    if (!info.exists() || info.ownerId() != uint(::getuid())) return std::nullopt;
    QFile environment(folder + QStringLiteral("/environ"));
    if (!environment.open(QIODevice::ReadOnly)) return std::nullopt;
    // Variables are separated by NUL; the launchers' names for the entry file.
    for (const QByteArray& variable : environment.read(1 << 20).split('\0')) {
        // Both names are tried on each variable, so the first usable one in the environment's own
        // order wins.
        for (const QByteArray& prefix : {QByteArrayLiteral("GIO_LAUNCHED_DESKTOP_FILE="),
                                        QByteArrayLiteral("BAMF_DESKTOP_FILE_HINT=")}) {
            if (!variable.startsWith(prefix)) continue;
            const QString path = QString::fromLocal8Bit(variable.mid(prefix.size()));
            if (!path.endsWith(QStringLiteral(".desktop"))) continue;
            // Strips just the last suffix: "/usr/share/applications/org.example.Editor.desktop"
            // gives "org.example.Editor", where baseName() would stop at "org".
            const QString id = QFileInfo(path).completeBaseName();
            if (!id.isEmpty()) return id;
        }
    }
    return std::nullopt;
}

} // namespace Platform::RunningApplications
