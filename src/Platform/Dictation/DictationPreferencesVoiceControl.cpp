/*
 * Keeps the voice-control settings in the preference store and picks the microphone to listen to.
 * Getters go through storedOfType, which turns a missing or mistyped value into an invalid
 * variant, and each getter then supplies its default. Single-value setters go through
 * writeVoiceControlValue, which queues the notification when the value changed. The microphone is
 * stored as an identifier and a name that are written, announced and forced as one choice.
 */
#include "Platform/Dictation/AudioInputDevices.h"
#include "Platform/Dictation/DictationPreferences.h"
#include "Platform/Dictation/DictationServices.h"
#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Services.h"

#include <QSet>
#include <cmath>

namespace Platform::Dictation {

namespace {
// The getter, the setter and isForced of a setting must use the same key, or a forced value would
// go unnoticed.
const QString kDictationUseOnlyOfflineKey = QStringLiteral("UseOnlyOfflineDictation");
const QString kDictationPlaySoundKey = QStringLiteral("PlaySoundUponRecognition");
const QString kDictationUserHintsKey = QStringLiteral("UserHintsFeatures");
const QString kDictationOverlayTypeKey = QStringLiteral("AlwaysShowOverlayType");
const QString kDictationOverlayFadingKey = QStringLiteral("OverlayFadingEnabled");
const QString kDictationOverlayFadeDelayKey = QStringLiteral("OverlayFadeDelay");
const QString kDictationOverlayFadeOpacityKey = QStringLiteral("OverlayFadeOpacity");
const QString kDictationMicrophoneIdKey = QStringLiteral("PreferredMicrophoneIdentifier");
const QString kDictationMicrophoneNameKey = QStringLiteral("PreferredMicrophoneName");
// These two stand in for a missing, mistyped or non-finite number. The switches and the hint set
// need no such constant, as an invalid variant converts to false or 0.
constexpr double kDictationDefaultFadeDelay = 2.0;
constexpr float kDictationDefaultFadeOpacity = 0.3f;
} // namespace

// Accepts the exact type, or for a numeric setting an Int, LongLong or Double alike. A fade delay
// stored as the integer 2 therefore reads as 2.0, while the text "2" is logged and reads as the
// default. A missing value gives the same invalid result but is not logged.
QVariant DictationPreferences::storedOfType(const QString& key, QMetaType::Type type) const {
    const QVariant stored = _services.preferences().value(domain, key);
    if (!stored.isValid()) return {};
    const bool number = type == QMetaType::Double || type == QMetaType::Int;
    const int id = stored.typeId();
    const bool fits = id == type || (number && (id == QMetaType::Int || id == QMetaType::LongLong ||
                                                id == QMetaType::Double));
    if (!fits) {
        BVLOG_ERROR() << "Dictation: the stored" << key << "has another type; reading the default";
        return {};
    }
    return stored;
}

// The old value is read first so that the comparison after the write is meaningful. A refused
// write returns false and announces nothing; writing the value already stored returns true, also
// without a notification.
bool DictationPreferences::writeVoiceControlValue(const QString& key, const QVariant& value,
                                                  const QString& notification) {
    PreferenceStore& store = _services.preferences();
    const QVariant before = store.value(domain, key);
    if (!store.setValue(domain, key, value)) return false;
    if (before != value) postLater(notification);
    return true;
}

bool DictationPreferences::useOnlyOfflineDictation() const {
    return storedOfType(kDictationUseOnlyOfflineKey, QMetaType::Bool).toBool();
}
bool DictationPreferences::setUseOnlyOfflineDictation(bool on) {
    return writeVoiceControlValue(kDictationUseOnlyOfflineKey, on, useOnlyOfflineChangedNotification);
}

bool DictationPreferences::playSoundUponRecognition() const {
    return storedOfType(kDictationPlaySoundKey, QMetaType::Bool).toBool();
}
bool DictationPreferences::setPlaySoundUponRecognition(bool on) {
    return writeVoiceControlValue(kDictationPlaySoundKey, on, playSoundChangedNotification);
}

int DictationPreferences::userHintsFeatures() const {
    return storedOfType(kDictationUserHintsKey, QMetaType::Int).toInt();
}
bool DictationPreferences::setUserHintsFeatures(int features) {
    return writeVoiceControlValue(kDictationUserHintsKey, features, userHintsChangedNotification);
}

QString DictationPreferences::alwaysShowOverlayType() const {
    const QVariant stored = storedOfType(kDictationOverlayTypeKey, QMetaType::QString);
    // The check is needed because an invalid variant would convert to an empty string instead of
    // "None". An empty string that was really stored is returned as it is.
    return stored.isValid() ? stored.toString() : QStringLiteral("None");
}
bool DictationPreferences::setAlwaysShowOverlayType(const QString& type) {
    return writeVoiceControlValue(kDictationOverlayTypeKey, type, overlayChangedNotification);
}

bool DictationPreferences::overlayFadingEnabled() const {
    return storedOfType(kDictationOverlayFadingKey, QMetaType::Bool).toBool();
}
bool DictationPreferences::setOverlayFadingEnabled(bool on) {
    return writeVoiceControlValue(kDictationOverlayFadingKey, on, overlayChangedNotification);
}

double DictationPreferences::overlayFadeDelay() const {
    const QVariant stored = storedOfType(kDictationOverlayFadeDelayKey, QMetaType::Double);
    const double delay = stored.isValid() ? stored.toDouble() : kDictationDefaultFadeDelay;
    // The setter refuses infinities and NaN, but the store may hold one from another writer, so
    // the value is checked again on reading.
    return std::isfinite(delay) ? delay : kDictationDefaultFadeDelay;
}
bool DictationPreferences::setOverlayFadeDelay(double seconds) {
    if (!std::isfinite(seconds)) return false;
    return writeVoiceControlValue(kDictationOverlayFadeDelayKey, seconds, overlayChangedNotification);
}

float DictationPreferences::overlayFadeOpacity() const {
    const QVariant stored = storedOfType(kDictationOverlayFadeOpacityKey, QMetaType::Double);
    // Finiteness is tested after narrowing, because a double such as 1e300 is finite but becomes
    // infinite in single precision.
    const float opacity = stored.isValid() ? float(stored.toDouble()) : kDictationDefaultFadeOpacity;
    return std::isfinite(opacity) ? opacity : kDictationDefaultFadeOpacity;
}
bool DictationPreferences::setOverlayFadeOpacity(float opacity) {
    if (!std::isfinite(opacity)) return false;
    // Widened to double because storedOfType does not accept a Float variant; stored as a float,
    // the opacity would be read as the default. Widening and narrowing again gives back the same
    // float.
    return writeVoiceControlValue(kDictationOverlayFadeOpacityKey, double(opacity), overlayChangedNotification);
}

QString DictationPreferences::preferredMicrophoneIdentifier() const {
    return storedOfType(kDictationMicrophoneIdKey, QMetaType::QString).toString();
}
QString DictationPreferences::preferredMicrophoneName() const {
    return storedOfType(kDictationMicrophoneNameKey, QMetaType::QString).toString();
}
bool DictationPreferences::setPreferredMicrophone(const QString& identifier, const QString& name) {
    // Both halves or neither: a forced half refuses the pair.
    if (isForced(Setting::PreferredMicrophone)) return false;
    PreferenceStore& store = _services.preferences();
    // An empty identifier means the automatic choice, so both values become invalid and a name
    // passed with it is dropped. An identifier without a name is kept, with the name left unset.
    const QVariant id = identifier.isEmpty() ? QVariant() : QVariant(identifier);
    const QVariant title = identifier.isEmpty() || name.isEmpty() ? QVariant() : QVariant(name);
    // Both halves are compared before either is written, so one notification covers the pair and a
    // new name alone also counts as a change.
    const bool changed = store.value(domain, kDictationMicrophoneIdKey) != id ||
                         store.value(domain, kDictationMicrophoneNameKey) != title;
    if (!store.setValue(domain, kDictationMicrophoneIdKey, id)) return false;
    if (!store.setValue(domain, kDictationMicrophoneNameKey, title)) return false;
    if (changed) postLater(microphoneChangedNotification);
    return true;
}

bool DictationPreferences::isForced(Setting setting) const {
    PreferenceStore& store = _services.preferences();
    const auto forced = [&](const QString& key) { return store.isForced(domain, key); };
    switch (setting) {
    case Setting::UseOnlyOfflineDictation: return forced(kDictationUseOnlyOfflineKey);
    case Setting::LocaleIdentifier: return forced(localeIdentifierKey);
    // The choice is the pair: either half forced fixes it.
    case Setting::PreferredMicrophone: return forced(kDictationMicrophoneIdKey) || forced(kDictationMicrophoneNameKey);
    case Setting::UserHints: return forced(kDictationUserHintsKey);
    case Setting::PlaySound: return forced(kDictationPlaySoundKey);
    case Setting::OverlayType: return forced(kDictationOverlayTypeKey);
    case Setting::OverlayFading: return forced(kDictationOverlayFadingKey);
    case Setting::OverlayFadeDelay: return forced(kDictationOverlayFadeDelayKey);
    case Setting::OverlayFadeOpacity: return forced(kDictationOverlayFadeOpacityKey);
    }
    // Reached only for a value outside the enumeration, since each enumerator returns above.
    return false;
}

// Tries the preferred microphone, then the default input, then the first suitable source in device
// order. With the lid closed, a built-in microphone preferred and a USB one as default, the
// explanation becomes the lidClosed key and the USB identifier is returned. The explanation
// concerns only the preferred microphone, so it is set even when a fallback is found.
QString DictationPreferences::bestMicrophoneIdentifier(const QString& preferred, QString* explanation) const {
    // Cleared first so that the early return below leaves no text from a previous call.
    if (explanation) explanation->clear();
    AudioInputDevices& devices = _services.dictation().audioInputDevices();
    const auto sources = devices.inputSources();
    const bool lidClosed = devices.isLidClosed();
    // present holds every source, suitable leaves out built-in ones while the lid is closed. The
    // difference between the two tells a microphone under a closed lid from one that is unplugged.
    QSet<QString> present, suitable;
    for (const AudioInputSource& source : sources) {
        present.insert(source.device.identifier);
        if (!(lidClosed && source.device.builtIn)) suitable.insert(source.device.identifier);
    }
    if (!preferred.isEmpty() && suitable.contains(preferred)) return preferred;
    if (!preferred.isEmpty() && explanation) {
        // The explanation is a strings key; the page shows its text.
        *explanation = present.contains(preferred) ? QStringLiteral("voiceControl.microphone.caution.lidClosed")
                                                   : QStringLiteral("voiceControl.microphone.caution.unavailable");
    }
    const QString fallback = devices.defaultInputIdentifier();
    // The default input is checked as well, since it may itself be the built-in microphone under a
    // closed lid.
    if (suitable.contains(fallback)) return fallback;
    for (const AudioInputSource& source : sources)
        if (suitable.contains(source.device.identifier)) return source.device.identifier;
    return {};
}

} // namespace Platform::Dictation
