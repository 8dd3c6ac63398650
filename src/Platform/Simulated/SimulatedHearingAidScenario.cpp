/*
 * Turns a scenario's nested variant maps into hearing-aid devices and hands them to the simulated
 * server and settings. A reader walks the tree with field helpers that share one convention: a
 * missing optional key gives the fallback, while a wrong type records a problem with its path and
 * gives an empty optional. One such problem drops the whole device, but the rest of the scenario
 * still loads. The devices are collected first, so that the paired identifier can be checked
 * against them, and reach the server last.
 */
#include "Platform/Simulated/SimulatedHearingAidScenario.h"

#include "Platform/Log.h"
#include "Platform/Simulated/SimulatedHearingAids.h"

#include <QVariantMap>
#include <cmath>
#include <optional>

namespace Platform {

namespace {

// Booleans and numeric strings are refused although QVariant could convert them. Infinities and
// NaN are refused too, so the clamps and casts that follow start from a finite value.
bool hearingScenarioIsNumber(const QVariant& v) {
    const int t = v.typeId();
    return (t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt || t == QMetaType::ULongLong ||
            t == QMetaType::Double) &&
           std::isfinite(v.toDouble());
}

// Reads one scenario entry, collecting what is wrong with it.
class HearingScenarioReader {
public:
    QStringList problems;

    std::optional<bool> flag(const QVariantMap& map, const char* key, const QString& where, bool fallback) {
        const QVariant v = map.value(QString::fromLatin1(key));
        if (!v.isValid()) return fallback;
        if (v.typeId() != QMetaType::Bool) return fail(where, key, "must be true or false");
        return v.toBool();
    }
    std::optional<double> number(const QVariantMap& map, const char* key, const QString& where, double fallback) {
        const QVariant v = map.value(QString::fromLatin1(key));
        if (!v.isValid()) return fallback;
        if (!hearingScenarioIsNumber(v)) return fail(where, key, "must be a number");
        return v.toDouble();
    }
    std::optional<QString> text(const QVariantMap& map, const char* key, const QString& where, bool required) {
        const QVariant v = map.value(QString::fromLatin1(key));
        if (!v.isValid() && !required) return QString();
        // A required key that is missing is caught here as well, since an invalid variant is not a
        // string.
        if (v.typeId() != QMetaType::QString || (required && v.toString().isEmpty()))
            return fail(where, key, required ? "must be a non-empty string" : "must be a string");
        return v.toString();
    }
    std::optional<QStringList> texts(const QVariantMap& map, const char* key, const QString& where) {
        const QVariant v = map.value(QString::fromLatin1(key));
        if (!v.isValid()) return QStringList();
        // Only a QVariantList passes; a variant holding a QStringList has another type id and is
        // reported. One item that is not a string rejects the whole array.
        if (v.typeId() != QMetaType::QVariantList) return fail(where, key, "must be an array of strings");
        QStringList out;
        for (const QVariant& item : v.toList()) {
            if (item.typeId() != QMetaType::QString) return fail(where, key, "must be an array of strings");
            out << item.toString();
        }
        return out;
    }

