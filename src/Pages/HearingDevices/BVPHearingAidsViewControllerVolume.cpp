/*
 * Keeps the volume, sensitivity and tone controls in step with the current device, and handles the
 * switch between adjusting both ears together and each ear on its own. The update methods ending
 * in UI copy levels, step counts and visibility from the device to the view model entry, with one
 * shared routine serving the four volume-like kinds. The handlers go the other way, reading the
 * entry and sending levels to the hearing aid server. Turning independent adjustment off saves
 * each ear's levels and then levels the ears out, and turning it on can bring the saved levels
 * back. The stored setting feeds the visibility rules, so it changes only after that work and
 * before the controls are refreshed.
 */
#include "Pages/HearingDevices/BVPHearingAidsViewController.h"

#include "Framework/BVPUtilities.h"
#include "Pages/HearingDevices/HearingAidsControllerSupport.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using Platform::HearingAidDevicePtr;
using Platform::HearingAidProgramPtr;
using Platform::HearingVolume;
using Platform::kHearingEarBoth;
using Platform::kHearingEarLeft;
using Platform::kHearingEarRight;
namespace HearingProperty = Platform::HearingProperty;
using namespace HearingAidsControllerSupport;

namespace {

// The group code of a volume-like control (its left-ear identifier).
quint64 hearingGroupProperty(HearingVolume kind) {
    // Group-wide questions, such as combined support, are asked with this one code, and the ear is
    // passed separately where it matters.
    return Platform::HearingAidDevice::propertyOf(kind, kHearingEarLeft);
}

// The ears (left, then right) that have a volume-like control.
std::vector<int> hearingEarsWith(const HearingAidDevicePtr& device, HearingVolume kind) {
    // A null device gives an empty result, so a result of size one also proves that the device
    // exists. Callers rely on this when they use the device without another check.
    std::vector<int> ears;
    for (const int ear : {kHearingEarLeft, kHearingEarRight})
        if (device && device->isPropertyAvailable(hearingGroupProperty(kind), ear)) ears.push_back(ear);
    return ears;
}

// A tone value as the device's signed 8-bit level: the whole-number part,
// within -128 to 127.
qint8 hearingToneLevel(double value) {
    // NaN and infinities become 0 here, since they have no whole-number part that could be
    // converted to an integer.
    if (!std::isfinite(value)) return 0;
    // The clamp has to come before the cast, because converting a floating-point value outside the
    // target range is undefined. For example, 12.9 gives 12, -3.7 gives -3 and 300 gives 127.
    return qint8(std::clamp(std::trunc(value), -128.0, 127.0));
}

} // namespace

// Volume, tone and independent adjustment ------------------------------------------------

void BVPHearingAidsViewController::cacheVolumeProperties() {
    // Takes a snapshot of all four levels for each ear. It must run before applyAverageVolume,
    // which overwrites the separate levels this is meant to keep.
    BVP_HEARING_LOG() << "Cache volume properties.";
    // updateShouldAdjustIndependently tests this flag, so that levels are not restored before a
    // snapshot has been taken.
    _cachedVolume = true;
    const HearingAidDevicePtr& d = _currentHearingDevice;
    auto read = [&](HearingVolume kind, int ear) { return d ? d->volume(kind, ear) : 0.0; };
    _cachedRight.microphone = read(HearingVolume::microphone, kHearingEarRight);
    _cachedLeft.microphone = read(HearingVolume::microphone, kHearingEarLeft);
    _cachedRight.mixed = read(HearingVolume::mixed, kHearingEarRight);
    _cachedLeft.mixed = read(HearingVolume::mixed, kHearingEarLeft);
    _cachedRight.sensitivity = read(HearingVolume::sensitivity, kHearingEarRight);
    _cachedLeft.sensitivity = read(HearingVolume::sensitivity, kHearingEarLeft);
    _cachedRight.stream = read(HearingVolume::stream, kHearingEarRight);
    _cachedLeft.stream = read(HearingVolume::stream, kHearingEarLeft);
}

