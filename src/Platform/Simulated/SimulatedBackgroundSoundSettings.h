#pragma once

#include "Platform/BackgroundSoundService.h"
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
// type reads as its default (logged once per key; the two end times read a
// date as the moment it names); a volume, balance or
// filter point that is not a number reads as its default and one out of
// range reads clamped, neither written back. A value set to what an unstored
// key reads already is not stored. Nothing plays the sounds here.
class SimulatedBackgroundSoundSettings : public BackgroundSoundSettings {
public:
    static SimulatedBackgroundSoundSettings& shared();
    SimulatedBackgroundSoundSettings();

    ScriptedDelivery updateDelivery;

    bool enabled() const override;
    void setEnabled(bool on) override;
    double relativeVolume() const override;
    void setRelativeVolume(double volume) override;
    // The selected sound (the first group's default when none is stored or
    // the stored one is unknown to the catalogue).
    BackgroundSound selectedSound() const override;
    void setSelectedSound(const BackgroundSound& sound) override;
    bool stopOnLock() const override;
    void setStopOnLock(bool on) override;

    bool timerEnabled() const override;
    void setTimerEnabled(bool on) override;
    bool timerOnlyFirstSession() const override;
    void setTimerOnlyFirstSession(bool on) override;
    int timerOption() const override;  // 0 at a time of day, 1 after a duration
    void setTimerOption(int option) override;
    double timerDuration() const override;  // seconds
    void setTimerDuration(double seconds) override;
    double timerEndTime() const override;  // seconds since 2001-01-01 UTC
    void setTimerEndTime(double seconds) override;
    double activeTimerEndTime() const override;
    void setActiveTimerEndTime(double seconds) override;

    bool tinnitusFilterEnabled() const override;
    void setTinnitusFilterEnabled(bool on) override;
    QPointF tinnitusFilterPoint() const override;  // each coordinate -1 to 1
    void setTinnitusFilterPoint(const QPointF& point) override;
    int tinnitusFilterMode() const override;  // 0 coarse, 1 fine
    void setTinnitusFilterMode(int mode) override;
    double tinnitusBalance() const override;  // -1 to 1
    void setTinnitusBalance(double balance) override;

    // Whether management forces the value stored under key (one of the names
    // above): a page locks the control that would change it.
    bool isForced(const char* key) const override;
    bool isStored(const char* key) const override;

    // Runs block after each change of the named value while listener lives.
    void registerUpdateBlock(const QString& valueName, std::function<void()> block, QObject* listener) override;

private:
    QVariant stored(const char* key) const;
    // A moment in seconds since 2001-01-01 UTC, stored as a number or as a
    // date (a property list's own form of a moment); 0 for anything else.
    double moment(const char* key) const;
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
