#pragma once

#include "Platform/PreferenceFile.h"
#include "Platform/PreferencePaths.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace Platform {

// What a preference store last found in each domain file it read, and what
// it last announced of each: the one memory of the files behind the store's
// reads and its check for other writers' changes. Knows nothing of reading
// the files (the store reads and tells it). Safe on any thread.
//
// - Each file's values are kept with the file's identity (device, inode,
//   size, modification and change times) they are of: they answer a read
//   only while the file under the name still has it, so a write by another
//   process shows at once. The identity is the one of the file read or
//   written, asked of that file, never of the name afterwards: a file or a
//   whole folder put in its place meanwhile is read as it is.
// - Values kept without an identity, or dropped (markStale: synchronize, a
//   look again), send the next read to the file, but are still what a file
//   still being written answers meanwhile (lastRead).
// - A known file is a domain file read at least once, with the values last
//   announced (or written, or first read): what the check for outside
//   changes compares with (changesSinceAnnounced). A file that joins them is
//   told to the known-file observer (a watcher starts watching it), on the
//   thread that read it, outside the lock.
class PreferenceCache {
public:
    using FileStamp = PreferenceFileStamp;
    // What a known file is.
    enum class Kind { Stored, Managed, MachineWide };

    // The values of path while the file is as they were kept (stamp: the
    // file as it is), none once it changed, was dropped or, with
    // completeOnly, could not be read whole.
    std::optional<QVariantMap> ifCurrent(const QString& path, bool completeOnly = false, FileStamp* stamp = nullptr) const;
    // What was last kept of path, whatever the file is now; none when nothing was.
    std::optional<QVariantMap> lastRead(const QString& path) const;
    // Keeps values as those of the file with stamp (none: read it again
    // next time); complete false: the file is there but could not be read,
    // never a base for writes.
    void remember(const QString& path, const QVariantMap& values, bool complete, const std::optional<FileStamp>& stamp);
    // The next read of path (every path: empty) goes to the file again.
    void markStale(const QString& path = {});

    // Notes a file read for the first time, with the values later changes are compared with.
    void learn(const PreferenceDomainFile& file, Kind kind, const QVariantMap& values);
    // This store wrote keys of path (after: the file's values now): not news to announce.
    void learnOwnWrite(const QString& path, const QStringList& keys, const QVariantMap& after);
    // Whether path is known and values differ from what was last announced of it.
    bool differsFromAnnounced(const QString& path, const QVariantMap& values) const;
    QStringList knownFiles() const;
    void setKnownFileObserver(std::function<void(const QString& file)> observer);

    // A known file whose values changed since last announced: the keys that changed.
    struct Changed {
        PreferenceDomainFile file;
        QStringList keys;
    };
    // Reads every known file again (readNow, outside the lock) and answers
    // those whose values differ from what was announced, which they become.
    std::vector<Changed> changesSinceAnnounced(
        const std::function<QVariantMap(const PreferenceDomainFile& file, Kind kind)>& readNow);

private:
    struct CachedFile {
        FileStamp stamp;
        QVariantMap values;
        bool complete = true;  // false: the file is there but could not be read; never a base for writes
        bool stale = false;    // read the file again, still answering these while it is being written
    };
    struct KnownFile {
        QString domain;
        PreferenceScope scope = PreferenceScope::User;
        Kind kind = Kind::Stored;
        QVariantMap announced;
    };

    mutable std::mutex _mutex;  // guards the three below
    std::map<QString, CachedFile> _cache;  // path -> what was last found in the file
    std::map<QString, KnownFile> _known;   // path -> the file
    std::function<void(const QString&)> _knownFileObserver;
};

} // namespace Platform