void BVPHearingAidsViewController::writeVolume(HearingVolume kind, int ear, double value) {
    // Volume writes from the handlers, the averaging and the restore all pass through here, so the
    // check for a missing device sits in one place. The value is passed on as it is, with no
    // clamping.
    if (_currentHearingDevice) hearingAidServer().setVolume(*_currentHearingDevice, kind, ear, value);
}

void BVPHearingAidsViewController::applyAverageVolume() {
    BVP_HEARING_LOG() << "Applying average volume.";
    const HearingAidDevicePtr& d = _currentHearingDevice;
    // The average of the ears that have the control (an ear without it has
    // no level to count).
    auto average = [&](HearingVolume kind) {
        // With 0.4 on the left and 0.8 on the right the result is 0.6. If only the right ear has
        // the control, the result is its own 0.8 and not a mean with a level that means nothing.
        const std::vector<int> ears = hearingEarsWith(d, kind);
        if (ears.size() == 1) return d->volume(kind, ears.front());
        return d ? (d->volume(kind, kHearingEarLeft) + d->volume(kind, kHearingEarRight)) * 0.5 : 0.0;
    };
    // All four averages are worked out before the first write, so no write can influence a later
    // average.
    const double microphone = average(HearingVolume::microphone);
    const double mixed = average(HearingVolume::mixed);
    const double sensitivity = average(HearingVolume::sensitivity);
    const double stream = average(HearingVolume::stream);
    for (auto [kind, value] : {std::pair{HearingVolume::mixed, mixed}, std::pair{HearingVolume::microphone, microphone},
                               std::pair{HearingVolume::sensitivity, sensitivity}, std::pair{HearingVolume::stream, stream}}) {
        // Both ears receive the same value, which is what a single combined slider needs in order
        // to stand for both.
        writeVolume(kind, kHearingEarRight, value);
        writeVolume(kind, kHearingEarLeft, value);
    }
}

void BVPHearingAidsViewController::applyCachedVolumeProperties(bool force) {
    // Ties a kind of volume to its place in the per-ear cache and to the log line used when it is
    // skipped. The member pointer lets one loop read the same slot from the left and the right
    // cache.
    struct Kind {
        HearingVolume kind;
        double CachedEar::*slot;
        const char* skipped;
    };
    static constexpr Kind kinds[] = {
        {HearingVolume::microphone, &CachedEar::microphone, "Not applying the cached cached microphone volume."},
        {HearingVolume::mixed, &CachedEar::mixed, "Not applying the cached cached main volume."},
        {HearingVolume::sensitivity, &CachedEar::sensitivity, "Not applying the cached sensitivity volume."},
        {HearingVolume::stream, &CachedEar::stream, "Not applying the cached streaming volume."},
    };
    for (const Kind& k : kinds) {
        // The test is whether the combined control is on show for this kind, judged by the setting
        // stored at this moment. That is why the caller restores levels before it saves the new
        // setting.
        const bool combined = k.kind == HearingVolume::stream ? shouldShowStreamingVolume(kHearingEarBoth)
                                                              : shouldShowVolume(k.kind, kHearingEarBoth);
        if (force || combined) {
            // Each ear gets its own saved level back, so a snapshot of 0.2 and 0.6 returns as
            // those two values and not as their average.
            writeVolume(k.kind, kHearingEarRight, _cachedRight.*k.slot);
            writeVolume(k.kind, kHearingEarLeft, _cachedLeft.*k.slot);
        } else {
            BVP_HEARING_LOG() << k.skipped;
        }
    }
}

bool BVPHearingAidsViewController::shouldAdjustIndependently() const {
    // This is the stored setting and not the switch in the entry. The two differ from the moment
    // the user flips the switch until updateAdjustIndepdentlyControls saves it, and
    // updateShouldAdjustIndependently uses that difference to detect a change.
    return hearingAidSettings().independentAdjustment();
}

bool BVPHearingAidsViewController::onlyShowIndividualVolume(quint64 property) const {
    // Expects the group code, meaning the left-ear identifier, whichever ear is being asked about.
    // Without a device the answer is false.
    return _currentHearingDevice && hearingAidSettings().onlyShowIndividualVolume(*_currentHearingDevice, property);
}

