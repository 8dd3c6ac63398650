/*
 * Keeps a hearing device's record and shapes the values that go into it and out to the server.
 * Reported values enter through takeValue(), which checks the type, stores the value and tells
 * whether the record changed. The server's setters go the other way, turning an ear and a level
 * into a property identifier and value for writeValue(). The settings' part combines the device's
 * own flags with the user's independent adjustment switch to choose between combined and per-ear
 * controls.
 */
#include "Platform/HearingAids.h"

#include "Platform/Log.h"

#include <QMetaType>
#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// Goes by the stored type, not by what QVariant could convert: the text "0.5" and a bool are
// refused, and so are NaN and infinity.
bool hearingIsNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return std::isfinite(value.toDouble());
    default: return false;
    }
}

// A number for both ears, or a list of two numbers (left, right).
bool hearingReadPair(const QVariant& value, double& left, double& right) {
    if (hearingIsNumber(value)) {
        left = right = value.toDouble();
        return true;
    }
    if (value.typeId() != QMetaType::QVariantList) return false;
    const QVariantList list = value.toList();
    // Both entries are checked before either output is written, so a refused list leaves left and
    // right as they were.
    if (list.size() != 2 || !hearingIsNumber(list[0]) || !hearingIsNumber(list[1])) return false;
    left = list[0].toDouble();
    right = list[1].toDouble();
    return true;
}

// Drops the fraction, then limits to the range of qint8: -3.7 gives -3 and 200 gives 127. The
// limit comes before the cast because converting an out-of-range double to an integer is
// undefined.
qint8 hearingToneLevel(double value) { return qint8(std::clamp(std::trunc(value), -128.0, 127.0)); }

// The order the device applies an update in: the program lists before the
// selections made from them, then everything else by identifier.
int hearingDependencyRank(quint64 property) {
    if (property == HearingProperty::programs) return 0;
    if (property == HearingProperty::selectedProgram || property == HearingProperty::streamingPrograms) return 1;
    return 2;
}

} // namespace

// Device ---------------------------------------------------------------------

std::shared_ptr<HearingAidDevice> HearingAidDevice::examplePair(const QString& id, const QString& deviceName) {
    auto d = std::make_shared<HearingAidDevice>();
    d->identifier = id;
    d->name = deviceName;
    d->paired = d->connected = true;
    d->left.peripheral = id + QStringLiteral("-L");
    d->right.peripheral = id + QStringLiteral("-R");
    d->manufacturers = {QStringLiteral("Orvelle"), QStringLiteral("Orvelle")};
    d->models = {QStringLiteral("Sample"), QStringLiteral("Sample")};
    auto program = [](quint8 index, const QString& programName, bool mixing, int ear) {
        auto p = HearingAidProgram::blank();
        p->index = index;
        p->name = programName;
        p->isMixingStream = p->isStreamOrMixingStream = mixing;
        p->ear = ear;
        return p;
    };
    const HearingAidProgramPtr everyday = program(1, QStringLiteral("Everyday"), false, kHearingEarBoth);
    const HearingAidProgramPtr restaurant = program(2, QStringLiteral("Restaurant"), false, kHearingEarBoth);
    const HearingAidProgramPtr media = program(3, QStringLiteral("Media"), true, kHearingEarBoth);
    // One ordinary and one streaming program are selected, matching the two selections each ear
    // gets below.
    everyday->selected = media->selected = true;
    d->combinedPrograms = d->allPrograms = {everyday, restaurant, media};
    // The lists share the same program objects, so a selection made through one list shows in the
    // others.
    d->leftPrograms = d->rightPrograms = d->allPrograms;
    d->showsCombinedPrograms = true;
    for (Ear* ear : {&d->left, &d->right}) {
        ear->connected = ear->available = true;
        ear->battery = 0.5;
        ear->microphone = ear->mixed = ear->sensitivity = ear->stream = 0.5;
        ear->microphoneSteps = ear->mixedSteps = ear->sensitivitySteps = ear->streamSteps = 10;
        ear->selectedProgram = everyday;
        ear->selectedStreamingProgram = media;
        // Both ears get the left identifiers, since those name a property as a whole;
        // isPropertyAvailable() is therefore asked with the left one for the right ear too.
        ear->availableProperties = {HearingProperty::leftMixedVolume, HearingProperty::leftMicrophoneVolume,
                                    HearingProperty::leftSensitivity, HearingProperty::leftStreamVolume,
                                    HearingProperty::treble,          HearingProperty::bass};
    }
    d->combinedSupport = {HearingProperty::leftMixedVolume, HearingProperty::leftMicrophoneVolume,
                          HearingProperty::leftSensitivity, HearingProperty::leftStreamVolume};
    d->supportsCombinedVolumes = d->supportsCombinedPresets = true;
    d->perEarWhileAdjustedIndependently = true;
    return d;
}

