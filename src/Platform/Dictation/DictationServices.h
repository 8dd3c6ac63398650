#pragma once

#include "Platform/Dictation/DictationCommandCatalogue.h"
#include "Platform/Dictation/DictationCommandKeys.h"
#include "Platform/Dictation/DictationPreferences.h"
#include "Platform/Dictation/VoiceControlSettingsStore.h"

#include <QString>
#include <QMap>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;

namespace Platform {
class Services;
}

namespace Platform::Dictation {

class AudioInputDevices;

// An application a command can be limited to: a desktop entry.
struct TargetApplication {
    QString name;
    QString identifier;  // the entry id
    QString path;        // its file
    QString icon;        // its Icon value
    // "TargetAppName", "TargetAppIdentifier" and "TargetAppPath".
    QVariantMap dictionary() const;
    // Adds found to list, which is in the locale's order of names; those
    // of one name stay in the order they were found.
    static void insertByName(std::vector<TargetApplication>& list, std::vector<TargetApplication> found);
    bool operator==(const TargetApplication&) const = default;
};

// Dictation and voice control as this machine has them: no recogniser runs
// here, so everything is simulated on the services' store and files. Tests
// replace the catalogue and lower the command maximum.
class DictationServices {
public:
    explicit DictationServices(Services& services);
    ~DictationServices();

    Services& services() { return _services; }
    const DictationCommandCatalogue& catalogue() const { return _catalogue; }
    void setCatalogue(DictationCommandCatalogue catalogue) { _catalogue = std::move(catalogue); }
    DictationPreferences& preferences() { return _preferences; }

    // The voice-control settings store's switch (domain "com.orvelle.voicecontrol").
    static inline const QString voiceControlDomain = QStringLiteral("com.orvelle.voicecontrol");
    static inline const QString voiceControlEnabledKey = QStringLiteral("VoiceControlEnabled");
    bool voiceControlEnabled() const;
    bool setVoiceControlEnabled(bool enabled);

    int maximumCustomCommands() const { return _maximumCustomCommands; }
    void setMaximumCustomCommands(int maximum) { _maximumCustomCommands = maximum; }

    // What's new in voice control is offered: the feature flag VoiceControl/WhatsNew.
    bool whatsNewEnabled() const;
    static inline const QString featureFlagDomain = QStringLiteral("VoiceControl");
    static inline const QString whatsNewFeature = QStringLiteral("WhatsNew");

    // The applications a command can be limited to: one per application
    // desktop entry that is shown, and per registered one
    // (addTargetApplication). An id found in several places is listed for
    // its first: the application folders, then the registered entries in
    // the order they were added. They are read off the main thread and
    // handed to take a batch per turn of the main queue, in the order they
    // are found (TargetApplication::insertByName lists them by name);
    // finished runs after the last. Nothing runs once owner is destroyed.
    void discoverTargetApplications(QObject* owner, std::function<void(std::vector<TargetApplication>)> take,
                                    std::function<void()> finished) const;
    // The same dictionary for the desktop entry at path; nothing when it
    // does not read or is no application.
    std::optional<QVariantMap> targetApplicationAtLocation(const QString& path) const;
    // Registers the application desktop entry at path, wherever it lies, so
    // that it is one of targetApplications() from then on (its path is kept
    // in the dictation domain under registeredApplicationsKey). False, and
    // nothing kept, when the entry does not read, is no application or has
    // no name.
    static inline const QString registeredApplicationsKey = QStringLiteral("RegisteredTargetApplications");
    bool addTargetApplication(const QString& path);

    // The microphones: those of the installed services
    // (AudioInputDevices::current()).
    AudioInputDevices& audioInputDevices();

    // The recogniser's engine type for a locale (kServedEngineType: served
    // here; 0 for a language the catalogue does not list).
    int engineType(const QString& locale) const;
    // The same language, whatever the country and separator.
    static bool isSameLanguage(const QString& a, const QString& b);
    // The speech-recognition data installed: locale -> status text
    // ("Version: …" when installed). The catalogue's installed languages,
    // with what tests set over them.
    QMap<QString, QString> installedLanguages() const;
    void setInstalledLanguageStatus(const QString& locale, const QString& status);
    // Language data installation: none runs here, so cancelling is recorded;
    // finishing one (tests) posts the installer's notification.
    static inline const QString installationFinishedNotification =
        QStringLiteral("com.orvelle.speech.speechdatainstallerd.finishedInstallationNofication");
    void cancelAllInstallations() { ++_installationCancels; }
    int installationCancelCount() const { return _installationCancels; }
    void finishInstallation(const QString& locale);

    // The voice-control settings store: sleep state and vocabulary.
    VoiceControlSettingsStore& voiceControlSettings() { return _voiceControlSettings; }

private:
    QMap<QString, QString> _installedStatusOverrides;
    int _installationCancels = 0;
    Services& _services;
    DictationCommandCatalogue _catalogue;
    DictationPreferences _preferences;
    int _maximumCustomCommands = kDefaultMaximumCustomCommands;
    VoiceControlSettingsStore _voiceControlSettings{_services, _preferences};
};

} // namespace Platform::Dictation