bool BVPHearingAidsViewController::bothHearingAidsAreConnected() const {
    // Connection is judged for each side, so a device with only one side connected fails here and
    // gets no combined volume control.
    return _currentHearingDevice && _currentHearingDevice->left.connected && _currentHearingDevice->right.connected;
}

// The visibility rule of a volume-like control other than streaming volume,
// for one ear or (6) combined.
bool BVPHearingAidsViewController::shouldShowVolume(HearingVolume kind, int ear) const {
    // Streaming volume also depends on what is playing, so it has its own rule. Forwarding it from
    // here lets updateVolumeGroupUI treat all four kinds alike.
    if (kind == HearingVolume::stream) return shouldShowStreamingVolume(ear);
    const HearingAidDevicePtr& d = _currentHearingDevice;
    if (!d) return false;
    const quint64 p = hearingGroupProperty(kind);
    if (ear == kHearingEarLeft) return d->isPropertyAvailable(p, kHearingEarLeft) && onlyShowIndividualVolume(p) && d->left.connected;
    if (ear == kHearingEarRight)
        return d->isPropertyAvailable(p, kHearingEarRight) && onlyShowIndividualVolume(p) && d->right.connected;
    // An ear code other than left or right ends up here. One ear with the control is enough, but
    // both sides must be connected, the device must support combining both in general and for this
    // property, and independent adjustment must be off.
    return d->supportsCombinedVolumesFor(p) && d->supportsCombinedVolumes &&
           (d->isPropertyAvailable(p, kHearingEarLeft) || d->isPropertyAvailable(p, kHearingEarRight)) &&
           !shouldAdjustIndependently() && bothHearingAidsAreConnected();
}

bool BVPHearingAidsViewController::shouldShowStreamingVolume(int ear) const {
    const HearingAidDevicePtr& d = _currentHearingDevice;
    if (!d) return false;
    const quint64 p = HearingProperty::leftStreamVolume;
    // A remembered streaming program is not enough: it must also be marked as selected, so
    // clearing that flag in deselectAllPrograms hides the streaming volume at the next refresh.
    auto streaming = [](const HearingAidProgramPtr& program) {
        return program && program->selected && program->isStreamOrMixingStream;
    };
    const bool leftStreaming = streaming(d->left.selectedStreamingProgram);
    const bool rightStreaming = streaming(d->right.selectedStreamingProgram);
    if (ear == kHearingEarLeft)
        return leftStreaming && onlyShowIndividualVolume(p) && d->isPropertyAvailable(p, kHearingEarLeft) && d->left.connected;
    if (ear == kHearingEarRight)
        return rightStreaming && onlyShowIndividualVolume(p) && d->isPropertyAvailable(p, kHearingEarRight) &&
               d->right.connected;
    // Streaming on one ear is enough if that same ear has the stream volume. If only the left ear
    // streams but only the right ear has the control, both pairs fail and nothing is shown.
    return bothHearingAidsAreConnected() && d->supportsCombinedVolumesFor(p) && d->supportsCombinedVolumes &&
           !shouldAdjustIndependently() &&
           ((leftStreaming && d->isPropertyAvailable(p, kHearingEarLeft)) ||
            (rightStreaming && d->isPropertyAvailable(p, kHearingEarRight)));
}

bool BVPHearingAidsViewController::shouldShowTreble() const {
    const HearingAidDevicePtr& d = _currentHearingDevice;
    // Tone has a single control for both ears, so the independent adjustment setting plays no
    // part, and one connected side is enough.
    return d &&
           (d->isPropertyAvailable(HearingProperty::treble, kHearingEarLeft) ||
            d->isPropertyAvailable(HearingProperty::treble, kHearingEarRight)) &&
           (d->left.connected || d->right.connected);
}

