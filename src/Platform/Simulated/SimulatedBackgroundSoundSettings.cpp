/*
 * Reads and writes the background sound settings in one preference domain and runs registered
 * blocks when watched values change. For the getters, typed() checks the type of a stored value
 * and falls back to a default, and number() adds a range. The setters hand store() what the getter
 * reads now, so an equal value is not written. A change notification for the domain leads to
 * storedValuesChanged(), which compares the store with the last snapshot and delivers the blocks
 * of the keys that differ. The mutex guards the registrations and the set of keys already logged,
 * not the snapshot.
 */
#include "Platform/Simulated/SimulatedBackgroundSoundSettings.h"

#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedService.h"
#include "Platform/ValueTransformer.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Platform {

namespace {
PreferenceStore& backgroundSoundStore() { return Services::current().preferences(); }

using BSS = SimulatedBackgroundSoundSettings;
// Only these keys are compared when the store changes. A block registered under a name missing
// here never runs, so a new setting that others must hear about needs an entry.
constexpr const char* kBackgroundSoundWatched[] = {
    BSS::kEnabled,          BSS::kRelativeVolume,        BSS::kSelectedSound,       BSS::kStopOnLock,
    BSS::kTimerEnabled,     BSS::kTimerOnlyFirstSession, BSS::kActiveTimerEndTime,  BSS::kTimerOption,
    BSS::kTimerDuration,    BSS::kTimerEndTime,          BSS::kTinnitusFilterEnabled, BSS::kTinnitusFilterPoint,
    BSS::kTinnitusFilterMode, BSS::kTinnitusBalance,
};

// A number, not a boolean (the store keeps both as numbers).
bool backgroundSoundIsNumber(const QVariant& v) {
    return ValueTransformer::isNumber(v) && v.typeId() != QMetaType::Bool;
}
} // namespace

SimulatedBackgroundSoundSettings& SimulatedBackgroundSoundSettings::shared() {
    return simulatedService<SimulatedBackgroundSoundSettings>(Services::current().backgroundSoundSettings());
}

SimulatedBackgroundSoundSettings::SimulatedBackgroundSoundSettings() {
    // Without this first snapshot, the first notification would find every watched key that has a
    // stored value changed.
    _snapshot = backgroundSoundStore().values(QString::fromLatin1(kDomain));
    _watch = Services::current().distributedCenter().observe(
        PreferenceStore::defaultNotificationName(QString::fromLatin1(kDomain)),
        [this](const Notification&) { storedValuesChanged(); });
}

QVariant SimulatedBackgroundSoundSettings::stored(const char* key) const {
    return backgroundSoundStore().value(QString::fromLatin1(kDomain), QString::fromLatin1(key));
}

bool SimulatedBackgroundSoundSettings::isForced(const char* key) const {
    return backgroundSoundStore().isForced(QString::fromLatin1(kDomain), QString::fromLatin1(key));
}

bool SimulatedBackgroundSoundSettings::isStored(const char* key) const {
    return backgroundSoundStore().storedValue(QString::fromLatin1(kDomain), QString::fromLatin1(key)).isValid();
}

// readsNow is the getter's result, defaults included: setting timerOption to 1 while nothing is
// stored equals the default of 1, so the key stays absent. An invalid readsNow turns the
// comparison off and the value is written.
void SimulatedBackgroundSoundSettings::store(const char* key, const QVariant& value, const QVariant& readsNow) {
    // Setting what the key already reads stores nothing: a sheet put back
    // untouched keeps a value stored in another form, or none at all.
    if (readsNow.isValid() && value == readsNow) return;
    backgroundSoundStore().setValue(QString::fromLatin1(kDomain), QString::fromLatin1(key), value);
}

QVariant SimulatedBackgroundSoundSettings::typed(const char* key, QMetaType::Type type, const QVariant& fallback) const {
    const QVariant value = stored(key);
    if (!value.isValid()) return fallback;
    // A Double key takes any number that is not a boolean. An Int key also refuses a double, so a
    // stored 2.0 reads as the default rather than being converted. Other types must match exactly.
    const bool fits = type == QMetaType::Double ? backgroundSoundIsNumber(value)
                      : type == QMetaType::Int  ? backgroundSoundIsNumber(value) && value.typeId() != QMetaType::Double
                                                : value.typeId() == type;
    if (fits) return value;
    // Getters may run often, so a key of the wrong type is logged only the first time: insert()
    // reports true just once for each key. The stored value itself is left alone.
    std::lock_guard lock(_mutex);
    if (_reportedKeys.insert(QString::fromLatin1(key)).second)
        BVLOG_ERROR() << "Background sounds: " << key << " is stored as " << value.typeName() << "; reading the default";
    return fallback;
}

