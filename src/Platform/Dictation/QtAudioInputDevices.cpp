/*
 * Keeps a list of audio inputs that changes only in rescan, while the default input is asked of Qt
 * on each call; a hot-plug merely posts a notification, so an observer has to call rescan before
 * inputSources shows the change.
 */
#include "Platform/Dictation/QtAudioInputDevices.h"

#include "Platform/NotificationCenter.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"

#include <QAudioDevice>
#include <QObject>

namespace Platform::Dictation {

QtAudioInputDevices::QtAudioInputDevices(Services& services) : _services(services) {
    QObject::connect(&_devices, &QMediaDevices::audioInputsChanged, &_devices, [this] {
        // The task may run after this object is gone; the token is tested before any member is
        // used.
        _services.scheduler().post([alive = _lifeline.token(), this] {
            if (!alive) return;
            _services.localCenter().post(hardwareChangedNotification);
        });
    });
    rescan();
}

void QtAudioInputDevices::rescan() {
    _sources.clear();
    for (const QAudioDevice& device : QMediaDevices::audioInputs()) {
        AudioInputSource source;
        source.device.identifier = QString::fromUtf8(device.id());
        source.device.name = device.description();
        _sources.push_back(std::move(source));
    }
}

QString QtAudioInputDevices::defaultInputIdentifier() const {
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    return device.isNull() ? QString() : QString::fromUtf8(device.id());
}

} // namespace Platform::Dictation