bool BVPHearingAidsViewController::shouldShowBass() const {
    const HearingAidDevicePtr& d = _currentHearingDevice;
    // Follows the same rule as treble but asks for the bass property, so a device with only one of
    // the two shows only that one.
    return d &&
           (d->isPropertyAvailable(HearingProperty::bass, kHearingEarLeft) ||
            d->isPropertyAvailable(HearingProperty::bass, kHearingEarRight)) &&
           (d->left.connected || d->right.connected);
}

void BVPHearingAidsViewController::updateVolumeGroupUI(HearingVolume kind) {
    BVPCustomizableHearingAidsListEntry& e = currentHearingDeviceViewModel();
    const HearingAidDevicePtr d = _currentHearingDevice;
    // Gathers the entry fields of one kind so that the code below is written once. Index 0 is
    // left, 1 is right and 2 is combined, and the rows in the switch must keep that order or
    // values will land on the wrong ear.
    struct Fields {
        Platform::Published<bool>*show[3];
        Platform::Published<qint64>* steps[3];
        BVField<double>* value[3];
    };
    // The pointers start as null and are filled by the matching case. A new kind needs its own
    // case, because the lambda below dereferences them without a check.
    Fields f{};
    switch (kind) {
    case HearingVolume::mixed:
        f = {{&e.shouldShowMixedVolumeForLeftHearingAids, &e.shouldShowMixedVolumeForRightHearingAids,
              &e.shouldShowMixedVolumeForCombinedHearingAids},
             {&e.leftMixedVolumeSteps, &e.rightMixedVolumeSteps, &e.combinedMixedVolumeSteps},
             {&e.mixedVolumeForLeftHearingAids, &e.mixedVolumeForRightHearingAids, &e.mixedVolumeCombinedHearingAids}};
        break;
    case HearingVolume::microphone:
        f = {{&e.shouldShowMicrophoneLevelForLeftHearingAids, &e.shouldShowMicrophoneLevelForRightHearingAids,
              &e.shouldShowMicrophoneLevelForCombinedHearingAids},
             {&e.leftMicrophoneVolumeSteps, &e.rightMicrophoneVolumeSteps, &e.combinedMicrophoneVolumeSteps},
             {&e.microphoneLevelForLeftHearingAids, &e.microphoneLevelForRightHearingAids,
              &e.microphoneLevelForCombinedHearingAids}};
        break;
    case HearingVolume::sensitivity:
        f = {{&e.shouldShowSensitivityForLeftHearingAids, &e.shouldShowSensitivityForRightHearingAids,
              &e.shouldShowSensitivityForCombinedHearingAids},
             {&e.leftSensitivitySteps, &e.rightSensitivitySteps, &e.combinedSensitivitySteps},
             {&e.sensitivityForLeftHearingAids, &e.sensitivityForRightHearingAids, &e.sensitivityForCombinedHearingAids}};
        break;
    case HearingVolume::stream:
        f = {{&e.shouldShowStreamingVolumeForLeftHearingAids, &e.shouldShowStreamingVolumeForRightHearingAids,
              &e.shouldShowStreamingVolumeForCombinedHearingAids},
             {&e.leftStreamingVolumeSteps, &e.rightStreamingVolumeSteps, &e.combinedStreamingVolumeSteps},
             {&e.streamingVolumeForLeftHearingAids, &e.streamingVolumeForRightHearingAids,
              &e.streamingVolumeForCombinedHearingAids}};
        break;
    }
    e.updateProgrammatically([&] {
        *f.show[0] = shouldShowVolume(kind, kHearingEarLeft);
        *f.show[1] = shouldShowVolume(kind, kHearingEarRight);
        *f.show[2] = shouldShowVolume(kind, kHearingEarBoth);
        // The combined slider takes the larger step count, so ears with 10 and 20 steps give 20.
        // Without a device all three counts are 0.
        const qint64 leftSteps = d ? d->steps(kind, kHearingEarLeft) : 0;
        const qint64 rightSteps = d ? d->steps(kind, kHearingEarRight) : 0;
        *f.steps[0] = leftSteps;
        *f.steps[1] = rightSteps;
        *f.steps[2] = std::max(leftSteps, rightSteps);
        const double left = d ? d->volume(kind, kHearingEarLeft) : 0.0;
        const double right = d ? d->volume(kind, kHearingEarRight) : 0.0;
        *f.value[0] = left;
        *f.value[1] = right;
        // An ear without the control has no level to agree or differ with:
        // the combined value is then the other ear's.
        const std::vector<int> ears = hearingEarsWith(d, kind);
        // The device can be used here without a null test, because a list of one ear is only
        // possible when a device exists. The return skips the comparison of the two ears.
        if (ears.size() == 1) {
            *f.value[2] = d->volume(kind, ears.front());
            return;
        }
        // The ears are compared as percentages rounded up and not as raw levels, so a tiny
        // difference does not count. Results of 49.2 and 49.8 both become 50 and are taken as
        // equal.
        const double leftPercent = std::ceil(convertValuesForUI(left));
        const double rightPercent = std::ceil(convertValuesForUI(right));
        // When the ears differ there is no single true level, so the combined value stays as it
        // was. When they agree, the left level stands for both.
        if (leftPercent == rightPercent) *f.value[2] = d ? d->volume(kind, kHearingEarLeft) : 0.0;
    });
}