    // Fills one ear in place. An absent key returns true and leaves the ear as it was; false means
    // the device must be dropped, because the ear may by then be half filled.
    bool ear(const QVariantMap& device, const char* key, const QString& where, HearingAidDevice::Ear& ear,
             const QString& peripheral) {
        const QVariant v = device.value(QString::fromLatin1(key));
        if (!v.isValid()) return true;
        const QString at = where + QLatin1Char('/') + QLatin1String(key);
        if (v.typeId() != QMetaType::QVariantMap) { fail(where, key, "must be a dictionary"); return false; }
        const QVariantMap map = v.toMap();
        // Set only when the scenario has this ear, so an absent ear keeps its default. For the
        // device HA-1 the left ear gets HA-1-L.
        ear.peripheral = peripheral;
        const auto connected = flag(map, "Connected", at, true);
        const auto available = flag(map, "Available", at, true);
        const auto battery = number(map, "Battery", at, 0);
        const auto treble = number(map, "Treble", at, 0);
        const auto bass = number(map, "Bass", at, 0);
        const auto version = number(map, "ProtocolVersion", at, 2);
        // The six fields are all read before any is tested, so one load reports each bad one and
        // not just the first.
        if (!connected || !available || !battery || !treble || !bass || !version) return false;
        ear.connected = *connected;
        ear.available = *available;
        ear.battery = *battery;
        // Clamped before the cast because converting a double outside the range of qint8 is
        // undefined. 200 becomes 127, and 2.7 is cut to 2.
        ear.treble = qint8(std::clamp(*treble, -128.0, 127.0));
        ear.bass = qint8(std::clamp(*bass, -128.0, 127.0));
        ear.leaProtocolVersion = int(*version);
        ear.availableProperties = {HearingProperty::treble, HearingProperty::bass};
        struct Volume {
            const char* key;
            HearingVolume kind;
        };
        for (const Volume& volume : {Volume{"Mixed", HearingVolume::mixed}, Volume{"Microphone", HearingVolume::microphone},
                                     Volume{"Sensitivity", HearingVolume::sensitivity}, Volume{"Stream", HearingVolume::stream}}) {
            const QVariant entry = map.value(QString::fromLatin1(volume.key));
            if (!entry.isValid()) continue;
            const QString vat = at + QLatin1Char('/') + QLatin1String(volume.key);
            if (entry.typeId() != QMetaType::QVariantMap) { fail(at, volume.key, "must be a dictionary"); return false; }
            const auto value = number(entry.toMap(), "Value", vat, 0);
            const auto steps = number(entry.toMap(), "Steps", vat, 0);
            if (!value || !steps) return false;
            // A level runs from 0 to 1, so 1.5 becomes 1. Steps stop at 1000, which fits a qint16,
            // and a missing Value or Steps counts as 0.
            const double level = std::clamp(*value, 0.0, 1.0);
            const qint16 count = qint16(std::clamp(*steps, 0.0, 1000.0));
            switch (volume.kind) {
            case HearingVolume::mixed: ear.mixed = level; ear.mixedSteps = count; break;
            case HearingVolume::microphone: ear.microphone = level; ear.microphoneSteps = count; break;
            case HearingVolume::sensitivity: ear.sensitivity = level; ear.sensitivitySteps = count; break;
            case HearingVolume::stream: ear.stream = level; ear.streamSteps = count; break;
            }
            // Only volumes present in the scenario are listed, while treble and bass are listed
            // for any ear. The left-ear property names the kind of volume for either ear; device()
            // uses left constants for combinedSupport in the same way.
            ear.availableProperties << HearingAidDevice::propertyOf(volume.kind, kHearingEarLeft);
        }
        return true;
    }

    // Answers null for an entry that cannot be used, after recording why, and the caller skips it.
    // Identifier is the only key required at this level.
    HearingAidDevicePtr device(const QVariant& value, const QString& where) {
        if (value.typeId() != QMetaType::QVariantMap) {
            problem(where + QStringLiteral(" must be a dictionary"));
            return nullptr;
        }
        const QVariantMap map = value.toMap();
        auto d = std::make_shared<HearingAidDevice>();
        const auto id = text(map, "Identifier", where, true);
        const auto name = text(map, "Name", where, false);
        const auto paired = flag(map, "Paired", where, false);
        const auto connected = flag(map, "Connected", where, false);
        const auto simulated = flag(map, "Simulated", where, false);
        const auto makers = texts(map, "Manufacturers", where);
        const auto models = texts(map, "Models", where);
        if (!id || !name || !paired || !connected || !simulated || !makers || !models) return nullptr;
        d->identifier = *id;
        d->name = *name;
        d->paired = *paired;
        d->connected = *connected;
        d->isSimulatedDevice = *simulated;
        d->manufacturers = *makers;
        d->models = *models;
        // The right ear is not read once the left one fails, so its problems show up only after
        // the left ear's are mended.
        if (!ear(map, "Left", where, d->left, *id + QStringLiteral("-L")) ||
            !ear(map, "Right", where, d->right, *id + QStringLiteral("-R")))
            return nullptr;
        if (!programs(map, where, *d)) return nullptr;
        // Fixed and not read from the scenario: a device built here claims combined support for
        // all four volumes, whichever its ears declared.
        d->combinedSupport = {HearingProperty::leftMixedVolume, HearingProperty::leftMicrophoneVolume,
                              HearingProperty::leftSensitivity, HearingProperty::leftStreamVolume};
        d->supportsCombinedVolumes = d->supportsCombinedPresets = true;
        d->perEarWhileAdjustedIndependently = true;
        return d;
    }

