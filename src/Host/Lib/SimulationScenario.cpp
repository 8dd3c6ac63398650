/*
 * Reads a property list that describes simulated devices, feature flags and outcomes, and later
 * applies it to the simulated services. Reading is strict: the first malformed value ends it
 * without a scenario, while an unknown top-level key is only logged and recorded. The small
 * readers share one convention, returning false with the reason in error, and read puts the file's
 * path in front of that reason. Applying is a separate step that first tests whether the services
 * it needs are simulated and only then changes anything. Hearing devices are the exception to the
 * early checks, as they stay a raw value until they are applied.
 */
#include "Host/Lib/SimulationScenario.h"

#include "Platform/PointerDevices.h"
#include "Platform/AssistantServices.h"
#include "Platform/BluetoothDeviceLookup.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Log.h"
#include "Platform/PropertyList.h"
#include "Platform/Services.h"
#include "Platform/Simulated/SimulatedBluetoothDeviceLookup.h"
#include "Platform/VocalShortcuts.h"
#include "Platform/CameraCapture.h"
#include "Platform/CameraList.h"
#include "Platform/HIDDeviceManager.h"
#include "Platform/Simulated/ScriptedCameraList.h"
#include "Platform/Simulated/SimulatedAccessoryManager.h"
#include "Platform/Simulated/SimulatedBiometricDeviceService.h"
#include "Platform/Simulated/SimulatedDeviceServices.h"
#include "Platform/Simulated/SimulatedGenerativeModelAvailabilityService.h"
#include "Platform/Simulated/SimulatedHIDDeviceManager.h"
#include "Platform/Simulated/SimulatedHearingAidScenario.h"
#include "Platform/Simulated/SimulatedTunePipSettingManager.h"
#include "Platform/Simulated/SimulatedVocalShortcutRecognizer.h"
#include "Platform/Support/BVShortcutWorkflow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <functional>

namespace Host {

namespace {

// These names are the file format as well as the prefixes in error messages. If one is renamed,
// files with the old name still load, but that entry falls to the unknown-key branch and has no
// effect.
const QString kFeatureFlags = QStringLiteral("FeatureFlags");
const QString kDeviceCapabilities = QStringLiteral("DeviceCapabilities");
const QString kBluetoothDevices = QStringLiteral("BluetoothDevices");
const QString kVocalShortcutRecognizer = QStringLiteral("VocalShortcutRecognizer");
const QString kGenerativeModelAvailability = QStringLiteral("GenerativeModelAvailability");
const QString kFingerprintSensor = QStringLiteral("FingerprintSensor");
const QString kScenarioShortcuts = QStringLiteral("Shortcuts");
const QString kScenarioSwitchDevices = QStringLiteral("SwitchDevices");
const QString kScenarioCameras = QStringLiteral("Cameras");
const QString kScenarioHearingDevices = QStringLiteral("HearingDevices");
const QString kScenarioEarbuds = QStringLiteral("Earbuds");
const QString kScenarioPointerDevices = QStringLiteral("PointerDevices");
const QString kScenarioAccommodationHeadphones = QStringLiteral("AccommodationHeadphones");
// The highest transparency generation headphones may name.
constexpr qlonglong kScenarioMaxTransparency = 4;

// The three tests compare the exact stored type, because QVariant converts freely: the string
// "true" or the number 1 would pass toBool but is refused here. An invalid value, which is what a
// lookup of a missing key gives, fails all three.
bool isDictionary(const QVariant& value) { return value.typeId() == QMetaType::QVariantMap; }
bool isBool(const QVariant& value) { return value.typeId() == QMetaType::Bool; }
bool isString(const QVariant& value) { return value.typeId() == QMetaType::QString; }

// One of the allowed words; false with error naming them.
bool readChoice(const QVariant& value, const QString& where, const QStringList& allowed, QString& out, QString* error) {
    // The readers write through error without a null test, so callers must pass a real string;
    // read meets this with its own local reason. The comparison with the allowed words is
    // case-sensitive.
    if (!isString(value) || !allowed.contains(value.toString())) {
        *error = QStringLiteral("%1 must be one of: %2").arg(where, allowed.join(QStringLiteral(", ")));
        return false;
    }
    out = value.toString();
    return true;
}

// name/bool; false with error naming where it went wrong.
bool readSwitches(const QVariant& value, const QString& where, QMap<QString, bool>& out, QString* error) {
    if (!isDictionary(value)) {
        *error = QStringLiteral("%1 must be a dictionary").arg(where);
        return false;
    }
    // One named copy is needed, since begin and end must come from the same map and not from two
    // temporaries.
    const QVariantMap map = value.toMap();
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (!isBool(it.value())) {
            *error = QStringLiteral("%1/%2 must be true or false").arg(where, it.key());
            return false;
        }
        // Entries before a bad one are already in out when the function returns false. That does
        // no harm because read then discards the whole scenario.
        out.insert(it.key(), it.value().toBool());
    }
    return true;
}

// Calls read with each dictionary of the array under key and where it
// stands ("Key/3"); false with error when the value is no array of
// dictionaries or read refuses an entry.
bool readScenarioDictionaries(const QVariant& value, const QString& key, QString* error,
                              const std::function<bool(const QString& where, const QVariantMap& entry)>& read) {
    // An empty array is accepted and leaves the caller's list empty; a missing key does not get
    // this far, because read calls a reader only for keys it finds.
    if (value.typeId() != QMetaType::QVariantList) {
        *error = key + QStringLiteral(" must be an array");
        return false;
    }
    const QVariantList entries = value.toList();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // The index counts from 0, so Cameras/3 in a message is the fourth camera.
        const QString where = QStringLiteral("%1/%2").arg(key).arg(i);
        if (!isDictionary(entries[i])) {
            *error = where + QStringLiteral(" must be a dictionary");
            return false;
        }
        // No message is added here: the callback has already written its own, using the place it
        // was given.
        if (!read(where, entries[i].toMap())) return false;
    }
    return true;
}

