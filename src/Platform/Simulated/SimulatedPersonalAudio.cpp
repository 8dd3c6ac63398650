/*
 * Keeps personal audio settings in one domain of the preference store and runs registered blocks
 * when a stored value changes. Getters read the store on each call, and setters of stored values
 * write to it without firing blocks themselves. Instead, the store's change notification leads to
 * storedValuesChanged, which compares the domain with _snapshot and fires the names that differ.
 * Transparency values are kept per address, in nested dictionaries under one key. The hearing
 * assist and hearing protection flags are separate: they live in memory under _mutex and are not
 * written to the store.
 */
#include "Platform/Simulated/SimulatedPersonalAudio.h"

#include "Platform/HearingNotifications.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedService.h"
#include "Platform/Support/BVAudio.h"

#include <QVariant>
#include <limits>
#include <utility>

namespace Platform {

namespace {
const QString kPersonalAudioTransparencyKey = QStringLiteral("Transparency");

// No configuration is encoded as an invalid QVariant, which personalAudioDecode reads back as no
// configuration. The three field names must stay the same in both functions.
QVariant personalAudioEncode(const std::optional<PersonalAudioConfiguration>& configuration) {
    if (!configuration) return {};
    return QVariantMap{{QStringLiteral("level"), configuration->level},
                       {QStringLiteral("shape"), configuration->shape},
                       {QStringLiteral("validForTransparency"), configuration->validForTransparency}};
}

// Anything but a dictionary counts as no configuration. Within a dictionary a missing level or
// shape reads as 1 and a missing validForTransparency as false, so an empty dictionary still gives
// a configuration of level 1 and shape 1.
std::optional<PersonalAudioConfiguration> personalAudioDecode(const QVariant& value) {
    if (value.typeId() != QMetaType::QVariantMap) return std::nullopt;
    const QVariantMap map = value.toMap();
    PersonalAudioConfiguration c;
    c.level = map.value(QStringLiteral("level"), 1).toInt();
    c.shape = map.value(QStringLiteral("shape"), 1).toInt();
    c.validForTransparency = map.value(QStringLiteral("validForTransparency")).toBool();
    return c;
}

// The stored key of each watched value; per-address values live in one
// dictionary of dictionaries.
struct PersonalAudioWatched {
    const char* valueName;
    const char* key;
};
// Several names share a key: a configuration and its per-route counterpart are stored as one
// value, so one change of that value fires both names. isForced uses the same table to get from a
// value name to its key, so a new watched value needs a row here for both purposes.
constexpr PersonalAudioWatched kPersonalAudioWatched[] = {
    {SimulatedPersonalAudioSettings::kPersonalMediaEnabled, SimulatedPersonalAudioSettings::kStoredPersonalMediaEnabled},
    {SimulatedPersonalAudioSettings::kPersonalMediaConfiguration, SimulatedPersonalAudioSettings::kStoredPersonalMediaConfiguration},
    {SimulatedPersonalAudioSettings::kPersonalMediaConfigurationPerRoute, SimulatedPersonalAudioSettings::kStoredPersonalMediaConfiguration},
    {SimulatedPersonalAudioSettings::kTransparencyCustomConfiguration, "TransparencyCustomConfiguration"},
    {SimulatedPersonalAudioSettings::kTransparencyCustomConfigurationPerRoute, "TransparencyCustomConfiguration"},
    {SimulatedPersonalAudioSettings::kAudiogramConfiguration, "AudiogramConfiguration"},
    {SimulatedPersonalAudioSettings::kAudiogramConfigurationPerRoute, "AudiogramConfiguration"},
    {SimulatedPersonalAudioSettings::kAccommodationTypes, SimulatedPersonalAudioSettings::kStoredAccommodationTypes},
};
// These names are fields inside each address's dictionary, not keys of the domain. They are kept
// out of the table above because finding a change means comparing them address by address.
constexpr const char* kPersonalAudioPerAddress[] = {
    SimulatedPersonalAudioSettings::kTransparencyCustomized,    SimulatedPersonalAudioSettings::kTransparencyAmplification,
    SimulatedPersonalAudioSettings::kTransparencyBalance,       SimulatedPersonalAudioSettings::kTransparencyTone,
    SimulatedPersonalAudioSettings::kTransparencyNoiseSupressor, SimulatedPersonalAudioSettings::kTransparencyBeamforming,
    SimulatedPersonalAudioSettings::kTransparencyOwnVoice,
};

PreferenceStore& personalAudioStore() { return Services::current().preferences(); }
} // namespace

// A test's acceptsConfiguration, when set, replaces the built-in rule completely. Without it level
// and shape must each be from 1 to 3: level 3 with shape 1 is allowed, level 0 with shape 2 is
// not.
bool SimulatedPersonalAudioSettings::allowsConfiguration(int level, int shape) const {
    return acceptsConfiguration ? acceptsConfiguration(level, shape)
                                : (level >= 1 && level <= 3 && shape >= 1 && shape <= 3);
}

SimulatedPersonalAudioSettings& SimulatedPersonalAudioSettings::shared() {
    return simulatedService<SimulatedPersonalAudioSettings>(Services::current().personalAudio());
}

SimulatedPersonalAudioSettings::SimulatedPersonalAudioSettings() {
    // The snapshot is the baseline for the first comparison. Without it, the first notification
    // would treat each watched value already in the store as changed and fire its blocks.
    _snapshot = personalAudioStore().values(QString::fromLatin1(kDomain));
    _watch = Services::current().distributedCenter().observe(
        PreferenceStore::defaultNotificationName(QString::fromLatin1(kDomain)),
        [this](const Notification&) { storedValuesChanged(); });
}

SimulatedPersonalAudioSettings::~SimulatedPersonalAudioSettings() = default;

QVariant SimulatedPersonalAudioSettings::stored(const char* key) const {
    return personalAudioStore().value(QString::fromLatin1(kDomain), QString::fromLatin1(key));
}

// Accepts a value name or a plain stored key: a name found in neither table is used as the key
// itself. The per-address names all lead to the one transparency dictionary, so forcing that
// dictionary locks them together, for every address.
bool SimulatedPersonalAudioSettings::isForced(const char* name) const {
    QString key = QString::fromLatin1(name);
    for (const auto& watched : kPersonalAudioWatched)
        if (qstrcmp(watched.valueName, name) == 0) key = QString::fromLatin1(watched.key);
    for (const char* perAddress : kPersonalAudioPerAddress)
        if (qstrcmp(perAddress, name) == 0) key = kPersonalAudioTransparencyKey;
    return personalAudioStore().isForced(QString::fromLatin1(kDomain), key);
}

void SimulatedPersonalAudioSettings::store(const char* key, const QVariant& value) {
    personalAudioStore().setValue(QString::fromLatin1(kDomain), QString::fromLatin1(key), value);
}

bool SimulatedPersonalAudioSettings::personalMediaEnabled() const { return stored(kStoredPersonalMediaEnabled).toBool(); }
void SimulatedPersonalAudioSettings::setPersonalMediaEnabled(bool enabled) { store(kStoredPersonalMediaEnabled, enabled); }

std::optional<PersonalAudioConfiguration> SimulatedPersonalAudioSettings::personalMediaConfiguration() const {
    return personalAudioDecode(stored(kStoredPersonalMediaConfiguration));
}
void SimulatedPersonalAudioSettings::setPersonalMediaConfiguration(
    const std::optional<PersonalAudioConfiguration>& configuration) {
    store(kStoredPersonalMediaConfiguration, personalAudioEncode(configuration));
}

std::optional<PersonalAudioConfiguration> SimulatedPersonalAudioSettings::transparencyCustomConfiguration() const {
    return personalAudioDecode(stored("TransparencyCustomConfiguration"));
}
void SimulatedPersonalAudioSettings::setTransparencyCustomConfiguration(
    const std::optional<PersonalAudioConfiguration>& configuration) {
    store("TransparencyCustomConfiguration", personalAudioEncode(configuration));
}

std::optional<PersonalAudioConfiguration> SimulatedPersonalAudioSettings::audiogramConfiguration() const {
    return personalAudioDecode(stored("AudiogramConfiguration"));
}
void SimulatedPersonalAudioSettings::setAudiogramConfiguration(
    const std::optional<PersonalAudioConfiguration>& configuration) {
    store("AudiogramConfiguration", personalAudioEncode(configuration));
}

int SimulatedPersonalAudioSettings::accommodationTypes() const { return stored(kStoredAccommodationTypes).toInt(); }
void SimulatedPersonalAudioSettings::setAccommodationTypes(int types) { store(kStoredAccommodationTypes, types); }
bool SimulatedPersonalAudioSettings::configurationFromUser() const { return stored("ConfigurationFromUser").toBool(); }
void SimulatedPersonalAudioSettings::setConfigurationFromUser(bool v) { store("ConfigurationFromUser", v); }
bool SimulatedPersonalAudioSettings::configurationFromEnrollment() const {
    return stored("ConfigurationFromEnrollment").toBool();
}
void SimulatedPersonalAudioSettings::setConfigurationFromEnrollment(bool v) { store("ConfigurationFromEnrollment", v); }
// A stored progress no int holds reads as none (0), not as its low bits.
int SimulatedPersonalAudioSettings::enrollmentProgress() const {
    bool ok = false;
    // The value is read as 64 bits so that the range test can see a number too large for int:
    // 4294967298 gives 0, where its low 32 bits would give 2. Text that is not a number clears ok
    // and also gives 0.
    const qlonglong progress = stored("EnrollmentProgress").toLongLong(&ok);
    return ok && progress >= std::numeric_limits<int>::min() && progress <= std::numeric_limits<int>::max()
               ? int(progress)
               : 0;
}
void SimulatedPersonalAudioSettings::setEnrollmentProgress(int progress) { store("EnrollmentProgress", progress); }

QVariantMap SimulatedPersonalAudioSettings::transparencyOf(const QString& address) const {
    return stored("Transparency").toMap().value(address).toMap();
}

// The change is applied inside the store's update, to the value handed to the callback, so the
// other addresses and the other fields of this address are carried over. The stored value is a
// dictionary from address to a dictionary of fields.
void SimulatedPersonalAudioSettings::changeTransparency(const QString& address,
                                                        const std::function<void(QVariantMap&)>& change) {
    personalAudioStore().update(QString::fromLatin1(kDomain), kPersonalAudioTransparencyKey,
                                [&](const QVariant& current) {
                                    QVariantMap all = current.toMap();
                                    QVariantMap one = all.value(address).toMap();
                                    change(one);
                                    // Empty dictionaries are not kept. When resetValue removes the
                                    // last field of an address, the address goes too, and if it
                                    // was the only address the callback returns an invalid
                                    // QVariant instead of an empty dictionary.
                                    if (one.isEmpty()) all.remove(address);
                                    else all.insert(address, one);
                                    return all.isEmpty() ? QVariant() : QVariant(all);
                                });
}

// A missing address or field reads as 0.0, so the result does not tell an unset value from a
// stored zero.
double SimulatedPersonalAudioSettings::transparencyValue(const char* name, const QString& address) const {
    return transparencyOf(address).value(QString::fromLatin1(name), 0.0).toDouble();
}

void SimulatedPersonalAudioSettings::setTransparencyValue(const char* name, double value, const QString& address) {
    changeTransparency(address, [&](QVariantMap& values) { values.insert(QString::fromLatin1(name), value); });
}

bool SimulatedPersonalAudioSettings::transparencyCustomized(const QString& address) const {
    return transparencyOf(address).value(QString::fromLatin1(kTransparencyCustomized)).toBool();
}

void SimulatedPersonalAudioSettings::setTransparencyCustomized(bool customized, const QString& address) {
    changeTransparency(address,
                       [&](QVariantMap& values) { values.insert(QString::fromLatin1(kTransparencyCustomized), customized); });
}

bool SimulatedPersonalAudioSettings::transparencyBeamforming(const QString& address) const {
    return transparencyOf(address).value(QString::fromLatin1(kTransparencyBeamforming)).toBool();
}

void SimulatedPersonalAudioSettings::setTransparencyBeamforming(bool on, const QString& address) {
    changeTransparency(address, [&](QVariantMap& values) { values.insert(QString::fromLatin1(kTransparencyBeamforming), on); });
}

// Removes the field rather than storing a default. Readers then see 0.0 or false, and going from a
// stored 0.0 to no field still counts as a change in storedValuesChanged.
void SimulatedPersonalAudioSettings::resetValue(const char* name, const QString& address) {
    changeTransparency(address, [&](QVariantMap& values) { values.remove(QString::fromLatin1(name)); });
}

// The stored switch counts only when BVIsInternalBuild() is true; setTestSwitch writes it either
// way.
bool SimulatedPersonalAudioSettings::testSwitch(const char* name) const {
    return BVIsInternalBuild() && stored(name).toBool();
}

void SimulatedPersonalAudioSettings::setTestSwitch(const char* name, bool on) { store(name, on); }

void SimulatedPersonalAudioSettings::registerUpdateBlock(std::function<void()> block, const QString& valueName,
                                                         QObject* listener) {
    _blocks.add(std::move(block), valueName, listener);
}

void SimulatedPersonalAudioSettings::storedValuesChanged() {
    const QVariantMap now = personalAudioStore().values(QString::fromLatin1(kDomain));
    // The snapshot is replaced before any block is fired, so if a block's own write leads back
    // into this method, that call compares against the newest values and does not report the same
    // change again.
    const QVariantMap before = std::exchange(_snapshot, now);
    for (const PersonalAudioWatched& w : kPersonalAudioWatched) {
        const QString key = QString::fromLatin1(w.key);
        // Values are compared, not merely keys, so a write that stores an equal value fires
        // nothing.
        if (before.value(key) != now.value(key)) fire(QString::fromLatin1(w.valueName));
    }
    const QVariantMap oldAll = before.value(kPersonalAudioTransparencyKey).toMap();
    const QVariantMap newAll = now.value(kPersonalAudioTransparencyKey).toMap();
    // Addresses from both sides are needed: one found only in the old dictionary has been removed,
    // and one found only in the new has been added. Either way its fields may have changed.
    QStringList addresses = oldAll.keys() + newAll.keys();
    addresses.removeDuplicates();
    for (const char* name : kPersonalAudioPerAddress) {
        const QString field = QString::fromLatin1(name);
        for (const QString& address : std::as_const(addresses)) {
            if (oldAll.value(address).toMap().value(field) == newAll.value(address).toMap().value(field)) continue;
            fire(field);
            // Blocks are registered by name, not by address, so one differing address is enough.
            // If the tone changes for two addresses in one write, the tone blocks are fired once.
            break;
        }
    }
}

void SimulatedPersonalAudioSettings::fire(const QString& valueName) { _blocks.fire(valueName, updateDelivery); }

namespace {
// An address that was never set reads as false. find is used because operator[] would insert an
// entry and cannot be called on a const map. Callers hold _mutex during the lookup.
bool personalAudioFlagOf(const std::map<QString, bool>& flags, const QString& address) {
    const auto it = flags.find(address);
    return it != flags.end() && it->second;
}
} // namespace

bool SimulatedPersonalAudioSettings::hearingAssistEnabled(const QString& address) const {
    std::lock_guard lock(_mutex);
    return personalAudioFlagOf(_hearingAssist, address);
}

bool SimulatedPersonalAudioSettings::regionSupportsHearingAssist(const QString& address) const {
    std::lock_guard lock(_mutex);
    return personalAudioFlagOf(_hearingAssistRegion, address);
}

bool SimulatedPersonalAudioSettings::regionSupportsHearingProtection(const QString& address) const {
    std::lock_guard lock(_mutex);
    return personalAudioFlagOf(_protectionRegion, address);
}

bool SimulatedPersonalAudioSettings::hearingProtectionEnrolled(const QString& address) const {
    std::lock_guard lock(_mutex);
    return personalAudioFlagOf(_protectionEnrolled, address);
}

// Sets both flags under one lock and then posts, even when neither flag has changed. The
// notification carries no address, so observers have to query the ones they care about.
void SimulatedPersonalAudioSettings::setHearingAssist(const QString& address, bool enabled, bool regionSupported) {
    {
        std::lock_guard lock(_mutex);
        _hearingAssist[address] = enabled;
        _hearingAssistRegion[address] = regionSupported;
    }
    // Posted after the inner scope has released _mutex, so an observer that calls
    // hearingAssistEnabled while handling the notification does not meet a lock still held by this
    // call.
    Services::current().localCenter().post(QString::fromLatin1(kPersonalAudioHearingAssistConfigurationDidUpdateNotification));
}

// Unlike setHearingAssist, this posts no notification; the new flags are seen at the next query.
// The argument order differs as well: region support comes first here and second there.
void SimulatedPersonalAudioSettings::setHearingProtection(const QString& address, bool regionSupported, bool enrolled) {
    std::lock_guard lock(_mutex);
    _protectionRegion[address] = regionSupported;
    _protectionEnrolled[address] = enrolled;
}

} // namespace Platform
