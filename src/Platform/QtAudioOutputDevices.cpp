/*
 * Answers reads and writes of the output device's properties from a few atomics and carries
 * accepted writes on to the services' sound output. Each request first goes through
 * defaultDevice(), which looks the device up on the main thread; on other threads it gives the id
 * last found there, so those threads see no device until the main thread has asked once. A write
 * is stored in the atomics first, then posted to the main queue, then announced through
 * propertyChanged, so a listener that reads back gets the new value.
 */
#include "Platform/QtAudioOutputDevices.h"

#include "Platform/Log.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/SoundOutput.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QThread>

namespace Platform {

namespace {
bool qtAudioOnMainThread() {
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}
} // namespace

QtAudioOutputDevices::QtAudioOutputDevices(Services& services) : _services(services) {
    // Made on another thread, the object keeps its starting values, volume 1.0 and not muted,
    // because the sound output is read only on the main thread.
    if (qtAudioOnMainThread()) {
        _volume = float(services.soundOutput().volume());
        _muted = services.soundOutput().isMuted();
    }
}

QtAudioOutputDevices::~QtAudioOutputDevices() = default;

AudioObjectID QtAudioOutputDevices::defaultDevice() {
    if (!qtAudioOnMainThread()) return _default.load();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    AudioObjectID id = kAudioUnknownObject;
    if (!device.isNull()) {
        // The new id is worked out before the insertion: on an empty map the first device gets 2,
        // the next 3. A device seen before keeps its id, and entries are never removed, so no id
        // is given to two devices.
        auto [it, added] = _ids.try_emplace(device.id(), AudioObjectID(_ids.size() + 2));  // 1 is the system
        id = it->second;
    }
    _default = id;
    return id;
}

bool QtAudioOutputDevices::isVolume(const AudioPropertyAddress& a) {
    if (a.scope != kAudioScopeOutput) return false;
    return (a.selector == kAudioSelectorVirtualMainVolume && a.element == kAudioElementMain) ||
           (a.selector == kAudioSelectorVolumeScalar && (a.element == 1 || a.element == 2));
}

bool QtAudioOutputDevices::isMute(const AudioPropertyAddress& a) {
    return a.scope == kAudioScopeOutput && a.selector == kAudioSelectorMute && a.element <= 2;
}

AudioStatus QtAudioOutputDevices::getProperty(AudioObjectID object, const AudioPropertyAddress& address,
                                              std::uint32_t, std::uint32_t& value) {
    const AudioObjectID device = defaultDevice();
    if (object == kAudioSystemObject) {
        if (address.selector != kAudioSelectorDefaultOutputDevice) return kAudioUnknownPropertyError;
        value = device;
        return kAudioNoError;
    }
    // With no output present, device is itself kAudioUnknownObject; without the first test an
    // unknown object would match it.
    if (object == kAudioUnknownObject || object != device) return kAudioBadObjectError;
    if (isVolume(address)) value = audioFloatBits(_volume.load());
    else if (isMute(address)) value = _muted.load() ? 1 : 0;
    else if (address.selector == kAudioSelectorRunningSomewhere) value = 0;
    else return kAudioUnknownPropertyError;
    return kAudioNoError;
}

AudioStatus QtAudioOutputDevices::isPropertySettable(AudioObjectID object, const AudioPropertyAddress& address,
                                                     bool& settable) {
    if (object == kAudioUnknownObject || object != defaultDevice()) return kAudioBadObjectError;
    if (isVolume(address) || isMute(address)) settable = true;
    else if (address.selector == kAudioSelectorRunningSomewhere) settable = false;
    else return kAudioUnknownPropertyError;
    return kAudioNoError;
}

AudioStatus QtAudioOutputDevices::setProperty(AudioObjectID object, const AudioPropertyAddress& address,
                                              std::uint32_t value) {
    if (object == kAudioUnknownObject || object != defaultDevice()) return kAudioBadObjectError;
    std::vector<AudioPropertyAddress> changed;
    if (isVolume(address)) {
        const float volume = audioBitsFloat(value);
        // Written as a negation so that NaN, which fails both comparisons, is refused just as 1.5
        // is.
        if (!(volume >= 0.0f && volume <= 1.0f)) return kAudioUnsupportedOperationError;
        // exchange hands back the old value: writing 0.5 over 0.5 leaves the list empty, so
        // nothing is posted and no listener is told.
        if (_volume.exchange(volume) != volume)
            changed = {{kAudioSelectorVirtualMainVolume, kAudioScopeOutput, 0},
                       {kAudioSelectorVolumeScalar, kAudioScopeOutput, 1},
                       {kAudioSelectorVolumeScalar, kAudioScopeOutput, 2}};
    } else if (isMute(address)) {
        const bool muted = value != 0;
        if (_muted.exchange(muted) != muted)
            changed = {{kAudioSelectorMute, kAudioScopeOutput, 0},
                       {kAudioSelectorMute, kAudioScopeOutput, 1},
                       {kAudioSelectorMute, kAudioScopeOutput, 2}};
    } else {
        return kAudioUnknownPropertyError;
    }
    if (changed.empty()) return kAudioNoError;
    // The sound output lives on the main thread.
    Services* services = &_services;
    const std::uint64_t serial = services->serial();
    const float volume = _volume.load();
    const bool muted = _muted.load();
    Scheduler::main().post([services, serial, volume, muted] {
        // The services may have been replaced while this waited in the queue; the captured pointer
        // is used only if the serial still matches.
        if (Services::current().serial() != serial) return;
        services->soundOutput().setVolume(volume);
        services->soundOutput().setMuted(muted);
    });
    for (const AudioPropertyAddress& a : changed) propertyChanged(object, a);
    return kAudioNoError;
}

} // namespace Platform
