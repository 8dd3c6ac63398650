#pragma once

#include "Platform/PrivilegedFiles.h"

#include <QString>

namespace Platform {

// Creates and removes the machine-wide flag files, and writes the
// machine-wide system-sound keys. Only the fixed list of PrivilegedFiles.h
// can be named. Blocking: called off the main thread.
class PrivilegedWriter {
public:
    virtual ~PrivilegedWriter() = default;
    virtual bool createFlagFile(PrivilegedFile file) = 0;
    virtual bool removeFlagFile(PrivilegedFile file) = 0;
    // Gives every key of kSystemSoundKeys the value on, in the machine-wide
    // preferences of the accessibility domain.
    virtual bool setSystemSoundsEnabled(bool on) = 0;
};

// Runs brivel-privileged-writer through pkexec.
class PkexecPrivilegedWriter final : public PrivilegedWriter {
public:
    explicit PkexecPrivilegedWriter(QString writerPath);
    bool createFlagFile(PrivilegedFile file) override;
    bool removeFlagFile(PrivilegedFile file) override;
    bool setSystemSoundsEnabled(bool on) override;

    // Where the installed writer lives, next to the running executable.
    static QString defaultWriterPath();

private:
    bool run(const char* verb, PrivilegedFile file);
    bool runWriter(const QStringList& arguments);
    QString _writerPath;
};

// The absolute path of a flag file under a system root.
QString privilegedFilePath(const QString& systemRoot, PrivilegedFile file);

} // namespace Platform
