#pragma once

#include "Platform/BackgroundSoundService.h"
#include "Platform/Lifeline.h"
#include "Platform/ScriptedDelivery.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace Platform {

// The hearing service's asset side, simulated: the assets of the sound
// catalogue, downloads and removals. No network is used: a download reports
// its progress in steps of kDownloadStep every kDownloadStepMs on the
// scheduler, then installs the asset; a test may make one fail or stall.
// Reports go to the registered listeners through delivery (on another
// thread unless scripted otherwise): the whole asset list with the progress
// of the assets downloading.
class SimulatedBackgroundSoundServer : public BackgroundSoundServer {
public:
    static constexpr int kDownloadStepMs = 500;
    static constexpr double kDownloadStep = 0.25;

    static SimulatedBackgroundSoundServer& shared();
    ~SimulatedBackgroundSoundServer() override;

    ScriptedDelivery delivery;

    // Scripted state: the assets, reported to the listeners at once.
    void setAssets(std::vector<BackgroundSoundAsset> assets);
    std::vector<BackgroundSoundAsset> assets() const;
    // Reports progress for assets as given (to script odd reports).
    void report(const QMap<QString, double>& progress);
    // The next download of identifier fails after its first step, or stalls.
    void failDownload(const QString& identifier);
    void stallDownload(const QString& identifier);

    // Reports to update from now on (at once when there are assets) while listener lives.
    void registerForModelUpdates(QObject* listener, ModelUpdate update) override;

    // Asks for the asset's download; an empty identifier asks for nothing.
    void downloadAsset(const QString& identifier) override;
    void removeAsset(const QString& identifier) override;
    // Starts the service on demand.
    void start(bool highPriority) override;

    QStringList downloadRequests() const;
    QStringList removals() const;
    int starts() const;

private:
    BackgroundSoundAsset* find(const QString& identifier);
    void step(const QString& identifier, double progress);
    void reportNow();

    mutable std::mutex _mutex;
    std::vector<BackgroundSoundAsset> _assets;
    QMap<QString, double> _progress;
    std::set<QString> _failing, _stalling;
    QStringList _downloadRequests, _removals;
    int _starts = 0;
    struct Listener {
        QPointer<QObject> object;
        ModelUpdate update;
    };
    std::vector<Listener> _listeners;
    Platform::Lifeline _lifeline;
};

} // namespace Platform
