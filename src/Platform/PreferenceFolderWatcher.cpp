#include "Platform/PreferenceFolderWatcher.h"

#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QObject>

#include <atomic>

namespace Platform {

struct PreferenceFolderWatcher::Impl {
    Impl(PreferenceStore& s, Scheduler& sc) : store(s), scheduler(sc) {}
    PreferenceStore& store;
    Scheduler& scheduler;
    QFileSystemWatcher watcher;
    bool checkQueued = false;
    // Shared with the store's known-file observer, which any thread may run.
    struct Queue {
        std::atomic<bool> watchQueued{false};
    };
    std::shared_ptr<Queue> queue = std::make_shared<Queue>();
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

PreferenceFolderWatcher::PreferenceFolderWatcher(PreferenceStore& store, Scheduler& scheduler)
    : _impl(std::make_unique<Impl>(store, scheduler)) {
    QObject::connect(&_impl->watcher, &QFileSystemWatcher::directoryChanged, [this](const QString&) { changed(); });
    QObject::connect(&_impl->watcher, &QFileSystemWatcher::fileChanged, [this](const QString&) { changed(); });
    // A file read for the first time (on any thread) is watched from the next main-queue turn.
    store.setKnownFileObserver([this, queue = _impl->queue, scheduler = &scheduler,
                                alive = std::weak_ptr<bool>(_impl->alive)](const QString&) {
        if (queue->watchQueued.exchange(true)) return;
        scheduler->post([this, queue, alive] {
            if (alive.expired()) return;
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
    _impl->scheduler.post([this, alive = std::weak_ptr<bool>(_impl->alive)] {
        if (!alive.expired()) check();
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

} // namespace

void PreferenceFolderWatcher::watchWhatIsKnown() {
    QStringList wanted;
    const auto want = [&wanted](const QString& path) {
        if (!path.isEmpty() && !wanted.contains(path)) wanted << path;
    };
    for (const QString& folder : _impl->store.preferenceFolders()) want(watchableFolder(folder));
    for (const QString& file : _impl->store.knownFiles()) {
        if (QFileInfo::exists(file)) want(file);
        want(watchableFolder(QFileInfo(file).absolutePath()));
    }
    const QStringList watched = watchedPaths();
    QStringList gone, add;
    for (const QString& path : watched)
        if (!wanted.contains(path)) gone << path;
    for (const QString& path : std::as_const(wanted))
        if (!watched.contains(path)) add << path;
    if (!gone.isEmpty()) _impl->watcher.removePaths(gone);
    if (add.isEmpty()) return;
    for (const QString& failed : _impl->watcher.addPaths(add))
        BVLOG_INFO() << "BrivelPrefs: cannot watch " << failed << " for other writers' changes";
    // What changed there before the watch began shows no event: look once.
    changed();
}

QStringList PreferenceFolderWatcher::watchedPaths() const {
    return _impl->watcher.directories() + _impl->watcher.files();
}

} // namespace Platform
