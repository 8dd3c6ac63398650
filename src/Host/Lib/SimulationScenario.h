#pragma once

#include "Platform/CameraList.h"
#include "Platform/HIDDeviceManager.h"

#include <QIcon>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace Platform {
class Services;
}

namespace Host {

// A scenario for the simulated services, read from a property list:
//
//   <dict>
//     <key>FeatureFlags</key>          feature flags: domain, then feature
//     <dict><key>Accessibility</key><dict><key>LiveSpeech</key><true/></dict></dict>
//     <key>DeviceCapabilities</key>    named capabilities
//     <dict><key>VoiceBankingSpeech</key><true/></dict>
//     <key>BluetoothDevices</key>      classic Bluetooth devices
//     <array><dict>
//       <key>Address</key><string>AA:BB:CC:DD:EE:FF</string>
//       <key>Name</key><string>Headphones</string>        optional
//       <key>Image</key><string>audio-headphones</string> optional: an image file
//     </dict></array>                                     (beside the scenario) or a theme icon
//     <key>VocalShortcutRecognizer</key>   a phrase recogniser that "learns" or "fails"
//     <string>learns</string>
//     <key>GenerativeModelAvailability</key>  "available", "unavailable" or "absent"
//     <string>available</string>
//     <key>FingerprintSensor</key>     the biometric fingerprint sensor
//     <dict>
//       <key>Accessories</key>         connected accessories, in order (may be empty)
//       <array><dict>
//         <key>Name</key><string>Keyboard</string>         optional
//         <key>Removable</key><true/>                      false: a built-in sensor
//       </dict></array>
//       <key>Fails</key><string>accessories</string>       optional: the step that fails,
//     </dict>                                             "descriptor", "device" or "accessories"
//     <key>SwitchDevices</key>         input devices whose buttons can become switches
//     <array><dict>
//       <key>Identifier</key><string>pedal</string>
//       <key>Properties</key><dict><key>Product</key><string>Foot Pedal</string></dict>  optional
//     </dict></array>
//     <key>Cameras</key>               cameras for motion tracking
//     <array><dict>
//       <key>Identifier</key><string>front</string>     optional
//       <key>Name</key><string>Front Camera</string>    optional
//       <key>Tracks</key><true/>                        optional: false, it cannot track a face
//     </dict></array>
//     <key>Shortcuts</key>             automation shortcuts
//     <array><dict>
//       <key>Identifier</key><string>morning</string>
//       <key>Name</key><string>Morning routine</string>
//     </dict></array>
//     <key>HearingDevices</key>        hearing devices nearby, the paired one, their
//     <dict>…</dict>                   ears, batteries, volumes, tones and programs
//                                      (Platform/Simulated/SimulatedHearingAidScenario.h;
//                                      a bad entry is skipped and logged)
//     <key>Earbuds</key>               the maker's earbuds paired with this computer
//     <array><dict>
//       <key>Address</key><string>AA:BB:CC:DD:EE:01</string>
//       <key>Name</key><string>Quenna's TunePips</string>
//       <key>Family</key><string>kevra</string>          optional: "tunePip" (default) or "kevra"
//     </dict></array>
//     <key>AccommodationHeadphones</key>  headphones connected now that support
//     <dict>                              headphone accommodations
//       <key>Address</key><string>AA:BB:CC:DD:EE:03</string>
//       <key>Name</key><string>Headphones</string>        optional
//       <key>Transparency</key><integer>2</integer>       optional: the transparency
//     </dict>                                             generation, 0 (none, the default) to 4
//   </dict>
//
// Keys it does not know are logged and ignored. A file that cannot be read,
// does not parse or holds a known key of the wrong shape is refused whole.
// Applying it changes the services of this run only, never the user's files.
class SimulationScenario {
public:
    using Flags = QMap<QString, QMap<QString, bool>>;
    struct BluetoothDevice {
        QString address;
        QString name;
        QString image;  // a file path (absolute or beside the scenario) or a theme icon name
    };

    struct FingerprintSensor {
        struct Accessory {
            QString name;
            bool removable = true;
        };
        QList<Accessory> accessories;
        QString fails;  // empty, "descriptor", "device" or "accessories"
    };

    static std::optional<SimulationScenario> read(const QString& path, QString* error);
    // Loads the scenario into the services; false (with error) when they
    // cannot take it.
    bool apply(Platform::Services& services, QString* error) const;

    const Flags& featureFlags() const { return _featureFlags; }
    const QMap<QString, bool>& deviceCapabilities() const { return _deviceCapabilities; }
    const QList<BluetoothDevice>& bluetoothDevices() const { return _bluetoothDevices; }
    const std::optional<FingerprintSensor>& fingerprintSensor() const { return _fingerprintSensor; }
    struct Shortcut {
        QString identifier;
        QString name;
    };
    const QList<Shortcut>& shortcuts() const { return _shortcuts; }
    const QList<Platform::HIDDevice>& switchDevices() const { return _switchDevices; }
    const QList<Platform::MotionTrackingInput>& cameras() const { return _cameras; }
    struct Earbuds {
        QString address;
        QString name;
        bool kevra = false;
    };
    const QList<Earbuds>& earbuds() const { return _earbuds; }
    struct AccommodationHeadphones {
        QString address;  // canonical: upper case, colons
        QString name = QStringLiteral("Headphones");
        int transparency = 0;
    };
    const std::optional<AccommodationHeadphones>& accommodationHeadphones() const { return _accommodationHeadphones; }
    const QStringList& ignoredKeys() const { return _ignoredKeys; }
    const QString& vocalShortcutRecognizer() const { return _vocalShortcutRecognizer; }
    const QString& generativeModelAvailability() const { return _generativeModelAvailability; }
    const QVariant& hearingDevices() const { return _hearingDevices; }
    // "noTrackpad", "bluetoothOnly", "builtIn" or "touchMouse"; empty: none.
    const QString& pointerDevices() const { return _pointerDevices; }

private:
    QIcon image(const QString& name) const;

    QString _folder;  // where the scenario file is
    Flags _featureFlags;
    QMap<QString, bool> _deviceCapabilities;
    QList<BluetoothDevice> _bluetoothDevices;
    std::optional<FingerprintSensor> _fingerprintSensor;
    QList<Shortcut> _shortcuts;
    QList<Platform::HIDDevice> _switchDevices;
    QList<Platform::MotionTrackingInput> _cameras;
    QList<Earbuds> _earbuds;
    std::optional<AccommodationHeadphones> _accommodationHeadphones;
    QStringList _ignoredKeys;
    QString _vocalShortcutRecognizer;      // empty: none
    QString _pointerDevices;               // empty: none
    QString _generativeModelAvailability;  // empty: as the platform has it
    QVariant _hearingDevices;              // invalid: none
};

} // namespace Host
