/*
 * Reads and writes the volume and mute of the default output device, and holds the two callbacks
 * that its property listeners call. A controller looks the device up when it is made and keeps
 * that id, so a later change of default is seen only by a new controller. audioPropertyListener
 * relies on this: it makes a fresh controller for each write. mediaIsRunningListener instead finds
 * its receiver in a map keyed by owner address, which mediaIsRunningClientData must have filled
 * first and which is touched only on the main thread.
 */
#include "Platform/BVPAudioController.h"

#include "Platform/Log.h"
#include "Platform/Scheduler.h"

#include <QPointer>
#include <map>
#include <mutex>

using namespace Platform;

namespace {
constexpr char kAudioControllerLogArea[] = "headphoneAccomodation";

AudioOutputDevices& audioControllerDevices() { return AudioOutputDevices::current(); }

struct MediaRunningReceiver {
    // Turns null when the owner is destroyed, which is how mediaIsRunningListener tells a dead
    // entry from a live one.
    QPointer<QObject> owner;
    std::function<void(bool)> receiver;
};

// Receivers by client data (their owner's address); main thread.
std::map<void*, MediaRunningReceiver>& mediaRunningReceivers() {
    static auto* const receivers = new std::map<void*, MediaRunningReceiver>;  // never destroyed
    return *receivers;
}
} // namespace

#define BVP_AUDIO_DEVICE_LOG() BVLOG_AREA_INFO(kAudioControllerLogArea)

// The last field is the channel element: 0 addresses the whole device, 1 the left channel and 2
// the right.
const AudioPropertyAddress BVPAudioController::mainVolume{kAudioSelectorVirtualMainVolume, kAudioScopeOutput, 0};
const AudioPropertyAddress BVPAudioController::leftVolume{kAudioSelectorVolumeScalar, kAudioScopeOutput, 1};
const AudioPropertyAddress BVPAudioController::rightVolume{kAudioSelectorVolumeScalar, kAudioScopeOutput, 2};
const AudioPropertyAddress BVPAudioController::mainMute{kAudioSelectorMute, kAudioScopeOutput, 0};
const AudioPropertyAddress BVPAudioController::leftMute{kAudioSelectorMute, kAudioScopeOutput, 1};
const AudioPropertyAddress BVPAudioController::rightMute{kAudioSelectorMute, kAudioScopeOutput, 2};
const AudioPropertyAddress BVPAudioController::runningSomewhere{kAudioSelectorRunningSomewhere, kAudioScopeGlobal,
                                                                kAudioElementMain};

AudioDevice::AudioDevice() : deviceID(BVPAudioController::defaultOutputDeviceID()) {}

bool AudioDevice::canReadProperty(const AudioPropertyAddress& address, std::optional<std::uint32_t> qualifierSize) const {
    std::uint32_t value = 0;
    // Only the status matters here; the value read is dropped.
    if (audioControllerDevices().getProperty(deviceID, address, qualifierSize.value_or(0), value) == kAudioNoError)
        return true;
    BVP_AUDIO_DEVICE_LOG() << "Device property can't be read.";
    return false;
}

bool AudioDevice::isPropertySettable(const AudioPropertyAddress& address) const {
    bool settable = false;
    // A failed query counts as not settable, so callers fall back to the separate channels. A
    // device that answers "no" gives the same result without a log line.
    if (audioControllerDevices().isPropertySettable(deviceID, address, settable) != kAudioNoError) {
        BVP_AUDIO_DEVICE_LOG() << "Device property can't be set.";
        return false;
    }
    return settable;
}

std::optional<std::uint32_t> AudioDevice::readProperty(const AudioPropertyAddress& address) const {
    std::uint32_t value = 0;
    if (audioControllerDevices().getProperty(deviceID, address, 0, value) != kAudioNoError) return std::nullopt;
    return value;
}

// audioDevice has already looked up the default device in its own constructor, so this is a second
// query. Volume and mute writes use audioDevice, while the listeners are registered on deviceID.
BVPAudioController::BVPAudioController() : deviceID(defaultOutputDeviceID()) {}

AudioObjectID BVPAudioController::defaultOutputDeviceID() {
    std::uint32_t id = kAudioUnknownObject;
    const AudioPropertyAddress address{kAudioSelectorDefaultOutputDevice, kAudioScopeGlobal, kAudioElementMain};
    const AudioStatus status = audioControllerDevices().getProperty(kAudioSystemObject, address, 0, id);
    if (status != kAudioNoError || id == kAudioUnknownObject) {
        BVP_AUDIO_DEVICE_LOG() << "Failed to get the system default output device ID.";
        // A failed call may have left something in id, so it is reset and callers see a single "no
        // device" value.
        if (status != kAudioNoError) id = kAudioUnknownObject;
    }
    return id;
}