bool readBluetoothDevices(const QVariant& value, QList<SimulationScenario::BluetoothDevice>& out, QString* error) {
    return readScenarioDictionaries(value, kBluetoothDevices, error, [&](const QString& where, const QVariantMap& entry) {
        for (const QString& key : {QStringLiteral("Address"), QStringLiteral("Name"), QStringLiteral("Image")}) {
            // Keys that are absent pass this test and become empty strings. For Name and Image
            // that is allowed, while a missing Address goes on to the address test below.
            if (entry.contains(key) && !isString(entry.value(key))) {
                *error = QStringLiteral("%1/%2 must be a string").arg(where, key);
                return false;
            }
        }
        SimulationScenario::BluetoothDevice device{entry.value(QStringLiteral("Address")).toString(),
                                                   entry.value(QStringLiteral("Name")).toString(),
                                                   entry.value(QStringLiteral("Image")).toString()};
        // The canonical form serves only as a test of the format here; the device keeps the
        // address as the file spells it.
        if (Platform::BluetoothDeviceLookup::canonicalAddress(device.address).isEmpty()) {
            *error = where + QStringLiteral("/Address must be six hexadecimal pairs, as AA:BB:CC:DD:EE:FF");
            return false;
        }
        out << device;
        return true;
    });
}

bool readScenarioShortcuts(const QVariant& value, QList<SimulationScenario::Shortcut>& out, QString* error) {
    return readScenarioDictionaries(value, kScenarioShortcuts, error, [&](const QString& where, const QVariantMap& entry) {
        for (const QString& key : {QStringLiteral("Identifier"), QStringLiteral("Name")}) {
            // A missing key yields an invalid value, which is not a string, so this one test
            // refuses absent, wrongly typed and empty entries alike. Both keys are therefore
            // required, unlike those of the Bluetooth devices.
            if (!isString(entry.value(key)) || entry.value(key).toString().isEmpty()) {
                *error = QStringLiteral("%1/%2 must be a non-empty string").arg(where, key);
                return false;
            }
        }
        out << SimulationScenario::Shortcut{entry.value(QStringLiteral("Identifier")).toString(),
                                            entry.value(QStringLiteral("Name")).toString()};
        return true;
    });
}

