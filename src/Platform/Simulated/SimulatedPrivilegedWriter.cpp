#include "Platform/Simulated/SimulatedPrivilegedWriter.h"

#include "Platform/Scheduler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Platform {

bool SimulatedPrivilegedWriter::change(bool create, PrivilegedFile file) {
    calls.push_back({create, file});
    if (fails) return false;
    if (delayMs < 0) return true;
    if (delayMs == 0) return apply(create, file);
    Scheduler::main().postAfter(delayMs, [this, create, file] { apply(create, file); });
    return true;
}

bool SimulatedPrivilegedWriter::apply(bool create, PrivilegedFile file) const {
    const QString path = privilegedFilePath(_systemRoot, file);
    if (!create) return !QFileInfo::exists(path) || QFile::remove(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    out.write(kFlagFileContent.data(), qint64(kFlagFileContent.size()));
    out.close();
    return out.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

} // namespace Platform
