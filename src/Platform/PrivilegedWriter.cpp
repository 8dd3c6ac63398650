/*
 * Changes machine-wide files by running a separate writer program through pkexec and turning its
 * exit code into a bool. The public operations build an argument list of fixed words and entry
 * names, and all of them end in runWriter(), which blocks until the process is done.
 */
#include "Platform/PrivilegedWriter.h"

#include "Platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace Platform {

QString privilegedFilePath(const QString& systemRoot, PrivilegedFile file) {
    const auto& entry = privilegedFileEntry(file);
    QString root = systemRoot;
    // Adds the separator only when missing: both "/" and "/mnt" give a path with a single slash
    // before the relative part.
    if (!root.endsWith(u'/')) root += u'/';
    return root + QString::fromLatin1(entry.relativePath.data(), qsizetype(entry.relativePath.size()));
}

PkexecPrivilegedWriter::PkexecPrivilegedWriter(QString writerPath) : _writerPath(std::move(writerPath)) {}

QString PkexecPrivilegedWriter::defaultWriterPath() {
    // Installed: <prefix>/libexec/brivel/; in the build tree: beside the host.
    const QDir appDir(QCoreApplication::applicationDirPath());
    const QString installed = appDir.filePath(QStringLiteral("../libexec/brivel/brivel-privileged-writer"));
    // The canonical path has no ".." or symbolic links left. The build-tree path is returned
    // without checking that it exists.
    if (QFileInfo::exists(installed)) return QFileInfo(installed).canonicalFilePath();
    return QDir(appDir.filePath(QStringLiteral("../Tools"))).filePath(QStringLiteral("brivel-privileged-writer"));
}

bool PkexecPrivilegedWriter::createFlagFile(PrivilegedFile file) { return run("create", file); }

bool PkexecPrivilegedWriter::removeFlagFile(PrivilegedFile file) { return run("remove", file); }

bool PkexecPrivilegedWriter::setSystemSoundsEnabled(bool on) {
    return runWriter({QStringLiteral("system-sounds"), on ? QStringLiteral("on") : QStringLiteral("off")});
}

bool PkexecPrivilegedWriter::run(const char* verb, PrivilegedFile file) {
    const auto& entry = privilegedFileEntry(file);
    return runWriter({QString::fromLatin1(verb), QString::fromLatin1(entry.name.data(), qsizetype(entry.name.size()))});
}

bool PkexecPrivilegedWriter::runWriter(const QStringList& arguments) {
    const QString pkexec = QStandardPaths::findExecutable(QStringLiteral("pkexec"));
    if (pkexec.isEmpty()) {
        BVLOG_ERROR() << "BrivelPrefs: pkexec is not installed";
        return false;
    }
    QProcess process;
    process.start(pkexec, QStringList{_writerPath} + arguments);
    // There is no time limit, because pkexec may be waiting for the user to authenticate. A
    // process that could not start or crashed also ends here, before its exit code is read.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit) return false;
    if (process.exitCode() != 0)
        BVLOG_ERROR() << "BrivelPrefs: privileged writer failed (" << process.exitCode() << ")";
    return process.exitCode() == 0;
}

} // namespace Platform
