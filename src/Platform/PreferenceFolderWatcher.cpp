#include "Platform/PreferenceFolderWatcher.h"

#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Scheduler.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QObject>

namespace Platform {

struct PreferenceFolderWatcher::Impl {
    Impl(PreferenceStore& s, Scheduler& sc) : store(s), scheduler(sc) {}
    PreferenceStore& store;
    Scheduler& scheduler;
    QFileSystemWatcher watcher;
    bool checkQueued = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

PreferenceFolderWatcher::PreferenceFolderWatcher(PreferenceStore& store, Scheduler& scheduler)
    : _impl(std::make_unique<Impl>(store, scheduler)) {
    QObject::connect(&_impl->watcher, &QFileSystemWatcher::directoryChanged, [this](const QString&) { changed(); });
    QObject::connect(&_impl->watcher, &QFileSystemWatcher::fileChanged, [this](const QString&) { changed(); });
    // The store times files still being written on this scheduler and looks at them again there.
    store.setScheduler(&scheduler);
    watchWhatIsKnown();
}

PreferenceFolderWatcher::~PreferenceFolderWatcher() { _impl->store.setScheduler(nullptr); }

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

void PreferenceFolderWatcher::watchWhatIsKnown() {
    QStringList wanted = _impl->store.preferenceFolders();
    for (const QString& file : _impl->store.knownFiles()) {
        wanted << file;
        const QString folder = QFileInfo(file).absolutePath();
        if (!wanted.contains(folder)) wanted << folder;
    }
    const QStringList watched = watchedPaths();
    QStringList add;
    for (const QString& path : std::as_const(wanted))
        if (!watched.contains(path) && !add.contains(path) && QFileInfo::exists(path)) add << path;
    if (add.isEmpty()) return;
    for (const QString& failed : _impl->watcher.addPaths(add))
        BVLOG_INFO() << "BrivelPrefs: cannot watch " << failed << " for other writers' changes";
}

QStringList PreferenceFolderWatcher::watchedPaths() const {
    return _impl->watcher.directories() + _impl->watcher.files();
}

} // namespace Platform