bool HearingAidDevice::containsPeripheral(const QString& id) const {
    // An ear without a hearing aid has an empty peripheral, which an empty id would otherwise
    // match.
    return !id.isEmpty() && (left.peripheral == id || right.peripheral == id);
}

bool HearingAidDevice::isPropertyAvailable(quint64 property, int earCode) const {
    if (earCode == kHearingEarBoth)
        return left.availableProperties.contains(property) || right.availableProperties.contains(property);
    // ear() answers the left ear for any code but the right one, so unknown codes have to be
    // turned away before it is called.
    if (earCode != kHearingEarLeft && earCode != kHearingEarRight) return false;
    return ear(earCode).availableProperties.contains(property);
}

// Any ear code but the right one gives the left identifier, so kHearingEarBoth yields the one that
// names the property as a whole.
quint64 HearingAidDevice::propertyOf(HearingVolume kind, int earCode) {
    const bool r = earCode == kHearingEarRight;
    switch (kind) {
    case HearingVolume::microphone: return r ? HearingProperty::rightMicrophoneVolume : HearingProperty::leftMicrophoneVolume;
    case HearingVolume::mixed: return r ? HearingProperty::rightMixedVolume : HearingProperty::leftMixedVolume;
    case HearingVolume::sensitivity: return r ? HearingProperty::rightSensitivity : HearingProperty::leftSensitivity;
    case HearingVolume::stream: return r ? HearingProperty::rightStreamVolume : HearingProperty::leftStreamVolume;
    }
    return 0;
}

// For kHearingEarBoth this is the left ear's value, not an average; steps() chooses the ear the
// same way.
double HearingAidDevice::volume(HearingVolume kind, int earCode) const {
    const Ear& e = ear(earCode);
    switch (kind) {
    case HearingVolume::microphone: return e.microphone;
    case HearingVolume::mixed: return e.mixed;
    case HearingVolume::sensitivity: return e.sensitivity;
    case HearingVolume::stream: return e.stream;
    }
    return 0;
}

qint16 HearingAidDevice::steps(HearingVolume kind, int earCode) const {
    const Ear& e = ear(earCode);
    switch (kind) {
    case HearingVolume::microphone: return e.microphoneSteps;
    case HearingVolume::mixed: return e.mixedSteps;
    case HearingVolume::sensitivity: return e.sensitivitySteps;
    case HearingVolume::stream: return e.streamSteps;
    }
    return 0;
}