double SimulatedBackgroundSoundSettings::number(const char* key, double fallback, double lower, double upper) const {
    const double v = typed(key, QMetaType::Double, fallback).toDouble();
    // NaN has to be caught before the clamp, which would pass it through because every comparison
    // with NaN is false. Infinities need no such test: with limits 0 and 1 they read as 0 or 1,
    // just as 1.7 reads as 1.
    if (std::isnan(v)) return fallback;
    return std::clamp(v, lower, upper);
}

bool SimulatedBackgroundSoundSettings::enabled() const { return typed(kEnabled, QMetaType::Bool, false).toBool(); }
void SimulatedBackgroundSoundSettings::setEnabled(bool on) { store(kEnabled, on, enabled()); }
double SimulatedBackgroundSoundSettings::relativeVolume() const {
    return number(kRelativeVolume, kDefaultRelativeVolume, 0, 1);
}
// The volume is written as given and limited only on reading. If 1.5 is stored it reads as 1, so
// setting 1 counts as unchanged and the 1.5 stays in the store.
void SimulatedBackgroundSoundSettings::setRelativeVolume(double volume) { store(kRelativeVolume, volume, relativeVolume()); }

BackgroundSound SimulatedBackgroundSoundSettings::selectedSound() const {
    // A missing or mistyped value becomes an empty map here, which gives an empty identifier and
    // so leads to the default sound below.
    const QVariant value = typed(kSelectedSound, QMetaType::QVariantMap, QVariant());
    const QVariantMap map = value.toMap();
    const QString identifier = map.value(QStringLiteral("Identifier")).toString();
    const int group = map.value(QStringLiteral("Group")).toInt();
    // toInt() gives 0 for a group that is missing or not a number, so the lower limit catches
    // those as well. The dereference that follows needs group 1 to have a default sound.
    if (identifier.isEmpty() || group < 1 || group > BackgroundSound::kGroupCount)
        return *BackgroundSound::defaultSoundForGroup(1);
    BackgroundSound sound{identifier, group, std::nullopt};
    // Only the presence of the key matters here: the asset is built from the sound's own
    // identifier and group, and the value stored under the key is not read.
    if (map.contains(QStringLiteral("Asset"))) sound.asset = BackgroundSoundAsset{identifier, group};
    return sound;
}

void SimulatedBackgroundSoundSettings::setSelectedSound(const BackgroundSound& sound) {
    const auto asMap = [](const BackgroundSound& sound) {
        QVariantMap map{{QStringLiteral("Identifier"), sound.identifier}, {QStringLiteral("Group"), sound.group}};
        if (sound.asset) map.insert(QStringLiteral("Asset"), sound.asset->identifier);
        return map;
    };
    // Both sounds are turned into the stored form before they are compared, so only the
    // identifier, the group and the asset's identifier decide whether anything is written.
    store(kSelectedSound, asMap(sound), asMap(selectedSound()));
}

bool SimulatedBackgroundSoundSettings::stopOnLock() const { return typed(kStopOnLock, QMetaType::Bool, false).toBool(); }
void SimulatedBackgroundSoundSettings::setStopOnLock(bool on) { store(kStopOnLock, on, stopOnLock()); }
bool SimulatedBackgroundSoundSettings::timerEnabled() const {
    return typed(kTimerEnabled, QMetaType::Bool, false).toBool();
}
void SimulatedBackgroundSoundSettings::setTimerEnabled(bool on) { store(kTimerEnabled, on, timerEnabled()); }
bool SimulatedBackgroundSoundSettings::timerOnlyFirstSession() const {
    return typed(kTimerOnlyFirstSession, QMetaType::Bool, false).toBool();
}
void SimulatedBackgroundSoundSettings::setTimerOnlyFirstSession(bool on) { store(kTimerOnlyFirstSession, on, timerOnlyFirstSession()); }
// No range is applied: any stored whole number comes back as it is, so callers must cope with
// options they do not know.
int SimulatedBackgroundSoundSettings::timerOption() const { return typed(kTimerOption, QMetaType::Int, 1).toInt(); }
void SimulatedBackgroundSoundSettings::setTimerOption(int option) { store(kTimerOption, option, timerOption()); }
double SimulatedBackgroundSoundSettings::timerDuration() const {
    const double v = typed(kTimerDuration, QMetaType::Double, 1800.0).toDouble();
    // NaN and infinity read as the default of 1800 seconds, half an hour. Zero and negative
    // durations are passed on unchanged.
    return std::isfinite(v) ? v : 1800.0;
}
void SimulatedBackgroundSoundSettings::setTimerDuration(double seconds) { store(kTimerDuration, seconds, timerDuration()); }
// Reads a moment stored as a date or as a number, and gives seconds since the start of 2001 in
// UTC. A date 90 seconds after that start gives 90000 ms / 1000 = 90.0, while a number is returned
// as stored. Dates are handled before typed(), which would log them as a wrong type and give 0. A
// result of 0 also stands for nothing stored or a number that is not finite.
double SimulatedBackgroundSoundSettings::moment(const char* key) const {
    const QVariant value = stored(key);
    if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid())
        return double(QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC).msecsTo(value.toDateTime())) / 1000.0;
    const double v = typed(key, QMetaType::Double, 0.0).toDouble();
    return std::isfinite(v) ? v : 0.0;
}