// These wrappers only choose the kind. Visibility, steps and values are refreshed together each
// time, so a caller cannot update one and leave the others behind.
void BVPHearingAidsViewController::updateMixedVolumeUI() { updateVolumeGroupUI(HearingVolume::mixed); }
void BVPHearingAidsViewController::updateMicrophoneLevelUI() { updateVolumeGroupUI(HearingVolume::microphone); }
void BVPHearingAidsViewController::updateSensitivityUI() { updateVolumeGroupUI(HearingVolume::sensitivity); }
void BVPHearingAidsViewController::updateStreamingVolumeUI() { updateVolumeGroupUI(HearingVolume::stream); }

// The combined tone is the left level, or the right one when the left is 0
// and they differ.
void BVPHearingAidsViewController::updateToneUI(bool treble) {
    BVPCustomizableHearingAidsListEntry& e = currentHearingDeviceViewModel();
    const HearingAidDevicePtr& d = _currentHearingDevice;
    // Without a device both levels count as 0, which makes the combined level 0 as well.
    const qint8 left = d ? (treble ? d->left.treble : d->left.bass) : 0;
    const qint8 right = d ? (treble ? d->right.treble : d->right.bass) : 0;
    // Left 0 and right 5 give 5, left 3 and right 5 give 3, and left 4 and right 0 give 4. A left
    // level of 0 therefore gives way to a right level that is set.
    const qint8 combined = (left != right && left == 0) ? right : left;
    e.updateProgrammatically([&] {
        if (treble) {
            e.trebleForCombinedHearingAids = double(combined);
            e.shouldShowTrebleForCombinedHearingAids = shouldShowTreble();
        } else {
            e.bassForCombinedHearingAids = double(combined);
            e.shouldShowBassForCombinedHearingAids = shouldShowBass();
        }
    });
}

void BVPHearingAidsViewController::updateTrebleUI() { updateToneUI(true); }
void BVPHearingAidsViewController::updateBassUI() { updateToneUI(false); }

void BVPHearingAidsViewController::updateStreamingVolumeTitle() {
    BVPCustomizableHearingAidsListEntry& e = currentHearingDeviceViewModel();
    const HearingAidDevicePtr& d = _currentHearingDevice;
    auto nameOf = [](const HearingAidProgramPtr& program) { return program ? program->name : QString(); };
    QString name;
    // The visibility flags are read from the entry and not worked out again, so the name follows
    // what updateVolumeGroupUI last wrote for the stream kind. Left is tried first, then right,
    // then combined, which uses the left ear's program. If none applies the name is empty.
    if (d && e.shouldShowStreamingVolumeForLeftHearingAids) name = nameOf(d->left.selectedStreamingProgram);
    else if (d && e.shouldShowStreamingVolumeForRightHearingAids) name = nameOf(d->right.selectedStreamingProgram);
    else if (d && e.shouldShowStreamingVolumeForCombinedHearingAids) name = nameOf(d->left.selectedStreamingProgram);
    e.streamingProgramHeader = hearingFormat(BVPLOCSTR("jyx.hearing.aids.streaming.volume.title"), name);
}