    // Adds the programs that both ears share. A missing list is fine, but the first bad entry
    // fails the device.
    bool programs(const QVariantMap& map, const QString& where, HearingAidDevice& d) {
        const QVariant v = map.value(QStringLiteral("Programs"));
        if (!v.isValid()) return true;
        if (v.typeId() != QMetaType::QVariantList) { fail(where, "Programs", "must be an array"); return false; }
        const QVariantList list = v.toList();
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QString at = QStringLiteral("%1/Programs/%2").arg(where).arg(i);
            if (list[i].typeId() != QMetaType::QVariantMap) {
                problem(at + QStringLiteral(" must be a dictionary"));
                return false;
            }
            const QVariantMap p = list[i].toMap();
            const QVariant index = p.value(QStringLiteral("Index"));
            // The range is tested on the double, before narrowing, so 256 is refused and does not
            // wrap to 0 in the quint8.
            if (!hearingScenarioIsNumber(index) || index.toDouble() < 0 || index.toDouble() > 255) {
                problem(at + QStringLiteral("/Index must be a number from 0 to 255"));
                return false;
            }
            const auto name = text(p, "Name", at, true);
            const auto streaming = flag(p, "Streaming", at, false);
            const auto selected = flag(p, "Selected", at, false);
            if (!name || !streaming || !selected) return false;
            auto program = HearingAidProgram::blank();
            program->index = quint8(index.toInt());
            program->name = *name;
            program->isMixingStream = program->isStreamOrMixingStream = *streaming;
            program->selected = *selected;
            d.allPrograms << program;
            // Streaming and ordinary selections have separate slots, so one of each can be
            // selected. If two entries of the same kind are selected, the later one takes the slot
            // in both ears.
            if (*selected)
                for (HearingAidDevice::Ear* e : {&d.left, &d.right})
                    (*streaming ? e->selectedStreamingProgram : e->selectedProgram) = program;
        }
        // The four lists hold pointers to the same programs, so a change to a program shows
        // through each of them.
        d.leftPrograms = d.rightPrograms = d.combinedPrograms = d.allPrograms;
        d.showsCombinedPrograms = !d.allPrograms.isEmpty();
        return true;
    }

    // Both logs and collects the problem. It is public because the loader also reports problems
    // that belong to no device.
    void problem(const QString& text) {
        BVLOG_AREA_ERROR(kHearingAidsLogArea) << "scenario: ignoring " << text;
        problems << text;
    }

private:
    // Returning nullopt lets a helper record the problem and give up in one statement, whichever
    // optional it answers. A wrong Name in the first device reads "HearingDevices/Nearby/0/Name
    // must be a string".
    std::nullopt_t fail(const QString& where, const char* key, const char* what) {
        problem(QStringLiteral("%1/%2 %3").arg(where, QLatin1String(key), QLatin1String(what)));
        return std::nullopt;
    }
};

} // namespace

QStringList loadHearingDevicesScenario(const QVariant& scenario) {
    HearingScenarioReader reader;
    // The only early exit: a scenario that is no dictionary leaves the server and settings
    // untouched.
    if (scenario.typeId() != QMetaType::QVariantMap) {
        reader.problem(QStringLiteral("HearingDevices must be a dictionary"));
        return reader.problems;
    }
    const QVariantMap top = scenario.toMap();
    const QString where = QStringLiteral("HearingDevices");
    SimulatedHearingAidServer& server = SimulatedHearingAidServer::shared();
    // Fallbacks are applied like given values: without Reachable the server becomes unreachable,
    // and without ConnectedDeviceName the name becomes empty. Only a value of the wrong type
    // leaves the earlier setting in place.
    if (const auto reachable = reader.flag(top, "Reachable", where, false)) server.setHearingAidReachable(*reachable);
    if (const auto name = reader.text(top, "ConnectedDeviceName", where, false)) server.setConnectedDeviceName(*name);
    HearingAidDevices devices;
    const QVariant nearby = top.value(QStringLiteral("Nearby"));
    // An absent Nearby takes the other branch, where the invalid variant gives an empty list.
    // Absent or of the wrong type, it ends with the server's nearby devices cleared.
    if (nearby.isValid() && nearby.typeId() != QMetaType::QVariantList) {
        reader.problem(where + QStringLiteral("/Nearby must be an array"));
    } else {
        const QVariantList list = nearby.toList();
        // The path uses the position in the scenario's array, so it still points at the right
        // entry after earlier ones were skipped.
        for (qsizetype i = 0; i < list.size(); ++i)
            if (HearingAidDevicePtr d = reader.device(list[i], QStringLiteral("%1/Nearby/%2").arg(where).arg(i))) devices << d;
    }
    const auto paired = reader.text(top, "Paired", where, false);
    if (paired && !paired->isEmpty()) {
        // Checked against the devices that loaded, so naming one that was dropped for a bad field
        // is reported here too. An absent or empty Paired leaves the pairing in the settings as it
        // was.
        const bool known = std::any_of(devices.begin(), devices.end(),
                                       [&](const HearingAidDevicePtr& d) { return d->identifier == *paired; });
        if (known) SimulatedHearingAidSettings::shared().simulatePairedHearingAids(QVariantMap{{QStringLiteral("Identifier"), *paired}});
        else reader.problem(where + QStringLiteral("/Paired names no nearby device: ") + *paired);
    }
    // Comes after the pairing, so a handler told of these devices already finds the paired record
    // in the settings.
    server.setNearbyDevices(devices);
    return reader.problems;
}

} // namespace Platform