bool readScenarioSwitchDevices(const QVariant& value, QList<Platform::HIDDevice>& out, QString* error) {
    return readScenarioDictionaries(value, kScenarioSwitchDevices, error, [&](const QString& where, const QVariantMap& entry) {
        const QVariant identifier = entry.value(QStringLiteral("Identifier"));
        if (!isString(identifier) || identifier.toString().isEmpty()) {
            *error = where + QStringLiteral("/Identifier must be a non-empty string");
            return false;
        }
        const QVariant properties = entry.value(QStringLiteral("Properties"));
        // Only a value that is present but of the wrong type is an error. Without Properties,
        // toMap on the invalid value gives an empty map, and the device simply has no properties.
        if (properties.isValid() && !isDictionary(properties)) {
            *error = where + QStringLiteral("/Properties must be a dictionary");
            return false;
        }
        out << Platform::HIDDevice{identifier.toString(), properties.toMap()};
        return true;
    });
}

bool readScenarioCameras(const QVariant& value, QList<Platform::MotionTrackingInput>& out, QString* error) {
    return readScenarioDictionaries(value, kScenarioCameras, error, [&](const QString& where, const QVariantMap& entry) {
        for (const QString& key : {QStringLiteral("Identifier"), QStringLiteral("Name")}) {
            // Both strings are optional for a camera, so the type is checked only when the key is
            // there.
            if (entry.contains(key) && !isString(entry.value(key))) {
                *error = QStringLiteral("%1/%2 must be a string").arg(where, key);
                return false;
            }
        }
        const QVariant tracks = entry.value(QStringLiteral("Tracks"));
        // An absent Tracks is let through here and gets its default below.
        if (tracks.isValid() && tracks.typeId() != QMetaType::Bool) {
            *error = where + QStringLiteral("/Tracks must be a boolean");
            return false;
        }
        // Tracks defaults to true. Absent, the first half of the last expression is true; given as
        // false, the first half is false and toBool decides, so the result is false.
        out << Platform::MotionTrackingInput{entry.value(QStringLiteral("Identifier")).toString(),
                                             entry.value(QStringLiteral("Name")).toString(),
                                             !tracks.isValid() || tracks.toBool()};
        return true;
    });
}

bool readScenarioEarbuds(const QVariant& value, QList<SimulationScenario::Earbuds>& out, QString* error) {
    return readScenarioDictionaries(value, kScenarioEarbuds, error, [&](const QString& where, const QVariantMap& entry) {
        for (const QString& key : {QStringLiteral("Address"), QStringLiteral("Name")}) {
            if (!isString(entry.value(key)) || entry.value(key).toString().isEmpty()) {
                *error = QStringLiteral("%1/%2 must be a non-empty string").arg(where, key);
                return false;
            }
        }
        // The default is put in before the check, so an entry without Family takes the same route
        // as one that says tunePip.
        const QVariant family = entry.value(QStringLiteral("Family"), QStringLiteral("tunePip"));
        if (!isString(family) ||
            (family.toString() != QStringLiteral("tunePip") && family.toString() != QStringLiteral("kevra"))) {
            *error = where + QStringLiteral("/Family must be \"tunePip\" or \"kevra\"");
            return false;
        }
        // Two family words are possible at this point, so a single flag is enough: true for kevra,
        // false for tunePip.
        out << SimulationScenario::Earbuds{entry.value(QStringLiteral("Address")).toString(),
                                           entry.value(QStringLiteral("Name")).toString(),
                                           family.toString() == QStringLiteral("kevra")};
        return true;
    });
}

