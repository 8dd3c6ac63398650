/*
 * Simulates the downloading and removal of sound assets by moving their installed and downloading
 * flags. downloadAsset() marks an asset and starts step(), which posts itself again on the main
 * scheduler until the asset is installed, fails or is no longer downloading. Changes to the assets
 * or their progress end in reportNow(), which gives live listeners a copy of the whole list and
 * progress map. One mutex guards the state and is released before delivery, since a listener may
 * run on the calling thread and call back.
 */
#include "Platform/Simulated/SimulatedBackgroundSoundServer.h"

#include "Platform/Log.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedService.h"

#include <algorithm>

namespace Platform {

SimulatedBackgroundSoundServer& SimulatedBackgroundSoundServer::shared() {
    return simulatedService<SimulatedBackgroundSoundServer>(Services::current().backgroundSoundServer());
}

// A step may still be waiting on the scheduler. Ending the lifeline makes its token false, so the
// step returns before it touches this object.
SimulatedBackgroundSoundServer::~SimulatedBackgroundSoundServer() { _lifeline.end(); }

// Call with _mutex held. The result points into _assets, so use it only inside the same locked
// scope: setAssets() replaces the list and would leave it dangling. An unknown identifier gives
// null.
BackgroundSoundAsset* SimulatedBackgroundSoundServer::find(const QString& identifier) {
    const auto found = std::find_if(_assets.begin(), _assets.end(),
                                    [&](const BackgroundSoundAsset& a) { return a.identifier == identifier; });
    return found != _assets.end() ? &*found : nullptr;
}

void SimulatedBackgroundSoundServer::setAssets(std::vector<BackgroundSoundAsset> assets) {
    {
        std::lock_guard lock(_mutex);
        _assets = std::move(assets);
    }
    reportNow();
}

std::vector<BackgroundSoundAsset> SimulatedBackgroundSoundServer::assets() const {
    std::lock_guard lock(_mutex);
    return _assets;
}

void SimulatedBackgroundSoundServer::report(const QMap<QString, double>& progress) {
    {
        std::lock_guard lock(_mutex);
        // Replaces the whole progress map and leaves the assets' own flags as they are, so the two
        // can be made to disagree.
        _progress = progress;
    }
    reportNow();
}

void SimulatedBackgroundSoundServer::failDownload(const QString& identifier) {
    std::lock_guard lock(_mutex);
    // The mark is taken by the next step of the download, not by the request, so it also works on
    // a download already under way.
    _failing.insert(identifier);
}

void SimulatedBackgroundSoundServer::stallDownload(const QString& identifier) {
    std::lock_guard lock(_mutex);
    // Unlike a failure mark, this one is taken when a download starts. Set during a running
    // download, it waits for the next one that starts.
    _stalling.insert(identifier);
}

void SimulatedBackgroundSoundServer::registerForModelUpdates(QObject* listener, ModelUpdate update) {
    std::vector<BackgroundSoundAsset> assets;
    QMap<QString, double> progress;
    {
        std::lock_guard lock(_mutex);
        // The listener is added and the state copied under one lock, so a change made after this
        // point reaches it through a later report.
        _listeners.push_back({listener, update});
        assets = _assets;
        progress = _progress;
    }
    // A new listener hears the catalogue as it stands.
    if (!assets.empty()) delivery.deliver([update, assets, progress] { update(assets, progress); });
}

void SimulatedBackgroundSoundServer::reportNow() {
    std::vector<ModelUpdate> updates;
    std::vector<BackgroundSoundAsset> assets;
    QMap<QString, double> progress;
    {
        std::lock_guard lock(_mutex);
        std::erase_if(_listeners, [](const Listener& l) { return !l.object; });
        for (const Listener& l : _listeners) updates.push_back(l.update);
        assets = _assets;
        progress = _progress;
    }
    for (auto& update : updates) delivery.deliver([update, assets, progress] { update(assets, progress); });
}

void SimulatedBackgroundSoundServer::downloadAsset(const QString& identifier) {
    bool stalls = false;
    {
        std::lock_guard lock(_mutex);
        // Requests are recorded before they are checked, so empty, unknown, installed and already
        // downloading identifiers appear in the list although they start nothing.
        _downloadRequests << identifier;
        BackgroundSoundAsset* asset = identifier.isEmpty() ? nullptr : find(identifier);
        if (!asset || asset->installed || asset->downloading) return;
        asset->downloading = true;
        _progress[identifier] = 0.0;
        stalls = _stalling.erase(identifier) > 0;
    }
    reportNow();
    // The report above shows 0.0. The steps then give 0.25, 0.5, 0.75 and 1.0 at 500 ms intervals,
    // so the asset is installed about 2000 ms after the request. A stalled download gets no step
    // and stays marked as downloading at 0.0.
    if (!stalls) step(identifier, kDownloadStep);
}

void SimulatedBackgroundSoundServer::step(const QString& identifier, double progress) {
    Scheduler::main().postAfter(kDownloadStepMs, [this, alive = _lifeline.token(), identifier, progress] {
        if (!alive) return;
        bool more = false;
        {
            std::lock_guard lock(_mutex);
            BackgroundSoundAsset* asset = find(identifier);
            // The asset may have been removed, or the list replaced, while this step waited. The
            // chain then ends without a report.
            if (!asset || !asset->downloading) return;
            // Failure is tested before completion, so a mark set just before the last step still
            // stops the asset from being installed.
            if (_failing.erase(identifier) > 0) {
                BVLOG_INFO() << "Background sounds: the download of " << identifier << " failed";
                asset->downloading = false;
                _progress.remove(identifier);
            } else if (progress >= 1.0) {
                asset->downloading = false;
                asset->installed = true;
                // An installed asset keeps its progress entry at 1.0, while a failed or removed
                // one loses its entry.
                _progress[identifier] = 1.0;
            } else {
                _progress[identifier] = progress;
                more = true;
            }
        }
        // The report leaves from the service's own thread, as a real download's would.
        reportNow();
        if (more) step(identifier, progress + kDownloadStep);
    });
}

void SimulatedBackgroundSoundServer::removeAsset(const QString& identifier) {
    {
        std::lock_guard lock(_mutex);
        _removals << identifier;
        BackgroundSoundAsset* asset = find(identifier);
        if (!asset) return;
        asset->installed = false;
        // Clearing this flag also ends a running download, because its waiting step finds the flag
        // off and returns.
        asset->downloading = false;
        _progress.remove(identifier);
    }
    reportNow();
}

void SimulatedBackgroundSoundServer::start(bool) {
    std::lock_guard lock(_mutex);
    ++_starts;
}

QStringList SimulatedBackgroundSoundServer::downloadRequests() const {
    std::lock_guard lock(_mutex);
    return _downloadRequests;
}

QStringList SimulatedBackgroundSoundServer::removals() const {
    std::lock_guard lock(_mutex);
    return _removals;
}

int SimulatedBackgroundSoundServer::starts() const {
    std::lock_guard lock(_mutex);
    return _starts;
}

} // namespace Platform
