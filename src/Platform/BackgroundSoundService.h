#pragma once

#include "Platform/BackgroundSound.h"

#include <QMap>
#include <QObject>
#include <QPointF>
#include <QString>
#include <functional>
#include <vector>

namespace Platform {

// The hearing service's sound catalogue (Services::backgroundSoundServer()):
// the assets, their downloads and removals. Reports go to the registered
// listeners, possibly on another thread: the whole asset list with the
// progress of the assets downloading.
class BackgroundSoundServer {
public:
    using ModelUpdate = std::function<void(const std::vector<BackgroundSoundAsset>& assets,
                                           const QMap<QString, double>& progress)>;

    virtual ~BackgroundSoundServer() = default;

    // Reports to update from now on (at once when there are assets) while listener lives.
    virtual void registerForModelUpdates(QObject* listener, ModelUpdate update) = 0;
    // Asks for the asset's download; an empty identifier asks for nothing.
    virtual void downloadAsset(const QString& identifier) = 0;
    virtual void removeAsset(const QString& identifier) = 0;
    // Starts the service on demand.
    virtual void start(bool highPriority) = 0;
};

// The background-sound settings (Services::backgroundSoundSettings()): a
// change written by any process runs the blocks registered for that value,
// possibly on another thread.
class BackgroundSoundSettings {
public:
    // The settings domain the values are kept in.
    static constexpr char kDomain[] = "com.orvelle.hearing.backgroundsounds";

    // Names of the values a block may watch (also their stored keys).
    static constexpr char kEnabled[] = "Enabled";
    static constexpr char kRelativeVolume[] = "RelativeVolume";
    static constexpr char kSelectedSound[] = "SelectedSound";
    static constexpr char kStopOnLock[] = "StopOnLock";
    static constexpr char kTimerEnabled[] = "TimerEnabled";
    static constexpr char kTimerOnlyFirstSession[] = "TimerOnlyFirstSession";
    static constexpr char kActiveTimerEndTime[] = "ActiveTimerEndTime";
    static constexpr char kTimerOption[] = "TimerOption";
    static constexpr char kTimerDuration[] = "TimerDuration";
    static constexpr char kTimerEndTime[] = "TimerEndTime";
    static constexpr char kTinnitusFilterEnabled[] = "TinnitusFilterEnabled";
    static constexpr char kTinnitusFilterPoint[] = "TinnitusFilterPoint";
    static constexpr char kTinnitusFilterMode[] = "TinnitusFilterMode";
    static constexpr char kTinnitusBalance[] = "TinnitusBalance";

    static constexpr double kDefaultRelativeVolume = 0.5;

    virtual ~BackgroundSoundSettings() = default;

    virtual bool enabled() const = 0;
    virtual void setEnabled(bool on) = 0;
    virtual double relativeVolume() const = 0;
    virtual void setRelativeVolume(double volume) = 0;
    // The selected sound (the first group's default when none is stored or
    // the stored one is unknown to the catalogue).
    virtual BackgroundSound selectedSound() const = 0;
    virtual void setSelectedSound(const BackgroundSound& sound) = 0;
    virtual bool stopOnLock() const = 0;
    virtual void setStopOnLock(bool on) = 0;

    virtual bool timerEnabled() const = 0;
    virtual void setTimerEnabled(bool on) = 0;
    virtual bool timerOnlyFirstSession() const = 0;
    virtual void setTimerOnlyFirstSession(bool on) = 0;
    virtual int timerOption() const = 0;  // 0 at a time of day, 1 after a duration
    virtual void setTimerOption(int option) = 0;
    virtual double timerDuration() const = 0;  // seconds
    virtual void setTimerDuration(double seconds) = 0;
    virtual double timerEndTime() const = 0;  // seconds since 2001-01-01 UTC
    virtual void setTimerEndTime(double seconds) = 0;
    virtual double activeTimerEndTime() const = 0;
    virtual void setActiveTimerEndTime(double seconds) = 0;

    virtual bool tinnitusFilterEnabled() const = 0;
    virtual void setTinnitusFilterEnabled(bool on) = 0;
    virtual QPointF tinnitusFilterPoint() const = 0;  // each coordinate -1 to 1
    virtual void setTinnitusFilterPoint(const QPointF& point) = 0;
    virtual int tinnitusFilterMode() const = 0;  // 0 coarse, 1 fine
    virtual void setTinnitusFilterMode(int mode) = 0;
    virtual double tinnitusBalance() const = 0;  // -1 to 1
    virtual void setTinnitusBalance(double balance) = 0;

    // Whether management forces the value stored under key (one of the names
    // above): a page locks the control that would change it.
    virtual bool isForced(const char* key) const = 0;
    // Whether a value is stored under key (one of the names above); a value
    // that reads its default because nothing is stored is not.
    virtual bool isStored(const char* key) const = 0;

    // Runs block after each change of the named value while listener lives.
    virtual void registerUpdateBlock(const QString& valueName, std::function<void()> block, QObject* listener) = 0;
};

} // namespace Platform