// A refused value leaves the record untouched, because each case checks the type before its first
// assignment.
HearingAidDevice::Taken HearingAidDevice::takeValue(const QVariant& value, quint64 property) {
    auto refuse = [&] {
        BVLOG_AREA_INFO(kHearingAidsLogArea) << "Ignoring a value of the wrong type for property " << property << ": "
                                             << value.toString();
        return Taken::refused;
    };
    bool changed = false;
    // The flag only ever goes up, so a pair that alters just one ear still counts as changed.
    auto assign = [&changed](auto& slot, auto v) {
        if (slot != v) {
            slot = v;
            changed = true;
        }
    };
    double l = 0, r = 0;
    switch (property) {
    case HearingProperty::battery:
        if (!hearingReadPair(value, l, r)) return refuse();
        assign(left.battery, l);
        assign(right.battery, r);
        break;
    case HearingProperty::treble:
    case HearingProperty::bass: {
        if (!hearingReadPair(value, l, r)) return refuse();
        const bool treble = property == HearingProperty::treble;
        // Levels are compared after hearingToneLevel(), so 3.2 reported over a stored 3 is
        // unchanged.
        assign(treble ? left.treble : left.bass, hearingToneLevel(l));
        assign(treble ? right.treble : right.bass, hearingToneLevel(r));
        break;
    }
    case HearingProperty::name:
        if (value.typeId() != QMetaType::QString) return refuse();
        assign(name, value.toString());
        break;
    default: {
        // Finds the kind and ear whose identifier this is by trying them through propertyOf().
        // Each ear has its own identifier here, so the value is a single number and a list is
        // refused.
        for (HearingVolume kind : {HearingVolume::microphone, HearingVolume::mixed, HearingVolume::sensitivity,
                                   HearingVolume::stream}) {
            for (int earCode : {kHearingEarLeft, kHearingEarRight}) {
                if (propertyOf(kind, earCode) != property) continue;
                if (!hearingIsNumber(value)) return refuse();
                Ear& e = ear(earCode);
                double& slot = kind == HearingVolume::microphone ? e.microphone
                               : kind == HearingVolume::mixed    ? e.mixed
                               : kind == HearingVolume::sensitivity ? e.sensitivity
                                                                    : e.stream;
                assign(slot, value.toDouble());
                return changed ? Taken::changed : Taken::unchanged;
            }
        }
        // Any other property, program lists included, is kept as it came, with no type check and
        // without touching the typed fields. A missing entry reads as an invalid QVariant, so an
        // invalid value for an unknown property adds nothing.
        if (otherProperties.value(property) != value) {
            otherProperties.insert(property, value);
            changed = true;
        }
        break;
    }
    }
    return changed ? Taken::changed : Taken::unchanged;
}

// Sorts by rank, then by identifier: battery (4), selectedProgram (1024) and programs (256) come
// out as 256, 1024, 4. By number alone battery would be first.
QList<quint64> HearingAidDevice::dependencyOrder(QList<quint64> properties) {
    std::stable_sort(properties.begin(), properties.end(), [](quint64 a, quint64 b) {
        const int ra = hearingDependencyRank(a), rb = hearingDependencyRank(b);
        return ra != rb ? ra < rb : a < b;
    });
    return properties;
}

// Server ---------------------------------------------------------------------

void HearingAidServer::setVolume(HearingAidDevice& device, HearingVolume kind, int ear, double value) {
    writeValue(device, value, HearingAidDevice::propertyOf(kind, ear));
}

void HearingAidServer::setTreble(HearingAidDevice& device, int ear, qint8 level) {
    // Tone has one identifier for both ears, so the other ear's level is read from the record and
    // sent along: right 5 with left at 3 writes [3, 5]. Any code but the right one sets the left
    // ear.
    const qint8 l = ear == kHearingEarRight ? device.left.treble : level;
    const qint8 r = ear == kHearingEarRight ? level : device.right.treble;
    // Sent as int because takeValue() does not count a qint8 as a number.
    writeValue(device, QVariantList{int(l), int(r)}, HearingProperty::treble);
}

void HearingAidServer::setBass(HearingAidDevice& device, int ear, qint8 level) {
    // Pairs the levels as setTreble() does, so the ear not being set keeps the level in the
    // record.
    const qint8 l = ear == kHearingEarRight ? device.left.bass : level;
    const qint8 r = ear == kHearingEarRight ? level : device.right.bass;
    writeValue(device, QVariantList{int(l), int(r)}, HearingProperty::bass);
}

// Settings -------------------------------------------------------------------

bool HearingAidSettings::onlyShowIndividualVolume(const HearingAidDevice& device, quint64 property) const {
    // A property listed here is per ear whatever the switch says; the switch matters only for
    // devices that ask for per-ear controls with it.
    if (device.individualOnly.contains(property)) return true;
    return device.perEarWhileAdjustedIndependently && independentAdjustment();
}

bool HearingAidSettings::showsCombinedPrograms(const HearingAidDevice& device) const {
    // The switch can only take combined programs away: a device that does not show them stays per
    // ear even when it is off.
    if (!device.showsCombinedPrograms) return false;
    return !(device.perEarWhileAdjustedIndependently && independentAdjustment());
}

} // namespace Platform