void BVPHearingAidsViewController::updateShouldAdjustIndepentlyUI() {
    BVPCustomizableHearingAidsListEntry& e = currentHearingDeviceViewModel();
    const HearingAidDevicePtr& d = _currentHearingDevice;
    e.updateProgrammatically([&] {
        // The switch is offered only when the device has both a left and a right hearing aid,
        // connected or not, and can combine either presets or volumes. Otherwise there would be
        // nothing to separate.
        e.shouldShowAdjustIndependently = d && d->hasLeftHearingAid() && d->hasRightHearingAid() &&
                                          (d->supportsCombinedPresets || d->supportsCombinedVolumes);
        // Loads the switch from the stored setting, so a flip that has not been saved yet is
        // replaced by the saved value.
        e.shouldAdjustIndependently = shouldAdjustIndependently();
    });
}

void BVPHearingAidsViewController::updateShouldAdjustIndependently(QObject*) {
    BVPCustomizableHearingAidsListEntry& e = currentHearingDeviceViewModel();
    const bool wanted = e.shouldAdjustIndependently;
    // If the switch already matches the stored setting, nothing is cached, written or refreshed.
    // This matters because a second run after switching off would save the averaged levels over
    // the real ones.
    if (wanted == shouldAdjustIndependently()) return;
    BVP_HEARING_LOG() << "The adjust Independently settings have changed.";
    if (wanted) {
        // The stored setting is still off in this branch, so the argument is false and only kinds
        // whose combined control is showing are restored.
        if (_cachedVolume) applyCachedVolumeProperties(shouldAdjustIndependently());
    } else {
        // The snapshot comes first because the averaging destroys the separate levels. With 0.2 on
        // the left and 0.6 on the right, the cache keeps both values and each ear is then set to
        // 0.4.
        cacheVolumeProperties();
        applyAverageVolume();
    }
    // Saving the setting comes last, since the restore above judges visibility by the old value.
    updateAdjustIndepdentlyControls();
}

void BVPHearingAidsViewController::updateAdjustIndepdentlyControls() {
    onMain([this] {
        // Must come before the refreshes, because their visibility rules read the stored setting.
        // The value is taken from the entry when this block runs, not when it was queued or passed
        // in.
        hearingAidSettings().setIndependentAdjustment(currentHearingDeviceViewModel().shouldAdjustIndependently);
        updateMicrophoneLevelUI();
        updateMixedVolumeUI();
        updateSensitivityUI();
        updateStreamingVolumeUI();
        updateProgramsUI();
        // This also refreshes the streaming volume title and levels, which updateProgramsUI does
        // not do.
        updateStreamingProgramsUI();
    });
}