bool readAccommodationHeadphones(const QVariant& value, SimulationScenario::AccommodationHeadphones& out,
                                 QString* error) {
    if (!isDictionary(value)) {
        *error = kScenarioAccommodationHeadphones + QStringLiteral(" must be a dictionary");
        return false;
    }
    const QVariantMap entry = value.toMap();
    // The loop walks the keys that are present instead of looking up known ones, so a misspelt key
    // is an error. The array readers above look up the keys they know and pass over others in
    // silence.
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const QString where = kScenarioAccommodationHeadphones + u'/' + it.key();
        if (it.key() == QStringLiteral("Address")) {
            // A value that is not a string is turned into an empty address, which lets the one
            // test below refuse both a wrong type and a bad format. What is stored is the
            // canonical form.
            out.address = isString(it.value())
                              ? Platform::BluetoothDeviceLookup::canonicalAddress(it.value().toString())
                              : QString();
            if (out.address.isEmpty()) {
                *error = where + QStringLiteral(" must be six hexadecimal pairs, as AA:BB:CC:DD:EE:FF");
                return false;
            }
        } else if (it.key() == QStringLiteral("Name")) {
            if (!isString(it.value()) || it.value().toString().isEmpty()) {
                *error = where + QStringLiteral(" must be a non-empty string");
                return false;
            }
            out.name = it.value().toString();
        } else if (it.key() == QStringLiteral("Transparency")) {
            // The limit is passed in and also printed in the message, so raising
            // kScenarioMaxTransparency changes both together. A generation from 0 to 4 fits the
            // int it is cast to.
            const auto generation = Platform::PropertyList::integer(entry, it.key(), kScenarioMaxTransparency);
            if (!generation) {
                *error = where + QStringLiteral(" must be an integer from 0 to %1").arg(kScenarioMaxTransparency);
                return false;
            }
            out.transparency = int(*generation);
        } else {
            *error = where + QStringLiteral(" is not a key of the headphones");
            return false;
        }
    }
    // A malformed address has already returned from inside the loop, so an empty one here means
    // the key was absent. This can be known only after all keys have been seen.
    if (out.address.isEmpty()) {
        *error = kScenarioAccommodationHeadphones + QStringLiteral("/Address is missing");
        return false;
    }
    return true;
}

