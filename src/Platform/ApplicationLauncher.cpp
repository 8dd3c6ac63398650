/*
 * Opens applications and files by path and finds applications by identifier, in a real and a
 * simulated form. The real launcher starts desktop entries and executables as detached processes
 * and leaves other files to the desktop's opener. The simulated one starts nothing: it records
 * each request and answers from the paths registered or placed beforehand.
 */
#include "Platform/ApplicationLauncher.h"

#include "Platform/DesktopEntry.h"
#include "Platform/Log.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

namespace Platform {

namespace {
bool isDesktopEntry(const QString& path) { return path.endsWith(QStringLiteral(".desktop")); }

bool start(const QString& path, const QProcessEnvironment& extra) {
    QStringList command = isDesktopEntry(path) ? DesktopEntryLauncher::commandOf(path) : QStringList{path};
    // An unreadable entry or an empty command line ends here; takeFirst() below needs at least one
    // element.
    if (command.isEmpty()) return false;
    QProcess process;
    process.setProgram(command.takeFirst());
    process.setArguments(command);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Inserted after the system environment, so a variable present in both takes the extra value.
    env.insert(extra);
    process.setProcessEnvironment(env);
    return process.startDetached();
}
} // namespace

// Commas in the command line are kept (a settings-file reader splits there).
QStringList DesktopEntryLauncher::commandOf(const QString& desktopFile) {
    const std::optional<DesktopEntry> entry = DesktopEntry::read(desktopFile);
    if (!entry) return {};
    QString exec = entry->exec;
    // Field codes stand for files or names a caller would fill in, and there are none here:
    // "viewer --new %U" loses its %U and splits into viewer and --new.
    exec.remove(QRegularExpression(QStringLiteral("%[fFuUdDnNickvm]")));
    return QProcess::splitCommand(exec.trimmed());
}

QStringList DesktopEntryLauncher::applicationPathsForIdentifier(const QString& identifier) const {
    // A desktop-entry id never holds a path separator.
    if (identifier.isEmpty() || identifier.contains(u'/')) return {};
    // One identifier can give several paths, one for each applications folder that holds the
    // entry.
    return QStandardPaths::locateAll(QStandardPaths::ApplicationsLocation, identifier + QStringLiteral(".desktop"));
}

bool DesktopEntryLauncher::open(const QString& path) {
    // Nothing there opens nothing (the desktop's opener would still start).
    if (!QFileInfo::exists(path)) return false;
    if (isDesktopEntry(path) || QFileInfo(path).isExecutable()) return start(path, {});
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopEntryLauncher::openWithEnvironment(const QString& path, const QProcessEnvironment& extra) {
    return start(path, extra);
}

void SimulatedApplicationLauncher::registerApplication(const QString& identifier, const QString& path) {
    _registered.emplace_back(identifier, path);
}

QStringList SimulatedApplicationLauncher::applicationPathsForIdentifier(const QString& identifier) const {
    QStringList paths;
    for (const auto& [id, path] : _registered)
        if (id == identifier) paths << path;
    return paths;
}

void SimulatedApplicationLauncher::placeAt(const QString& path) { _placed << path; }

bool SimulatedApplicationLauncher::opens(const QString& path) const {
    if (_placed.contains(path)) return true;
    return std::any_of(_registered.begin(), _registered.end(), [&](const auto& entry) { return entry.second == path; });
}

bool SimulatedApplicationLauncher::open(const QString& path) {
    // Recorded before the answer is known, so refused requests appear in opened too.
    opened.push_back({path, {}});
    return opens(path);
}

bool SimulatedApplicationLauncher::openWithEnvironment(const QString& path, const QProcessEnvironment& extra) {
    opened.push_back({path, extra});
    return opens(path);
}

} // namespace Platform
