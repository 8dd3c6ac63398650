// The audio page controller's headphone duties: the list of paired earbuds
// and the writes of their settings.

#include "Framework/BVPUtilities.h"
#include "Pages/Audio/BVPAudioViewController.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Scheduler.h"
#include "Platform/Services.h"
#include "Platform/AccessoryManager.h"
#include "Platform/Bluetooth.h"
#include "Platform/PersonalAudio.h"
#include "Platform/TunePipSettings.h"

#include <cmath>
#include <limits>

using Platform::TunePipSettingManager;

namespace {
constexpr char kHeadphonesTunePipLogArea[] = "tunePipSettings";
constexpr char kHeadphonesAccommodationsLogArea[] = "audioAccommodations";
// Tolerance around a preset, used by the two snapping functions below, so that a stored value
// slightly off a preset still lands exactly on it.
constexpr float kHeadphonesSnapMargin = 0.02f;

// Text for the log lines only. An absent field prints as (null), which keeps it apart from an
// empty string. Both texts go in through one arg call, so a device name that itself contains %2 is
// not substituted again.
QString headphonesDescribe(const TunePipSettingManager::PairedTunePip& tunePip) {
    const auto text = [](const std::optional<QString>& v) { return v ? *v : QStringLiteral("(null)"); };
    return QStringLiteral("<TunePip address: %1, name: %2>").arg(text(tunePip.address), text(tunePip.name));
}

// Tap speed snapped onto its presets; single precision, strict comparisons.
float headphonesSnappedTapSpeed(float v) {
    // The slowest preset must be tested first, because a value that passes this test would pass
    // the next one too. With the margin of 0.02, slow minus 0.01 gives slow, while slow minus 0.03
    // falls through to the default.
    if (v > kBVPTunePipTapSpeedSlowest - kHeadphonesSnapMargin) return kBVPTunePipTapSpeedSlowest;
    if (v > kBVPTunePipTapSpeedSlow - kHeadphonesSnapMargin) return kBVPTunePipTapSpeedSlow;
    return kBVPTunePipTapSpeedDefault;
}

// Mirror image of the tap speed: the tests run upwards from the fastest preset, and the margin is
// added instead of subtracted. Fast plus 0.01 gives fast, fast plus 0.03 gives the default. A
// value that is not a number fails both comparisons and so also ends at the default.
float headphonesSnappedHoldDuration(float v) {
    if (v < kBVPTunePipHoldDurationFastest + kHeadphonesSnapMargin) return kBVPTunePipHoldDurationFastest;
    if (v < kBVPTunePipHoldDurationFast + kHeadphonesSnapMargin) return kBVPTunePipHoldDurationFast;
    return kBVPTunePipHoldDurationDefault;
}

// A volume truncated toward zero into Int's range; not a number gives 0.
template <class Int>
Int headphonesTruncated(float value) {
    // Must come first: a NaN fails both range tests below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(value)) return 0;
    const double t = std::trunc(double(value));
    if (t <= double(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    // The comparison has to include equality. The largest 64-bit integer rounds up to 2^63 as a
    // double, so a strict test would let exactly 2^63 through to an overflowing cast. For 32 bits,
    // 3e9 gives 2147483647 and 79.9 passes on to become 79.
    if (t >= double(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    return Int(t);
}
} // namespace

// Refreshes the page only when the disconnected device is one the model lists; other devices are
// ignored.
void BVPAudioViewController::_bluetoothDeviceDisconnected(const Platform::Notification& notification) {
    const QVariant address = notification.userInfo.value(QStringLiteral("address"));
    // A notification without an address yields an invalid variant, which fails this test as well
    // as one of another type.
    if (address.typeId() != QMetaType::QString) return;
    for (const auto& entry : _audioModel->getHeadphoneList()) {
        if (entry->deviceAddress.get() == address.toString()) {
            // The update may rewrite the model's list, so the method returns right after it
            // instead of continuing the walk.
            _updateSpatialAudioUI();
            _updateTunePipSettings();
            return;
        }
    }
}

// Brings the model's list in line with the paired devices. Entries are matched by address: known
// ones are refreshed in place, new ones collected, and unsupported or vanished ones marked for
// removal. The list itself changes in one step at the end.
void BVPAudioViewController::_updateTunePipSettings() {
    if (!_audioModel) return;
    BVLOG_AREA_INFO(kHeadphonesTunePipLogArea) << "Updating TunePip UI Settings";
    TunePipSettingManager& manager = *tunePipSettingManager();
    Platform::AccessoryManager& accessories = *accessoryManager();
    // Addresses of the records that had both an address and a name, whether or not the device
    // turns out to be supported.
    QStringList seen;
    BVPHeadphoneEntries added;
    QStringList toRemove;
    // A copy of the list, but its shared pointers lead to the same entries the model holds, so
    // edits made through them show up there at once.
    const BVPHeadphoneEntries current = _audioModel->getHeadphoneList();
    const bool protectionFeature = Platform::Services::current().featureFlags().isEnabled(
        QStringLiteral("ConnectedAudio"), QStringLiteral("HearingProtection"));

    for (const TunePipSettingManager::PairedTunePip& tunePip : manager.pairedTunePips()) {
        const QString address = tunePip.address.value_or(QString());
        // When an address occurs twice among the paired devices, the first usable record wins.
        if (tunePip.address && seen.contains(address)) continue;
        // Such a record is not noted in seen. If the list already has an entry for its address and
        // no other record vouches for it, the second loop below removes that entry.
        if (address.isEmpty() || !tunePip.name || tunePip.name->isEmpty()) {
            BVLOG_AREA_INFO(kHeadphonesTunePipLogArea)
                << "Skipping paired tunepip- no address/name " << headphonesDescribe(tunePip);
            continue;
        }
        seen << address;
        std::shared_ptr<BVPCustomizableHeadphoneListEntry> entry;
        for (const auto& existing : current) {
            if (existing->deviceAddress.get() == address) {
                entry = existing;
                break;
            }
        }
        // Remembered now, since entry is filled in either way and later code must know whether to
        // add it.
        const bool isNew = !entry;
        if (entry) {
            BVLOG_AREA_INFO(kHeadphonesTunePipLogArea) << "Found existing UI entry for " << headphonesDescribe(tunePip);
        } else {
            BVLOG_AREA_INFO(kHeadphonesTunePipLogArea) << "Creating UI entry for " << headphonesDescribe(tunePip);
            entry = std::make_shared<BVPCustomizableHeadphoneListEntry>();
            entry->setDelegate(this);
        }
        BVPCustomizableHeadphoneListEntry& e = *entry;
        // The hidden flags are settled before anything else because the support test and
        // readTunePipValues both depend on them.
        e.updateProgrammatically([&] {
            e.tapSpeedHidden = !manager.supportsTapSpeedForDeviceAddress(address);
            e.holdDurationHidden = !manager.supportsHoldDurationForDeviceAddress(address);
            e.noiseCancellationEnabledHidden = !manager.supportsNoiseCancellationEnabledForDeviceAddress(address);
            // Shown only with the feature flag on, an availability of exactly 1, and an enabled
            // state other than 2. For example, available 1 with state 0 shows the setting switched
            // off, state 1 shows it switched on, and state 2 hides it.
            e.loudNoiseReductionEnabledHidden =
                protectionFeature && accessories.activeHearingProtectionIsAvailableForAddress(address) == 1
                    ? accessories.activeHearingProtectionIsEnabledForAddress(address) == 2
                    : true;
            e.regionSupportedForHearingProtection = personalAudioSettings()->regionSupportsHearingProtection(address);
            BVLOG_AREA_INFO(kHeadphonesAccommodationsLogArea)
                << "Region is supported for hearing protection " << int(e.regionSupportedForHearingProtection.get());
            // While the setting is hidden its last value is left as it was.
            if (!e.loudNoiseReductionEnabledHidden)
                e.loudNoiseReductionEnabled = accessories.activeHearingProtectionIsEnabledForAddress(address) == 1;
            e.ppeEnabled = personalAudioSettings()->hearingProtectionEnrolled(address);
            e.toneVolumeHidden = !manager.supportsToneVolumeForDeviceAddress(address);
            e.volumeSwipeHidden = !manager.supportsVolumeSwipeForDeviceAddress(address);
        });
        bool skipped = false;
        // Only these four features count. A device that offers just volume swipe, case tones or
        // loud noise reduction is still left out of the list.
        if (e.tapSpeedHidden && e.holdDurationHidden && e.noiseCancellationEnabledHidden && e.toneVolumeHidden) {
            BVLOG_AREA_INFO(kHeadphonesTunePipLogArea)
                << "Skipping paired tunepip (" << headphonesDescribe(tunePip) << ") - no support for features";
            skipped = true;
        } else if (manager.isTunePipProduct(tunePip)) {
            e.updateProgrammatically([&] { e.type = BVPCustomizableHeadphoneType::tunePip; });
        } else if (manager.isKevraProduct(tunePip)) {
            e.updateProgrammatically([&] { e.type = BVPCustomizableHeadphoneType::kevra; });
        } else {
            BVLOG_AREA_INFO(kHeadphonesTunePipLogArea)
                << "Skipping paired tunepip (" << headphonesDescribe(tunePip) << ") - not recognized";
            skipped = true;
        }
        // Marking the address also drops an entry listed by an earlier pass. For a device that was
        // not listed, the removal simply finds nothing.
        if (skipped) {
            toRemove << address;
            continue;
        }
        // A known entry is already in the model and would appear twice if added again.
        if (isNew) added.push_back(entry);
        // The name can be dereferenced here because records without one were skipped at the top of
        // the loop.
        e.updateProgrammatically([&] { readTunePipValues(e, address, *tunePip.name); });
        lookUpHeadphonePicture(entry, address);
        BVLOG_AREA_INFO(kHeadphonesTunePipLogArea) << "Populated/updated entry " << e.description();
    }
    // Second pass, for listed entries that no usable paired record matched this time.
    for (const auto& entry : current) {
        if (seen.contains(entry->deviceAddress.get())) continue;
        BVLOG_AREA_INFO(kHeadphonesTunePipLogArea)
            << "Device at " << entry->deviceAddress.get() << " was not seen, removing from the UI list";
        toRemove << entry->deviceAddress.get();
    }
    const QString title = manager.titleForSettings();
    BVPAudioViewModel& m = *_audioModel;
    // No address is in both lists: a seen device is either skipped or kept, and an unseen one is
    // only removed. Entries that were refreshed in place are in neither.
    m.updateProgrammatically([&] {
        m.headphoneListRemoveEntriesWithAddresses(toRemove);
        m.headphoneListAddEntries(added);
        m.headphoneSectionTitle = title;
    });
}

// Expects the caller to have set the hidden flags for tap speed, hold duration, noise cancellation
// and tone volume, and to wrap the call in updateProgrammatically. The flags for volume swipe and
// the case tones are worked out here. A hidden setting is not read, so its field keeps the
// previous value.
void BVPAudioViewController::readTunePipValues(BVPCustomizableHeadphoneListEntry& e, const QString& address,
                                               const QString& name) {
    TunePipSettingManager& manager = *tunePipSettingManager();
    // Snapping makes the value equal to one of the presets, whatever the device reports.
    if (!e.tapSpeedHidden) e.tapSpeed = headphonesSnappedTapSpeed(manager.tapSpeedForDeviceAddress(address));
    if (!e.holdDurationHidden)
        e.holdDuration = headphonesSnappedHoldDuration(manager.holdDurationForDeviceAddress(address));
    if (!e.noiseCancellationEnabledHidden)
        e.noiseCancellationEnabled = manager.noiseCancellationEnabledWithOneUnitForDeviceAddress(address);
    if (!e.toneVolumeHidden) {
        e.toneVolume = float(manager.toneVolumeForDeviceAddress(address));
        e.toneVolumeDefault = float(manager.defaultToneVolumeForDeviceAddress(address));
    }
    e.volumeSwipeHidden = !manager.supportsVolumeSwipeForDeviceAddress(address);
    if (!e.volumeSwipeHidden) {
        e.volumeSwipeEnabled = manager.volumeSwipeEnabledForDeviceAddress(address);
        e.volumeSwipeDuration = manager.volumeSwipeDurationForDeviceAddress(address);
    }
    e.caseTonesHidden = !manager.supportsCaseTonesForDeviceAddress(address);
    if (!e.caseTonesHidden) e.caseTonesEnabled = manager.caseTonesEnabledForDeviceAddress(address);
    e.caseTonesVolumeHidden = !manager.supportsCaseTonesVolumeForDeviceAddress(address);
    if (!e.caseTonesVolumeHidden) {
        e.caseTonesVolume = float(manager.caseTonesVolumeForDeviceAddress(address));
        e.caseTonesVolumeDefault = float(manager.defaultCaseTonesVolumeForDeviceAddress(address));
    }
    // The icon available at once, or an empty one; lookUpHeadphonePicture may replace it later.
    e.image = BVPIconForBTDeviceForAddress(address).value_or(QIcon());
    e.name = name;
    // This address is what later passes match on, so an entry without it would be taken for a
    // vanished device.
    e.deviceAddress = address;
}

// Asks for the device's own picture and sets it when the answer arrives. The callbacks hold the
// entry and the quick icon, not the controller, so they do not depend on the controller still
// existing.
void BVPAudioViewController::lookUpHeadphonePicture(const std::shared_ptr<BVPCustomizableHeadphoneListEntry>& entry,
                                                    const QString& address) {
    const QIcon quick = BVPIconForBTDeviceForAddress(address).value_or(QIcon());
    Platform::Services::current().bluetoothDiscovery().devicesMatchingAddress(
        address, [entry, quick](const QList<Platform::BluetoothDevice>& devices, const QString& error) {
            QIcon picture = quick;
            // Only the first matching device is considered. An error, an empty result or a device
            // without an image leaves the quick icon in place.
            if (error.isEmpty() && !devices.isEmpty()) {
                if (devices.first().image.isNull()) BVLOG_INFO() << "The device image is nil";
                else picture = devices.first().image;
            } else {
                BVLOG_INFO() << "Unable to get matching device with error "
                             << (error.isEmpty() ? QStringLiteral("(null)") : error);
            }
            // The entry is kept alive by this answer; it has no action for its picture.
            Platform::Scheduler::main().post([entry, picture] { entry->image = picture; });
        });
}

// The value is passed on as given; snapping to presets happens only when settings are read back.
// The address picks the device, as in the other setters below.
void BVPAudioViewController::headphoneSetTapSpeed(float value, const QString& address) {
    tunePipSettingManager()->setTapSpeed(value, address);
}
// Writes the same one-unit setting that readTunePipValues reads.
void BVPAudioViewController::headphoneSetNoiseCancellationEnabled(bool value, const QString& address) {
    tunePipSettingManager()->setNoiseCancellationEnabledWithOneUnit(value, address);
}
void BVPAudioViewController::headphoneSetHoldDuration(float value, const QString& address) {
    tunePipSettingManager()->setHoldDuration(value, address);
}
// The manager takes whole numbers, so the fraction is cut off: 62.7 is written as 62.
void BVPAudioViewController::headphoneSetToneVolume(float value, const QString& address) {
    tunePipSettingManager()->setToneVolume(headphonesTruncated<std::int32_t>(value), address);
}
void BVPAudioViewController::headphoneSetCaseTonesEnabled(bool value, const QString& address) {
    tunePipSettingManager()->setCaseTonesEnabled(value, address);
}
// Cut to a whole number like the tone volume, but into 64 bits.
void BVPAudioViewController::headphoneSetCaseTonesVolume(float value, const QString& address) {
    tunePipSettingManager()->setCaseTonesVolume(headphonesTruncated<std::int64_t>(value), address);
}
void BVPAudioViewController::headphoneSetVolumeSwipeEnabled(bool value, const QString& address) {
    tunePipSettingManager()->setVolumeSwipeEnabled(value, address);
}
void BVPAudioViewController::headphoneSetVolumeSwipeDuration(float value, const QString& address) {
    tunePipSettingManager()->setVolumeSwipeDuration(value, address);
}
// Goes to the accessory manager, not the settings manager, because that is where the list update
// reads this state from.
void BVPAudioViewController::headphoneSetLoudNoiseReductionEnabled(bool value, const QString& address) {
    accessoryManager()->setActiveHearingProtectionEnabled(value, address);
}