bool readFingerprintSensor(const QVariant& value, SimulationScenario::FingerprintSensor& out, QString* error) {
    if (!isDictionary(value)) {
        *error = kFingerprintSensor + QStringLiteral(" must be a dictionary");
        return false;
    }
    const QVariantMap sensor = value.toMap();
    for (auto it = sensor.begin(); it != sensor.end(); ++it) {
        if (it.key() == QStringLiteral("Fails")) {
            // toString converts other types too: a byte array spelling device would give a
            // matching word. The text therefore counts only together with the isString test that
            // follows.
            const QString step = it.value().toString();
            if (!isString(it.value()) || (step != QStringLiteral("descriptor") && step != QStringLiteral("device") &&
                                          step != QStringLiteral("accessories"))) {
                *error = kFingerprintSensor + QStringLiteral("/Fails must be \"descriptor\", \"device\" or \"accessories\"");
                return false;
            }
            out.fails = step;
        } else if (it.key() == QStringLiteral("Accessories")) {
            if (it.value().typeId() != QMetaType::QVariantList) {
                *error = kFingerprintSensor + QStringLiteral("/Accessories must be an array");
                return false;
            }
            const QVariantList entries = it.value().toList();
            for (qsizetype i = 0; i < entries.size(); ++i) {
                const QString where = QStringLiteral("%1/Accessories/%2").arg(kFingerprintSensor).arg(i);
                // For an entry that is no dictionary toMap gives an empty map, so this line may
                // come before the type test. Removable must be present and a boolean, whereas Name
                // may be left out.
                const QVariantMap entry = entries[i].toMap();
                if (!isDictionary(entries[i]) || !isBool(entry.value(QStringLiteral("Removable")))) {
                    *error = where + QStringLiteral(" must be a dictionary with Removable true or false");
                    return false;
                }
                if (entry.contains(QStringLiteral("Name")) && !isString(entry.value(QStringLiteral("Name")))) {
                    *error = where + QStringLiteral("/Name must be a string");
                    return false;
                }
                // Accessories keep the order of the array. If a later one is refused, those
                // already added vanish with the caller's local sensor.
                out.accessories << SimulationScenario::FingerprintSensor::Accessory{
                    entry.value(QStringLiteral("Name")).toString(), entry.value(QStringLiteral("Removable")).toBool()};
            }
        } else {
            *error = QStringLiteral("%1/%2 is not a key of the fingerprint sensor").arg(kFingerprintSensor, it.key());
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<SimulationScenario> SimulationScenario::read(const QString& path, QString* error) {
    QString reason;
    // Gives every failure the same form and returns the empty optional. For a file s.plist whose
    // Cameras is a string, the reader supplies "Cameras must be an array" and the caller gets
    // "cannot load scenario s.plist: Cameras must be an array". The caller's error may be null;
    // the readers write to reason instead.
    auto fail = [&](const QString& why) {
        if (error) *error = QStringLiteral("cannot load scenario %1: %2").arg(path, why);
        return std::nullopt;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(file.errorString());
    const Platform::PlistResult result = Platform::PropertyList::read(file.readAll());
    if (!result.ok())
        return fail(QStringLiteral("%1 (line %2, column %3)")
                        .arg(result.error->message)
                        .arg(result.error->line)
                        .arg(result.error->column));
    if (!isDictionary(result.value)) return fail(QStringLiteral("the top level must be a dictionary"));

    SimulationScenario scenario;
    // The folder is stored as an absolute path so that image files are still found if the working
    // directory changes between reading and applying.
    scenario._folder = QFileInfo(path).absolutePath();
    const QVariantMap top = result.value.toMap();
    // The map is sorted by key, not by place in the file. With mistakes in both Shortcuts and
    // Cameras, the one in Cameras is reported, wherever it stands.
    for (auto it = top.begin(); it != top.end(); ++it) {
        if (it.key() == kFeatureFlags) {
            if (!isDictionary(it.value())) return fail(kFeatureFlags + QStringLiteral(" must be a dictionary"));
            const QVariantMap domains = it.value().toMap();
            for (auto d = domains.begin(); d != domains.end(); ++d) {
                QMap<QString, bool> features;
                // The domain becomes part of the place, so a bad value for feature F in domain D
                // is reported as FeatureFlags/D/F.
                if (!readSwitches(d.value(), kFeatureFlags + QStringLiteral("/") + d.key(), features, &reason))
                    return fail(reason);
                // A domain with no features is stored as well and counts towards the number of
                // domains that apply logs.
                scenario._featureFlags.insert(d.key(), features);
            }
        } else if (it.key() == kDeviceCapabilities) {
            // The reader fills the scenario's own map directly, which is fine because a failure
            // returns without the scenario.
            if (!readSwitches(it.value(), kDeviceCapabilities, scenario._deviceCapabilities, &reason)) return fail(reason);
        } else if (it.key() == kBluetoothDevices) {
            if (!readBluetoothDevices(it.value(), scenario._bluetoothDevices, &reason)) return fail(reason);
        } else if (it.key() == kVocalShortcutRecognizer) {
            if (!readChoice(it.value(), it.key(), {QStringLiteral("learns"), QStringLiteral("fails")},
                            scenario._vocalShortcutRecognizer, &reason))
                return fail(reason);
        } else if (it.key() == kGenerativeModelAvailability) {
            if (!readChoice(it.value(), it.key(),
                            {QStringLiteral("available"), QStringLiteral("unavailable"), QStringLiteral("absent")},
                            scenario._generativeModelAvailability, &reason))
                return fail(reason);
        } else if (it.key() == kFingerprintSensor) {
            FingerprintSensor sensor;
            if (!readFingerprintSensor(it.value(), sensor, &reason)) return fail(reason);
            // The assignment engages the optional even for an empty dictionary, so
            // FingerprintSensor with nothing in it still means a sensor with no accessories and no
            // failure.
            scenario._fingerprintSensor = sensor;
        } else if (it.key() == kScenarioShortcuts) {
            if (!readScenarioShortcuts(it.value(), scenario._shortcuts, &reason)) return fail(reason);
        } else if (it.key() == kScenarioSwitchDevices) {
            if (!readScenarioSwitchDevices(it.value(), scenario._switchDevices, &reason)) return fail(reason);
        } else if (it.key() == kScenarioCameras) {
            if (!readScenarioCameras(it.value(), scenario._cameras, &reason)) return fail(reason);
        } else if (it.key() == kScenarioHearingDevices) {
            scenario._hearingDevices = it.value();  // its entries are checked as they load
        } else if (it.key() == kScenarioEarbuds) {
            if (!readScenarioEarbuds(it.value(), scenario._earbuds, &reason)) return fail(reason);
        } else if (it.key() == kScenarioAccommodationHeadphones) {
            AccommodationHeadphones headphones;
            if (!readAccommodationHeadphones(it.value(), headphones, &reason)) return fail(reason);
            scenario._accommodationHeadphones = headphones;
        } else if (it.key() == kScenarioPointerDevices) {
            // These words are passed on unchanged to PointerDeviceProfile::named in apply, so a
            // word added here takes effect only if that function knows it.
            if (!readChoice(it.value(), it.key(),
                            {QStringLiteral("noTrackpad"), QStringLiteral("bluetoothOnly"), QStringLiteral("builtIn"),
                             QStringLiteral("touchMouse")},
                            scenario._pointerDevices, &reason))
                return fail(reason);
        } else {
            // An unknown key does not stop the load, unlike an unknown key inside the headphones
            // or the fingerprint sensor.
            BVLOG_ERROR() << "brivel-settings: scenario " << path << ": ignoring unknown key " << it.key();
            scenario._ignoredKeys << it.key();
        }
    }
    return scenario;
}

// The tests for simulated services all come before the first change, so a false return means
// nothing has been applied. New tests belong up here for the same reason.
bool SimulationScenario::apply(Platform::Services& services, QString* error) const {
    auto* bluetooth = dynamic_cast<Platform::SimulatedBluetoothDeviceLookup*>(&services.bluetoothDevices());
    // The cast gives null for a service that is not simulated. That matters only when the scenario
    // has Bluetooth devices to add, so a scenario without them can be applied to any
    // implementation.
    if (!_bluetoothDevices.isEmpty() && !bluetooth) {
        if (error) *error = QStringLiteral("cannot load Bluetooth devices: the Bluetooth devices are not simulated");
        return false;
    }
    auto* biometric = dynamic_cast<Platform::SimulatedBiometricDeviceService*>(&services.biometricDevices());
    if (_fingerprintSensor && !biometric) {
        if (error) *error = QStringLiteral("cannot load the fingerprint sensor: the biometric devices are not simulated");
        return false;
    }
    // Any one of the three kinds of audio device is enough to demand simulated device services.
    // The result of the cast is only tested and not kept, because the devices themselves are
    // loaded further down through other objects.
    const bool scriptsDevices = _hearingDevices.isValid() || !_earbuds.isEmpty() || _accommodationHeadphones;
    if (scriptsDevices && !dynamic_cast<Platform::SimulatedDeviceServices*>(&services.devices())) {
        if (error) *error = QStringLiteral("cannot load the audio devices: the device services are not simulated");
        return false;
    }
    Platform::FeatureFlagService& flags = services.featureFlags();
    // Only the flags named in the scenario are set; others keep the state they had.
    for (auto d = _featureFlags.begin(); d != _featureFlags.end(); ++d)
        for (auto f = d.value().begin(); f != d.value().end(); ++f) flags.simulateEnabled(d.key(), f.key(), f.value());
    for (auto c = _deviceCapabilities.begin(); c != _deviceCapabilities.end(); ++c)
        flags.simulateCapability(c.key(), c.value());
    // bluetooth can be null only when the list is empty, and then the loop body does not run.
    for (const BluetoothDevice& device : _bluetoothDevices)
        bluetooth->addDevice({device.address, device.name, image(device.image)});
    // An empty word means the key was absent, and the recognizer is left as it was. Since read
    // admits just two words, anything other than learns is fails.
    if (!_vocalShortcutRecognizer.isEmpty())
        Platform::SimulatedVocalShortcutRecognizer::shared().script(
            _vocalShortcutRecognizer == QStringLiteral("learns") ? Platform::SimulatedVocalShortcutRecognizer::Outcome::learns
                                                                 : Platform::SimulatedVocalShortcutRecognizer::Outcome::fails);
    if (!_generativeModelAvailability.isEmpty()) {
        using Availability = Platform::GenerativeModelAvailability;
        // The word absent scripts an empty optional, which differs from leaving the key out: then
        // script is not called at all.
        Platform::SimulatedGenerativeModelAvailabilityService::shared().script(
            _generativeModelAvailability == QStringLiteral("available")     ? std::optional(Availability::available)
            : _generativeModelAvailability == QStringLiteral("unavailable") ? std::optional(Availability::unavailable)
                                                                            : std::nullopt);
    }
    if (_fingerprintSensor) {
        using Failure = Platform::SimulatedBiometricDeviceService::Failure;
        // The test at the top guarantees that biometric is not null whenever a sensor is present.
        biometric->addFingerprintSensor();
        for (const FingerprintSensor::Accessory& accessory : _fingerprintSensor->accessories)
            biometric->addFingerprintAccessory({accessory.name, accessory.removable});
        const QString& fails = _fingerprintSensor->fails;
        // A sensor without Fails reaches the last branch, so the failure is set to none explicitly
        // and one set earlier does not linger.
        biometric->setFailure(fails == QStringLiteral("descriptor") ? Failure::descriptor
                              : fails == QStringLiteral("device")   ? Failure::device
                              : fails == QStringLiteral("accessories") ? Failure::accessories
                                                                        : Failure::none);
    }
    // Shortcuts, switch devices and cameras go to shared objects and not through the services
    // argument, so no test above concerns them.
    for (const Shortcut& shortcut : _shortcuts) BVShortcutWorkflow::simulateAdd({shortcut.identifier, shortcut.name});
    for (const Platform::HIDDevice& device : _switchDevices) Platform::SimulatedHIDDeviceManager::shared().addDevice(device);
    // Each simulated camera shows a synthetic picture.
    for (const Platform::MotionTrackingInput& camera : _cameras)
        Platform::ScriptedCameraList::shared().addSynthetic(camera, {{1280, 720}});
    if (_hearingDevices.isValid()) Platform::loadHearingDevicesScenario(_hearingDevices);
    // A word that resolves to no profile leaves the current pointer devices unchanged.
    if (const auto profile = Platform::PointerDeviceProfile::named(_pointerDevices))
        Platform::PointerDevices::current().setProfile(*profile);
    for (const Earbuds& earbuds : _earbuds) {
        // A new device is made for each pass so that the family of one pair does not carry over to
        // the next. Only kevra is set explicitly; tunePip relies on the default family of Device.
        Platform::SimulatedTunePipSettingManager::Device device;
        if (earbuds.kevra) device.family = Platform::SimulatedTunePipSettingManager::Family::kevra;
        Platform::SimulatedTunePipSettingManager::shared().pair(earbuds.address, earbuds.name, device);
    }
    if (_accommodationHeadphones) {
        // Connected as the current audio route, supporting accommodations everywhere.
        const AccommodationHeadphones& headphones = *_accommodationHeadphones;
        auto& accessories = Platform::SimulatedAccessoryManager::shared();
        // One number drives two settings. Generation 0 reports no support and version 0, while
        // generation 3 reports support here and version 3 in the route below.
        accessories.setPairedDeviceSupportsWXJ(headphones.address, headphones.transparency > 0);
        accessories.setQTAEverywhereSupported(headphones.address, true);
        Platform::AccessoryRoute route;
        route.route = {{QStringLiteral("name"), headphones.name}};
        route.wxjVersion = std::uint64_t(headphones.transparency);
        route.address = headphones.address;
        // The route is made current last, so whatever reacts to the change finds the support
        // settings for this address already in place.
        accessories.setCurrentRoute(route);
    }
    // The first figure counts domains, not flags: two domains with three flags each are logged as
    // 2.
    BVLOG_INFO() << "brivel-settings: loaded scenario with " << _featureFlags.size() << " flag domains, "
                 << _deviceCapabilities.size() << " device capabilities and " << _bluetoothDevices.size()
                 << " Bluetooth devices";
    return true;
}

// Looks for the picture beside the scenario file first and among the theme's icons second. With
// the scenario in /s, buds.png means /s/buds.png if that file exists, and otherwise the name goes
// to the icon theme. An absolute name is used as it is, because filePath does not prefix the
// folder to it.
QIcon SimulationScenario::image(const QString& name) const {
    // Without this test an empty name would be looked up in the folder and then in the theme; a
    // device without an image gets a null icon directly.
    if (name.isEmpty()) return {};
    const QString file = QDir(_folder).filePath(name);
    // isFile is false for a directory, so a folder that happens to share a theme icon's name does
    // not hide that icon.
    if (QFileInfo(file).isFile()) return QIcon(file);
    return QIcon::fromTheme(name);
}

} // namespace Host