double SimulatedBackgroundSoundSettings::timerEndTime() const { return moment(kTimerEndTime); }
void SimulatedBackgroundSoundSettings::setTimerEndTime(double seconds) { store(kTimerEndTime, seconds, timerEndTime()); }
double SimulatedBackgroundSoundSettings::activeTimerEndTime() const { return moment(kActiveTimerEndTime); }
void SimulatedBackgroundSoundSettings::setActiveTimerEndTime(double seconds) {
    store(kActiveTimerEndTime, seconds, activeTimerEndTime());
}

bool SimulatedBackgroundSoundSettings::tinnitusFilterEnabled() const {
    return typed(kTinnitusFilterEnabled, QMetaType::Bool, false).toBool();
}
void SimulatedBackgroundSoundSettings::setTinnitusFilterEnabled(bool on) { store(kTinnitusFilterEnabled, on, tinnitusFilterEnabled()); }

QPointF SimulatedBackgroundSoundSettings::tinnitusFilterPoint() const {
    const QVariantMap map = typed(kTinnitusFilterPoint, QMetaType::QVariantMap, QVariantMap()).toMap();
    const auto coordinate = [&](const char* name) {
        const QVariant v = map.value(QString::fromLatin1(name));
        // A coordinate that is missing, boolean or not a number counts as 0, without affecting the
        // other one. Values outside the range are pulled in, so x = 3 reads as 1.
        const double d = backgroundSoundIsNumber(v) ? v.toDouble() : 0.0;
        return std::isnan(d) ? 0.0 : std::clamp(d, -1.0, 1.0);
    };
    return {coordinate("x"), coordinate("y")};
}

void SimulatedBackgroundSoundSettings::setTinnitusFilterPoint(const QPointF& point) {
    const auto asMap = [](const QPointF& p) {
        return QVariantMap{{QStringLiteral("x"), p.x()}, {QStringLiteral("y"), p.y()}};
    };
    // The comparison uses the point as read, with its limits applied, but the point given is what
    // gets stored: (2, 0) is written as it is and then reads as (1, 0).
    store(kTinnitusFilterPoint, asMap(point), asMap(tinnitusFilterPoint()));
}

int SimulatedBackgroundSoundSettings::tinnitusFilterMode() const {
    return typed(kTinnitusFilterMode, QMetaType::Int, 1).toInt();
}
void SimulatedBackgroundSoundSettings::setTinnitusFilterMode(int mode) { store(kTinnitusFilterMode, mode, tinnitusFilterMode()); }
double SimulatedBackgroundSoundSettings::tinnitusBalance() const { return number(kTinnitusBalance, 0.0, -1, 1); }
void SimulatedBackgroundSoundSettings::setTinnitusBalance(double balance) { store(kTinnitusBalance, balance, tinnitusBalance()); }

void SimulatedBackgroundSoundSettings::registerUpdateBlock(const QString& valueName, std::function<void()> block,
                                                           QObject* listener) {
    std::lock_guard lock(_mutex);
    // Registering does not run the block; it first runs after the next change of that key. The
    // listener is held weakly and only decides how long the registration lasts.
    _registrations.push_back({valueName, listener, std::move(block)});
}

void SimulatedBackgroundSoundSettings::storedValuesChanged() {
    const QVariantMap now = backgroundSoundStore().values(QString::fromLatin1(kDomain));
    // The snapshot is replaced before any block runs. If a block writes a setting and that leads
    // back into this method, the inner call compares against the new values and does not report
    // the same change again.
    const QVariantMap before = std::exchange(_snapshot, now);
    for (const char* name : kBackgroundSoundWatched) {
        const QString key = QString::fromLatin1(name);
        // An absent key gives an invalid value, so storing a key for the first time or removing it
        // counts as a change, even when the getter reads the same as before because the stored
        // value equals the default.
        if (before.value(key) == now.value(key)) continue;
        std::vector<std::function<void()>> blocks;
        {
            // Blocks are gathered afresh for each changed key, in the order of the watched list,
            // so a registration made by a block for an earlier key can already count for a later
            // one. The lock is released before delivery so that a block can register or read
            // settings.
            std::lock_guard lock(_mutex);
            std::erase_if(_registrations, [](const Registration& r) { return !r.listener; });
            for (const Registration& r : _registrations)
                if (r.valueName == key) blocks.push_back(r.block);
        }
        for (auto& block : blocks) updateDelivery.deliver(block);
    }
}

} // namespace Platform