// The volume handlers take the new level from the entry and ignore their argument. A single-ear
// handler writes to its own side only and leaves the other ear's level alone.
void BVPHearingAidsViewController::updateMixedVolumeForLeftHearingAids(QObject*) {
    writeVolume(HearingVolume::mixed, kHearingEarLeft, currentHearingDeviceViewModel().mixedVolumeForLeftHearingAids);
}
void BVPHearingAidsViewController::updateMixedVolumeForRightHearingAids(QObject*) {
    writeVolume(HearingVolume::mixed, kHearingEarRight, currentHearingDeviceViewModel().mixedVolumeForRightHearingAids);
}
void BVPHearingAidsViewController::updateMixedVolumeForCombinedHearingAids(QObject*) {
    // The level is read once, so both ears are sent the same number.
    const double v = currentHearingDeviceViewModel().mixedVolumeCombinedHearingAids;
    writeVolume(HearingVolume::mixed, kHearingEarLeft, v);
    writeVolume(HearingVolume::mixed, kHearingEarRight, v);
}
void BVPHearingAidsViewController::updateMicrophoneLevelForLeftHearingAids(QObject*) {
    writeVolume(HearingVolume::microphone, kHearingEarLeft,
                currentHearingDeviceViewModel().microphoneLevelForLeftHearingAids);
}
void BVPHearingAidsViewController::updateMicrophoneLevelForRightHearingAids(QObject*) {
    writeVolume(HearingVolume::microphone, kHearingEarRight,
                currentHearingDeviceViewModel().microphoneLevelForRightHearingAids);
}
// Moving the combined slider replaces any difference between the ears. The earlier separate levels
// survive only in the snapshot made by cacheVolumeProperties.
void BVPHearingAidsViewController::updateMicrophoneLevelForCombinedHearingAids(QObject*) {
    const double v = currentHearingDeviceViewModel().microphoneLevelForCombinedHearingAids;
    writeVolume(HearingVolume::microphone, kHearingEarLeft, v);
    writeVolume(HearingVolume::microphone, kHearingEarRight, v);
}
void BVPHearingAidsViewController::updateSensitivityForLeftHearingAids(QObject*) {
    writeVolume(HearingVolume::sensitivity, kHearingEarLeft, currentHearingDeviceViewModel().sensitivityForLeftHearingAids);
}
void BVPHearingAidsViewController::updateSensitivityForRightHearingAids(QObject*) {
    writeVolume(HearingVolume::sensitivity, kHearingEarRight,
                currentHearingDeviceViewModel().sensitivityForRightHearingAids);
}
// There is no single write for both ears here, so the level goes out as one write for the left and
// one for the right.
void BVPHearingAidsViewController::updateSensitivityForCombinedHearingAids(QObject*) {
    const double v = currentHearingDeviceViewModel().sensitivityForCombinedHearingAids;
    writeVolume(HearingVolume::sensitivity, kHearingEarLeft, v);
    writeVolume(HearingVolume::sensitivity, kHearingEarRight, v);
}
void BVPHearingAidsViewController::updateStreamingVolumeForLeftHearingAids(QObject*) {
    writeVolume(HearingVolume::stream, kHearingEarLeft, currentHearingDeviceViewModel().streamingVolumeForLeftHearingAids);
}
void BVPHearingAidsViewController::updateStreamingVolumeForRightHearingAids(QObject*) {
    writeVolume(HearingVolume::stream, kHearingEarRight, currentHearingDeviceViewModel().streamingVolumeForRightHearingAids);
}
// Both ears are written even if only one of them is streaming, since the combined control can be
// on show in that case.
void BVPHearingAidsViewController::updateStreamingVolumeForCombinedHearingAids(QObject*) {
    const double v = currentHearingDeviceViewModel().streamingVolumeForCombinedHearingAids;
    writeVolume(HearingVolume::stream, kHearingEarLeft, v);
    writeVolume(HearingVolume::stream, kHearingEarRight, v);
}

// Tone levels are clamped to the device's 8-bit range before they are sent.
void BVPHearingAidsViewController::updateTrebleForCombinedHearingAids(QObject*) {
    // The check is needed here because tone levels go straight to the server and do not pass
    // through writeVolume, which makes this check for the volumes.
    if (!_currentHearingDevice) return;
    // The entry holds a double while the device takes a signed 8-bit level, so 5.8 is sent as 5 to
    // each ear.
    const qint8 level = hearingToneLevel(currentHearingDeviceViewModel().trebleForCombinedHearingAids);
    hearingAidServer().setTreble(*_currentHearingDevice, kHearingEarLeft, level);
    hearingAidServer().setTreble(*_currentHearingDevice, kHearingEarRight, level);
}
void BVPHearingAidsViewController::updateBassForCombinedHearingAids(QObject*) {
    if (!_currentHearingDevice) return;
    // Converted once and sent twice, so both ears end up with the same bass level, even if they
    // differed before.
    const qint8 level = hearingToneLevel(currentHearingDeviceViewModel().bassForCombinedHearingAids);
    hearingAidServer().setBass(*_currentHearingDevice, kHearingEarLeft, level);
    hearingAidServer().setBass(*_currentHearingDevice, kHearingEarRight, level);
}
