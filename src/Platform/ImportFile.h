#pragma once

#include <QByteArray>
#include <QString>

namespace Platform {

// A file the user chose to import, read whole: the one way every import form
// opens its file. Only the chosen name itself, and only a regular file: a
// symbolic link is not followed (it may point at a private file the user can
// read but never meant to copy into the settings), and a folder, FIFO, socket
// or device is not opened. The file is opened without blocking and read
// never past maxBytes, so one that grows meanwhile is refused too.
struct ImportFile {
    enum class Problem {
        None,
        Missing,        // nothing of that name
        NotAPlainFile,  // a symbolic link, folder, FIFO, socket or device
        Unreadable,     // no permission, or the read failed
        TooLarge,       // more than maxBytes
    };
    QByteArray content;
    Problem problem = Problem::None;
    QString detail;  // the system's words, as logged

    bool ok() const { return problem == Problem::None; }

    static ImportFile read(const QString& path, qint64 maxBytes);
};

} // namespace Platform
