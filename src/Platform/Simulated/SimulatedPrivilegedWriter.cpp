/*
 * Records each request and then, as scripted, refuses it, accepts it without effect, makes it at
 * once or posts it to the scheduler. Making the change touches real files under the system root: a
 * property list for the system sounds, a flag file otherwise.
 */
#include "Platform/Simulated/SimulatedPrivilegedWriter.h"

#include "Platform/PropertyList.h"
#include "Platform/Scheduler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QVariantMap>

namespace Platform {

bool SimulatedPrivilegedWriter::change(bool create, PrivilegedFile file) {
    calls.push_back({create, file});
    if (fails) return false;
    if (delayMs < 0) return true;
    if (delayMs == 0) return apply(create, file);
    // True is answered before the change is made, so the result of the late apply reaches nobody.
    // The task holds this, so the writer must live until it has run.
    _scheduler.postAfter(delayMs, [this, create, file] { apply(create, file); });
    return true;
}

bool SimulatedPrivilegedWriter::apply(bool create, PrivilegedFile file) const {
    const QString path = privilegedFilePath(_systemRoot, file);
    if (!privilegedFileEntry(file).isFlagFile) {
        QVariantMap values;
        for (std::string_view key : kSystemSoundKeys) values.insert(QString::fromLatin1(key.data(), qsizetype(key.size())), create);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile out(path);
        const auto bytes = PropertyList::write(values);
        if (!bytes || !out.open(QIODevice::WriteOnly)) return false;
        out.write(*bytes);
        return out.commit();
    }
    // Removing a flag file that is not there counts as success.
    if (!create) return !QFileInfo::exists(path) || QFile::remove(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    out.write(kFlagFileContent.data(), qint64(kFlagFileContent.size()));
    out.close();
    return out.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

} // namespace Platform
