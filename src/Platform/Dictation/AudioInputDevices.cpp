#include "Platform/Dictation/AudioInputDevices.h"

#include "Platform/NotificationCenter.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QObject>
#include <algorithm>

namespace Platform::Dictation {

namespace {

// Qt Multimedia's inputs. QMediaDevices tells of hot-plugged inputs; the
// change is posted from the main queue, as device managers answer there.
class QtAudioInputDevicesImpl final : public AudioInputDevices {
public:
    explicit QtAudioInputDevicesImpl(Services& services) : _services(services) {
        QObject::connect(&_devices, &QMediaDevices::audioInputsChanged, &_devices, [this] {
            _services.scheduler().post([alive = std::weak_ptr<bool>(_alive), this] {
                if (alive.expired()) return;
                _services.localCenter().post(hardwareChangedNotification);
            });
        });
        rescan();
    }

    void rescan() override {
        _sources.clear();
        for (const QAudioDevice& device : QMediaDevices::audioInputs()) {
            AudioInputSource source;
            source.device.identifier = QString::fromUtf8(device.id());
            source.device.name = device.description();
            _sources.push_back(std::move(source));
        }
    }
    std::vector<AudioInputSource> inputSources() const override { return _sources; }
    QString defaultInputIdentifier() const override {
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        return device.isNull() ? QString() : QString::fromUtf8(device.id());
    }
    bool isLidClosed() const override { return false; }

private:
    Services& _services;
    QMediaDevices _devices;
    std::vector<AudioInputSource> _sources;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace

std::unique_ptr<AudioInputDevices> AudioInputDevices::makeQt(Services& services) {
    return std::make_unique<QtAudioInputDevicesImpl>(services);
}

QString ScriptedAudioInputDevices::defaultInputIdentifier() const {
    if (!_default.isEmpty()) return _default;
    return _sources.empty() ? QString() : _sources.front().device.identifier;
}

void ScriptedAudioInputDevices::setSources(std::vector<AudioInputSource> sources) {
    _sources = std::move(sources);
    postChange(hardwareChangedNotification);
}

void ScriptedAudioInputDevices::addSource(AudioInputSource source) {
    _sources.push_back(std::move(source));
    postChange(hardwareChangedNotification);
}

void ScriptedAudioInputDevices::removeDevice(const QString& identifier) {
    std::erase_if(_sources, [&](const AudioInputSource& s) { return s.device.identifier == identifier; });
    postChange(hardwareChangedNotification);
}

void ScriptedAudioInputDevices::setDefaultInput(const QString& identifier) { _default = identifier; }

void ScriptedAudioInputDevices::setLidClosed(bool closed) {
    _lidClosed = closed;
    postChange(lidStateChangedNotification);
}

void ScriptedAudioInputDevices::postChange(const QString& notification) { _services.localCenter().post(notification); }

} // namespace Platform::Dictation
