#pragma once

#include "Platform/Dictation/AudioInputDevices.h"
#include "Platform/Lifeline.h"

#include <QMediaDevices>
#include <memory>

namespace Platform::Dictation {

// Qt Multimedia's inputs: code of the multimedia module (PlatformModules.h),
// made through AudioInputDevices::makeQt. QMediaDevices tells of hot-plugged
// inputs; the change is posted from the main queue, as device managers
// answer there.
class QtAudioInputDevices final : public AudioInputDevices {
public:
    explicit QtAudioInputDevices(Services& services);

    void rescan() override;
    std::vector<AudioInputSource> inputSources() const override { return _sources; }
    QString defaultInputIdentifier() const override;
    bool isLidClosed() const override { return false; }

private:
    Services& _services;
    QMediaDevices _devices;
    std::vector<AudioInputSource> _sources;
    Platform::Lifeline _lifeline;
};

} // namespace Platform::Dictation
