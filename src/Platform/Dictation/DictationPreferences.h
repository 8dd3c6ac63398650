#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace Platform {
class Services;
}

namespace Platform::Dictation {

class DictationCommandCatalogue;

// Dictation's own settings, on the preference store in the domain
// "com.orvelle.dictation". Writes act at once; a write that changes
// something posts the dictation input method's notification for it on the
// distributed centre on a later main-queue turn, as the input method would,
// so no page re-reads inside its own setter.
class DictationPreferences {
public:
    static inline const QString domain = QStringLiteral("com.orvelle.dictation");
    static inline const QString localeIdentifierKey = QStringLiteral("LocaleIdentifier");
    static inline const QString commandTableKey = QStringLiteral("CommandTable");
    static inline const QString languageChangedNotification = QStringLiteral("DictationIMNotificationLanguageChanged");
    static inline const QString commandSettingsChangedNotification =
        QStringLiteral("DictationIMNotificationClientCommandSettingsChanged");

    DictationPreferences(Services& services, const DictationCommandCatalogue& catalogue)
        : _services(services), _catalogue(catalogue) {}

    // The stored locale when it is an active language, else the system
    // language's first active locale, else the first active locale; empty
    // when no language is active.
    QString bestLocaleIdentifier() const;
    bool setLocaleIdentifier(const QString& locale);
    // The installed languages recognition serves here.
    QStringList activeLocales() const;
    QStringList offlineLocales() const { return activeLocales(); }

    // Stored commands by identifier (custom commands and the switches of
    // built-in ones); what is stored under the key when it is no dictionary
    // reads as empty (logged).
    QVariantMap commandTable() const;
    // One read-modify-write of the table under the store's lock.
    bool updateCommandTable(const std::function<QVariantMap(QVariantMap)>& change);
    // Removes every custom command, keeping the switches of built-in ones.
    bool deleteAllCustomCommands();

    // Voice control's own settings (DictationPreferencesVoiceControl.cpp).
    // A stored value of another type reads as the default (logged).
    static inline const QString useOnlyOfflineChangedNotification =
        QStringLiteral("kDictationIMNotificationUseOnlyOfflineDictationChanged");
    static inline const QString playSoundChangedNotification =
        QStringLiteral("DictationIMNotificationPlaySoundUponRecognitionChanged");
    static inline const QString userHintsChangedNotification =
        QStringLiteral("DictationIMNotificationNotificationUserHintsSettingsChanged");
    static inline const QString overlayChangedNotification =
        QStringLiteral("DictationIMNotificationAlwaysShowOverlayTypeSettingsChanged");
    static inline const QString microphoneChangedNotification =
        QStringLiteral("DictationIMNotificationMicrophoneChanged");
    // Voice control is on: recognition runs on this machine only.
    bool useOnlyOfflineDictation() const;
    bool setUseOnlyOfflineDictation(bool on);
    bool playSoundUponRecognition() const;
    bool setPlaySoundUponRecognition(bool on);
    // The hint features shown (a bit set; 0 none).
    int userHintsFeatures() const;
    bool setUserHintsFeatures(int features);
    // "None", "NumberedElements", "NamedElements" or "NumberedGrid" as
    // stored; any other stored text is answered as it is.
    QString alwaysShowOverlayType() const;
    bool setAlwaysShowOverlayType(const QString& type);
    bool overlayFadingEnabled() const;
    bool setOverlayFadingEnabled(bool on);
    double overlayFadeDelay() const;
    bool setOverlayFadeDelay(double seconds);
    // Opacity of the faded overlay, single precision.
    float overlayFadeOpacity() const;
    bool setOverlayFadeOpacity(float opacity);
    // The microphone the user chose; both empty for the automatic choice.
    QString preferredMicrophoneIdentifier() const;
    QString preferredMicrophoneName() const;
    bool setPreferredMicrophone(const QString& identifier, const QString& name);
    // The microphone to listen to: preferred when it is there and suitable,
    // else the default input (else the first suitable one). explanation, when
    // given, says why the preferred one is not used (empty when it is, or
    // when none was preferred). Empty when there is no microphone.
    QString bestMicrophoneIdentifier(const QString& preferred, QString* explanation = nullptr) const;
    // The settings of the voice-control page, for asking whether management
    // forces them (a forced one reads its forced value; writes of it fail).
    enum class Setting {
        UseOnlyOfflineDictation,
        LocaleIdentifier,
        PreferredMicrophone,
        UserHints,
        PlaySound,
        OverlayType,
        OverlayFading,
        OverlayFadeDelay,
        OverlayFadeOpacity,
    };
    bool isForced(Setting setting) const;
    // Brings older stored values up to date; nothing to migrate so far.
    void migrateForSystemUpgrade() {}
    // Asks for the system's dictation settings; none exist here, so the
    // request is only recorded.
    void showDictationSettings() { ++_showSettingsRequests; }
    int showSettingsRequestCount() const { return _showSettingsRequests; }

private:
    bool writeVoiceControlValue(const QString& key, const QVariant& value, const QString& notification);
    QVariant storedOfType(const QString& key, QMetaType::Type type) const;
    int _showSettingsRequests = 0;

    void postLater(const QString& notification);

    Services& _services;
    const DictationCommandCatalogue& _catalogue;
};

} // namespace Platform::Dictation