void BVPAudioController::setVolume(float volume) {
    AudioOutputDevices& devices = audioControllerDevices();
    // Properties carry 32-bit words, so the float travels as its bit pattern; a plain conversion
    // to integer would turn 0.5 into 0.
    const std::uint32_t bits = audioFloatBits(volume);
    if (audioDevice.isPropertySettable(mainVolume)) {
        BVP_AUDIO_DEVICE_LOG() << "Setting volume to main channel";
        devices.setProperty(audioDevice.deviceID, mainVolume, bits);
        return;
    }
    BVP_AUDIO_DEVICE_LOG() << "Setting volume to left and right channel";
    devices.setProperty(audioDevice.deviceID, leftVolume, bits);
    devices.setProperty(audioDevice.deviceID, rightVolume, bits);
}

void BVPAudioController::setMute(bool muted) {
    AudioOutputDevices& devices = audioControllerDevices();
    const std::uint32_t value = muted ? 1 : 0;
    if (audioDevice.isPropertySettable(mainMute)) {
        devices.setProperty(audioDevice.deviceID, mainMute, value);
        return;
    }
    devices.setProperty(audioDevice.deviceID, leftMute, value);
    devices.setProperty(audioDevice.deviceID, rightMute, value);
}

void BVPAudioController::addPropertyListeners() {
    BVP_AUDIO_DEVICE_LOG() << "Adding listeners for audio device properties";
    AudioOutputDevices& devices = audioControllerDevices();
    for (const AudioPropertyAddress& a : {mainVolume, leftVolume, rightVolume})
        devices.addPropertyListener(deviceID, a, audioPropertyListener, nullptr);
    // Mute is watched on the main element where it can be read there, otherwise on both channels.
    // The three volume addresses are registered without such a test.
    if (audioDevice.canReadProperty(mainMute)) {
        devices.addPropertyListener(deviceID, mainMute, audioPropertyListener, nullptr);
    } else {
        devices.addPropertyListener(deviceID, leftMute, audioPropertyListener, nullptr);
        devices.addPropertyListener(deviceID, rightMute, audioPropertyListener, nullptr);
    }
}

void BVPAudioController::removePropertyListeners() {
    BVP_AUDIO_DEVICE_LOG() << "Removing listeners for audio device properties ";
    AudioOutputDevices& devices = audioControllerDevices();
    // Names both kinds of mute address, because which kind addPropertyListeners chose is not
    // recorded.
    for (const AudioPropertyAddress& a : {mainVolume, leftVolume, rightVolume, mainMute, leftMute, rightMute})
        devices.removePropertyListener(deviceID, a, audioPropertyListener, nullptr);
}

bool BVPAudioController::isRunningSomewhere() const {
    // An unreadable property counts as 0, thus as not running.
    return audioDevice.readProperty(runningSomewhere).value_or(0) != 0;
}

AudioStatus audioPropertyListener(AudioObjectID, std::uint32_t, const AudioPropertyAddress*, void*) {
    // Devices tell listeners only of a change, so the writes of a value that
    // is already there do not call this again.
    BVPAudioController().setMute(false);
    BVPAudioController().setVolume(0.5f);
    return 0;
}

AudioStatus mediaIsRunningListener(AudioObjectID, std::uint32_t, const AudioPropertyAddress*, void* clientData) {
    // Any change of the running state counts as media running.
    Scheduler::main().post([clientData] {
        constexpr bool running = true;
        auto& receivers = mediaRunningReceivers();
        // clientData serves only as a key and is never dereferenced, so a notification that
        // arrives after its owner is gone does no harm.
        const auto it = receivers.find(clientData);
        if (it == receivers.end()) return;
        if (!it->second.owner) {
            receivers.erase(it);
            return;
        }
        it->second.receiver(running);
    });
    return 0;
}

void* mediaIsRunningClientData(QObject* owner, std::function<void(bool)> receiver) {
    auto& receivers = mediaRunningReceivers();
    // Replaces an earlier receiver of the same owner, and also a stale entry left by a destroyed
    // object that had the same address.
    receivers[owner] = MediaRunningReceiver{owner, std::move(receiver)};
    return owner;
}
