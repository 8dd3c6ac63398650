#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace Platform {
class Services;
}

namespace Platform::Dictation {

// One input device: its identifier (stable across runs) and name.
struct AudioInputDevice {
    QString identifier;
    QString name;
    bool builtIn = false;  // closing the lid makes a built-in microphone unsuitable
};

// One input source of a device; a source may have a name of its own.
struct AudioInputSource {
    QString name;
    AudioInputDevice device;
};

// The microphones voice control can listen to. Changes are posted on the
// services' in-process centre: hardwareChangedNotification when inputs come
// or go, lidStateChangedNotification when the lid opens or closes.
class AudioInputDevices {
public:
    static inline const QString hardwareChangedNotification =
        QStringLiteral("com.orvelle.dictation.AudioHardwareChanged");
    static inline const QString lidStateChangedNotification =
        QStringLiteral("com.orvelle.dictation.AudioLidStateChanged");

    virtual ~AudioInputDevices() = default;

    // Reads the devices again; inputSources() answers what it found.
    virtual void rescan() = 0;
    virtual std::vector<AudioInputSource> inputSources() const = 0;
    // The system's default input, empty when there is none.
    virtual QString defaultInputIdentifier() const = 0;
    virtual bool isLidClosed() const = 0;

    // The machine's inputs (hot-plug included) through the multimedia module
    // (PlatformModules.h), loaded now; none without the module.
    static std::unique_ptr<AudioInputDevices> makeQt(Services& services);

    // The inputs of the installed services: the machine's (makeQt, made on
    // first use) unless others were installed (tests install scripted ones).
    static AudioInputDevices& current();
    // Replaces the inputs of the installed services (before anything uses them).
    static void install(std::unique_ptr<AudioInputDevices> devices);
};

// Inputs for tests and simulations: set by hand, each change posted like
// the real ones. The lid state exists only here.
class ScriptedAudioInputDevices final : public AudioInputDevices {
public:
    explicit ScriptedAudioInputDevices(Services& services) : _services(services) {}

    void rescan() override { ++_rescans; }
    std::vector<AudioInputSource> inputSources() const override { return _sources; }
    QString defaultInputIdentifier() const override;
    bool isLidClosed() const override { return _lidClosed; }

    // Each posts hardwareChangedNotification.
    void setSources(std::vector<AudioInputSource> sources);
    void addSource(AudioInputSource source);
    void removeDevice(const QString& identifier);
    // Empty: the first source's device.
    void setDefaultInput(const QString& identifier);
    // Posts lidStateChangedNotification.
    void setLidClosed(bool closed);
    int rescanCount() const { return _rescans; }

private:
    void postChange(const QString& notification);

    Services& _services;
    std::vector<AudioInputSource> _sources;
    QString _default;
    bool _lidClosed = false;
    int _rescans = 0;
};

} // namespace Platform::Dictation
