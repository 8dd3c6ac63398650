#pragma once

#include "Platform/BackgroundSound.h"
#include "Platform/ScriptedDelivery.h"
#include "Platform/Subscription.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <mutex>
#include <set>
#include <vector>

namespace Platform {

// The background-sound settings, simulated on the preference store (domain
// "com.orvelle.hearing.backgroundsounds"): a change written by any process
// runs the blocks registered for that value, through updateDelivery (on
// another thread, as the hearing service does). A stored value of the wrong
// type reads as its default (logged once per key); a volume, balance or
// filter point that is not a number reads as its default and one out of
// range reads clamped, neither written back. A value set to what an unstored
// key reads already is not stored. Nothing plays the sounds here.
class SimulatedBackgroundSoundSettings {
public:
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

    static SimulatedBackgroundSoundSettings& shared();
    SimulatedBackgroundSoundSettings();

    ScriptedDelivery updateDelivery;

    bool enabled() const;
    void setEnabled(bool on);
    double relativeVolume() const;
    void setRelativeVolume(double volume);
    // The selected sound (the first group's default when none is stored or
    // the stored one is unknown to the catalogue).
    BackgroundSound selectedSound() const;
    void setSelectedSound(const BackgroundSound& sound);
    bool stopOnLock() const;
    void setStopOnLock(bool on);

    bool timerEnabled() const;
    void setTimerEnabled(bool on);
    bool timerOnlyFirstSession() const;
    void setTimerOnlyFirstSession(bool on);
    int timerOption() const;  // 0 at a time of day, 1 after a duration
    void setTimerOption(int option);
    double timerDuration() const;  // seconds
    void setTimerDuration(double seconds);
    double timerEndTime() const;  // seconds since 2001-01-01 UTC
    void setTimerEndTime(double seconds);
    double activeTimerEndTime() const;
    void setActiveTimerEndTime(double seconds);

    bool tinnitusFilterEnabled() const;
    void setTinnitusFilterEnabled(bool on);
    QPointF tinnitusFilterPoint() const;  // each coordinate -1 to 1
    void setTinnitusFilterPoint(const QPointF& point);
    int tinnitusFilterMode() const;  // 0 coarse, 1 fine
    void setTinnitusFilterMode(int mode);
    double tinnitusBalance() const;  // -1 to 1
    void setTinnitusBalance(double balance);

    // Whether management forces the value stored under key (one of the names
    // above): a page locks the control that would change it.
    bool isForced(const char* key) const;

    // Runs block after each change of the named value while listener lives.
    void registerUpdateBlock(const QString& valueName, std::function<void()> block, QObject* listener);

private:
    QVariant stored(const char* key) const;
    // Stores value under key. A key not stored yet stays unstored while value
    // is what it reads already (readsNow, its default): setting a value to
    // what it shows, as a sheet's Cancel does, adds no key nobody changed.
    void store(const char* key, const QVariant& value, const QVariant& readsNow = QVariant());
    // The stored value when it has the type; else the default, logged.
    QVariant typed(const char* key, QMetaType::Type type, const QVariant& fallback) const;
    double number(const char* key, double fallback, double lower, double upper) const;
    void storedValuesChanged();

    QVariantMap _snapshot;
    Subscription _watch;
    mutable std::mutex _mutex;
    struct Registration {
        QString valueName;
        QPointer<QObject> listener;
        std::function<void()> block;
    };
    std::vector<Registration> _registrations;
    mutable std::set<QString> _reportedKeys;
};

} // namespace Platform
