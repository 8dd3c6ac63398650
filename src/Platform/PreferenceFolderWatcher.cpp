#include "Platform/PreferenceFolderWatcher.h"

#include "Platform/Lifeline.h"
#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QObject>

#include <atomic>
#include <map>
#include <optional>
#include <sys/stat.h>

namespace Platform {

struct PreferenceFolderWatcher::Impl {
    Impl(PreferenceStore& s, Scheduler& sc) : store(s), scheduler(sc) {}
    PreferenceStore& store;
    Scheduler& scheduler;
    QFileSystemWatcher watcher;
    // What each watched path was when its watch began: a watch follows the
    // file or folder, not the name, so one replaced under the name (renamed
    // away, made anew) is watched again.
    std::map<QString, std::pair<quint64, quint64>> identities;  // path -> device, inode
    bool checkQueued = false;
    // Shared with the store's known-file observer, which any thread may run.
    struct Queue {
        std::atomic<bool> watchQueued{false};
    };
    std::shared_ptr<Queue> queue = std::make_shared<Queue>();
    Lifeline lifeline;
};

PreferenceFolderWatcher::PreferenceFolderWatcher(PreferenceStore& store, Scheduler& scheduler)
    : _impl(std::make_unique<Impl>(store, scheduler)) {
    QObject::connect(&_impl->watcher, &QFileSystemWatcher::directoryChanged, [this](const QString&) { changed(); });
    QObject::connect(&_impl->watcher, &QFileSystemWatcher::fileChanged, [this](const QString&) { changed(); });
    // A file read for the first time (on any thread) is watched from the next main-queue turn.
    store.setKnownFileObserver([this, queue = _impl->queue, scheduler = &scheduler,
                                alive = _impl->lifeline.token()](const QString&) {
        if (queue->watchQueued.exchange(true)) return;
        scheduler->post([this, queue, alive] {
            if (!alive) return;
            queue->watchQueued = false;
            watchWhatIsKnown();
        });
    });
    watchWhatIsKnown();
}

PreferenceFolderWatcher::~PreferenceFolderWatcher() {
    _impl->store.setKnownFileObserver({});
}

void PreferenceFolderWatcher::changed() {
    if (_impl->checkQueued) return;
    _impl->checkQueued = true;
    _impl->scheduler.post([this, alive = _impl->lifeline.token()] {
        if (alive) check();
    });
}

void PreferenceFolderWatcher::check() {
    _impl->checkQueued = false;
    _impl->store.checkForOutsideChanges();
    watchWhatIsKnown();
}

namespace {

// The folder itself, or while it does not exist the nearest folder above it
// that does: its creation shows there.
QString watchableFolder(const QString& folder) {
    QFileInfo info(folder);
    while (!info.exists() && !info.isRoot()) info.setFile(info.absolutePath());
    return info.exists() ? info.absoluteFilePath() : QString();
}

std::optional<std::pair<quint64, quint64>> identityOf(const QString& path) {
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return std::pair<quint64, quint64>{quint64(st.st_dev), quint64(st.st_ino)};
}

} // namespace

void PreferenceFolderWatcher::watchWhatIsKnown() {
    QStringList wanted;
    const auto want = [&wanted](const QString& path) {
        if (!path.isEmpty() && !wanted.contains(path)) wanted << path;
    };
    // Each folder, and the one above it, where renaming it away or making it
    // anew shows.
    const auto wantFolder = [&](const QString& folder) {
        const QString watchable = watchableFolder(folder);
        want(watchable);
        if (watchable == QFileInfo(folder).absoluteFilePath()) want(watchableFolder(QFileInfo(watchable).absolutePath()));
    };
    for (const QString& folder : _impl->store.preferenceFolders()) wantFolder(folder);
    for (const QString& file : _impl->store.knownFiles()) {
        if (QFileInfo::exists(file)) want(file);
        wantFolder(QFileInfo(file).absolutePath());
    }
    const QStringList watched = watchedPaths();
    QStringList gone, add;
    for (const QString& path : watched) {
        // No longer wanted, or no longer what the watch began on.
        const bool same = wanted.contains(path) && identityOf(path) == _impl->identities[path];
        if (!same) gone << path;
    }
    for (const QString& path : std::as_const(wanted))
        if (!watched.contains(path) || gone.contains(path)) add << path;
    if (!gone.isEmpty()) _impl->watcher.removePaths(gone);
    for (const QString& path : std::as_const(gone)) _impl->identities.erase(path);
    if (add.isEmpty()) return;
    const QStringList failed = _impl->watcher.addPaths(add);
    for (const QString& path : std::as_const(add)) {
        if (failed.contains(path)) {
            BVLOG_INFO() << "BrivelPrefs: cannot watch " << path << " for other writers' changes";
            continue;
        }
        if (const auto identity = identityOf(path)) _impl->identities[path] = *identity;
    }
    // What changed there before the watch began shows no event: look once.
    changed();
}

QStringList PreferenceFolderWatcher::watchedPaths() const {
    return _impl->watcher.directories() + _impl->watcher.files();
}

} // namespace Platform
