#pragma once

#include <QStringList>
#include <memory>

namespace Platform {

class PreferenceStore;
class Scheduler;

// Watches the preference folders (the user's, the host scope's, the managed
// and the machine-wide one, and the folder of every domain file the store
// has read), the folder above each, and those domain files themselves, and
// on any change asks the store, on the main queue and once per burst of
// changes, to announce what other writers changed
// (PreferenceStore::checkForOutsideChanges). Files are mostly replaced by
// rename, which the folders show; one rewritten in place shows on the file;
// a folder renamed away or made anew shows in the folder above. A watch
// follows the folder by its path: one replaced under its name is watched
// anew at the next check, which then looks once more. A folder that does
// not exist yet shows through the nearest folder above it that does. A file
// the store reads for the first time is watched from the next main-queue turn.
class PreferenceFolderWatcher {
public:
    PreferenceFolderWatcher(PreferenceStore& store, Scheduler& scheduler);
    ~PreferenceFolderWatcher();
    PreferenceFolderWatcher(const PreferenceFolderWatcher&) = delete;
    PreferenceFolderWatcher& operator=(const PreferenceFolderWatcher&) = delete;

    // What a change on the disk runs: a check on a later main-queue turn
    // (tests call it in place of the disk).
    void changed();
    QStringList watchedPaths() const;

private:
    void check();
    void watchWhatIsKnown();

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Platform
