/*
 * Writes small property lists under the test root, turns them into scenarios with read, and checks
 * what the simulated services report once apply has run. The two steps have separate jobs: read
 * parses the file and can refuse it with a reason, while apply is what changes the services, so
 * several tests look at the state between them. Some results are reached through the services
 * object and others through shared() or current() accessors, so a scenario reaches beyond the
 * object passed to apply. Most malformed content is refused by read, but a hearing device entry
 * that does not read is skipped during apply and logged.
 */
#include "Host/Lib/SimulationScenario.h"
#include "Platform/AssistantServices.h"
#include "Platform/BluetoothDeviceLookup.h"
#include "Platform/FeatureFlagService.h"
#include "Platform/Log.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Simulated/SimulatedHearingAids.h"
#include "Platform/Simulated/SimulatedTunePipSettingManager.h"
#include "Platform/BiometricDeviceService.h"
#include "Platform/VocalShortcuts.h"
#include "Platform/Support/BVShortcutWorkflow.h"
#include "Support/QtPrinters.h"
#include "Support/TestServices.h"

#include <QFile>
#include <QImage>

namespace {

class SimulationScenarioTest : public ServicesTest {
protected:
    // Adds the XML declaration and the plist element around body, so a test writes just the
    // top-level value. That value need not be a dictionary, which lets a refusal case pass an
    // array.
    static QByteArray plist(const QByteArray& body) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
    }
};

} // namespace

// FeatureFlags nests two levels, a domain and then its flags, while DeviceCapabilities maps names
// straight to booleans. An unknown top-level key does not stop the rest from loading.
TEST_F(SimulationScenarioTest, LoadsFeatureFlagsAndDeviceCapabilitiesAndIgnoresUnknownKeys) {
    const QString path = writeUnderRoot("scenario.plist", plist(R"(<dict>
        <key>FeatureFlags</key>
        <dict><key>Accessibility</key><dict><key>LiveSpeech</key><true/><key>Other</key><false/></dict></dict>
        <key>DeviceCapabilities</key>
        <dict><key>VoiceBankingSpeech</key><true/></dict>
        <key>Holograms</key>
        <array/>
    </dict>)"));
    // The capture has to exist before read, because the message about the unknown key is logged
    // while reading and not by apply.
    Platform::LogCapture log;
    QString error;
    const auto scenario = Host::SimulationScenario::read(path, &error);
    ASSERT_TRUE(scenario) << error;
    EXPECT_EQ(scenario->ignoredKeys(), QStringList{"Holograms"});
    EXPECT_TRUE(log.containsPrefix("brivel-settings: scenario " + path + ": ignoring unknown key Holograms"));

    auto& flags = services().featureFlags();
    EXPECT_FALSE(flags.isEnabled("Accessibility", "LiveSpeech"));  // reading loads nothing
    // Gives the store a value that contradicts the scenario's false for the same flag. Without it,
    // the later check that Other is off could pass merely because the flag had no value.
    ASSERT_TRUE(flags.setEnabled("Accessibility", "Other", true));  // the user's file says on
    ASSERT_TRUE(scenario->apply(services(), &error)) << error;
    EXPECT_TRUE(flags.isEnabled("Accessibility", "LiveSpeech"));
    EXPECT_FALSE(flags.isEnabled("Accessibility", "Other"));  // the scenario wins for this run
    EXPECT_TRUE(flags.hasCapability("VoiceBankingSpeech"));
    // A capability the file does not name stays off; loading one capability does not switch on the
    // others.
    EXPECT_FALSE(flags.hasCapability("VocalShortcuts"));

    // The user's file keeps what it had; the scenario lives in this run only.
    auto& store = services().preferences();
    store.synchronize(Platform::FeatureFlagService::domain);
    // The map holds just the value set by hand. LiveSpeech, which apply switched on, is absent,
    // and Other is still true here although the service now answers false, so the scenario's
    // values lie over the store and are not written into it.
    EXPECT_EQ(store.value(Platform::FeatureFlagService::domain, "Accessibility").toMap(),
              (QVariantMap{{"Other", true}}));
    // An invalid QVariant means the key is absent altogether, not present with an empty
    // dictionary.
    EXPECT_FALSE(store.value(Platform::FeatureFlagService::domain, "DeviceCapabilities").isValid());
}

TEST_F(SimulationScenarioTest, ScriptsThePhraseRecognizerAndTheGenerativeModel) {
    const QString path = writeUnderRoot("speech.plist", plist(R"(<dict>
        <key>VocalShortcutRecognizer</key><string>fails</string>
        <key>GenerativeModelAvailability</key><string>available</string>
    </dict>)"));
    QString error;
    const auto scenario = Host::SimulationScenario::read(path, &error);
    ASSERT_TRUE(scenario) << error;
    // The baseline before apply: no recognizer is available yet, so the availability seen
    // afterwards comes from the scenario.
    EXPECT_FALSE(Platform::VocalShortcutRecognizer::current().isAvailable());
    ASSERT_TRUE(scenario->apply(services(), &error)) << error;
    // The value "fails" still makes a recognizer available; what fails is the learning, not its
    // presence.
    ASSERT_TRUE(Platform::VocalShortcutRecognizer::current().isAvailable());
    // Starts as true so that the final false can come only from the callback. If learn never
    // reported back, the test would fail.
    bool learned = true;
    Platform::VocalShortcutRecognizer::current().learn("Read", [&learned](bool ok) { learned = ok; });
    // Runs queued work before the result is checked. The callback holds a reference to the local
    // learned, so it also has to run while this scope is alive.
    scheduler().runUntilIdle();
    EXPECT_FALSE(learned);
    EXPECT_EQ(Platform::GenerativeModelAvailabilityService::current().availability({}, {})->currentAvailability(),
              Platform::GenerativeModelAvailability::available);
}

TEST_F(SimulationScenarioTest, LoadsBluetoothDevicesWithTheirImages) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The picture is saved in the test root, beside the scenario, because the Image key names it
    // by its bare file name.
    ASSERT_TRUE(picture.save(root() + "/headphones.png"));
    const QString path = writeUnderRoot("scenario.plist", plist(R"(<dict>
        <key>BluetoothDevices</key>
        <array>
          <dict><key>Address</key><string>aa-bb-cc-dd-ee-ff</string><key>Name</key><string>Headphones</string>
                <key>Image</key><string>headphones.png</string></dict>
          <dict><key>Address</key><string>11:22:33:44:55:66</string></dict>
        </array>
    </dict>)"));
    QString error;
    const auto scenario = Host::SimulationScenario::read(path, &error);
    ASSERT_TRUE(scenario) << error;
    ASSERT_TRUE(scenario->apply(services(), &error)) << error;

    auto& lookup = services().bluetoothDevices();
    // The file spells this address in lower case with dashes, and the lookup uses upper case with
    // colons. Both must come down to one form for the device to be found.
    const auto headphones = lookup.deviceForAddress("AA:BB:CC:DD:EE:FF");
    ASSERT_TRUE(headphones);
    EXPECT_EQ(headphones->name, "Headphones");
    EXPECT_FALSE(headphones->image.isNull());
    // The reverse spelling: colons in the file, dashes in the lookup. This entry has an address
    // alone, which is enough to load a device.
    const auto plain = lookup.deviceForAddress("11-22-33-44-55-66");
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->image.isNull());
    EXPECT_FALSE(lookup.deviceForAddress("00:00:00:00:00:00"));
}

// The sensor and its accessories are separate facts: the sensor's descriptor appears in every
// case, while the built-in answer depends on the accessory list and on whether listing it fails.
TEST_F(SimulationScenarioTest, LoadsTheFingerprintSensorWithItsAccessoriesOrItsFailure) {
    struct Case {
        const char* name;
        QByteArray sensor;
        bool builtIn;
    } cases[] = {
        {"external only", "<key>Accessories</key><array><dict><key>Name</key><string>Keyboard</string>"
                          "<key>Removable</key><true/></dict></array>", false},
        {"external then built in", "<key>Accessories</key><array><dict><key>Removable</key><true/></dict>"
                                   "<dict><key>Removable</key><false/></dict></array>", true},
        {"built in, accessories fail", "<key>Accessories</key><array><dict><key>Removable</key><false/></dict></array>"
                                       "<key>Fails</key><string>accessories</string>", false},
        {"no accessories", "<key>Accessories</key><array/>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New services for each case, since a sensor applied by the previous case would break the
        // check below that there is none yet.
        ScopedTestServices fresh;
        const QString path = writeUnderRoot("sensor.plist", plist("<dict><key>FingerprintSensor</key><dict>" + c.sensor +
                                                                  "</dict></dict>"));
        QString error;
        const auto scenario = Host::SimulationScenario::read(path, &error);
        ASSERT_TRUE(scenario) << error;
        Platform::BiometricDeviceService& devices = fresh.services().biometricDevices();
        EXPECT_FALSE(devices.deviceDescriptor(Platform::kBiometricFingerprintDescriptorType, nullptr));  // none yet
        ASSERT_TRUE(scenario->apply(fresh.services(), &error)) << error;
        // One accessory with Removable false is enough, wherever it stands: the second case lists
        // a removable one first and still gives true. An empty list gives false, and so does a
        // failed listing, even though the third case does describe a built-in accessory.
        EXPECT_EQ(Platform::hasBuiltInFingerprintSensor(devices), c.builtIn);
        EXPECT_TRUE(devices.deviceDescriptor(Platform::kBiometricFingerprintDescriptorType, nullptr));
    }
}

TEST_F(SimulationScenarioTest, RefusesFilesItCannotUseWithAReason) {
    struct Case {
        // Serves both as the file name under the root and as the label printed when the case
        // fails.
        const char* name;
        QByteArray content;  // empty: the file is not written
        // A fragment the error has to contain, not the whole message; the common opening with the
        // path is checked separately.
        const char* reason;
    } cases[] = {
        {"missing.plist", {}, ""},
        {"garbage.plist", "this is not a property list", "line"},
        {"array.plist", plist("<array/>"), "top level must be a dictionary"},
        {"flags-not-dict.plist", plist("<dict><key>FeatureFlags</key><true/></dict>"), "FeatureFlags must be a dictionary"},
        {"flag-not-bool.plist",
         plist("<dict><key>FeatureFlags</key><dict><key>Accessibility</key><dict><key>LiveSpeech</key>"
               "<string>yes</string></dict></dict></dict>"),
         "FeatureFlags/Accessibility/LiveSpeech must be true or false"},
        {"capability-not-bool.plist",
         plist("<dict><key>DeviceCapabilities</key><dict><key>VocalShortcuts</key><integer>1</integer></dict></dict>"),
         "DeviceCapabilities/VocalShortcuts must be true or false"},
        {"devices-not-array.plist", plist("<dict><key>BluetoothDevices</key><dict/></dict>"),
         "BluetoothDevices must be an array"},
        {"device-bad-address.plist",
         plist("<dict><key>BluetoothDevices</key><array><dict><key>Address</key><string>AA:BB</string></dict>"
               "</array></dict>"),
         "BluetoothDevices/0/Address must be six hexadecimal pairs"},
        {"recognizer-unknown.plist",
         plist("<dict><key>VocalShortcutRecognizer</key><string>maybe</string></dict>"),
         "VocalShortcutRecognizer must be one of: learns, fails"},
        {"availability-not-string.plist",
         plist("<dict><key>GenerativeModelAvailability</key><true/></dict>"),
         "GenerativeModelAvailability must be one of: available, unavailable, absent"},
        {"device-name-not-string.plist",
         plist("<dict><key>BluetoothDevices</key><array><dict><key>Address</key><string>AA:BB:CC:DD:EE:FF</string>"
               "<key>Name</key><integer>3</integer></dict></array></dict>"),
         "BluetoothDevices/0/Name must be a string"},
        {"sensor-not-dict.plist", plist("<dict><key>FingerprintSensor</key><array/></dict>"),
         "FingerprintSensor must be a dictionary"},
        {"sensor-accessory-no-flag.plist",
         plist("<dict><key>FingerprintSensor</key><dict><key>Accessories</key><array><dict/></array></dict></dict>"),
         "FingerprintSensor/Accessories/0 must be a dictionary with Removable true or false"},
        {"sensor-bad-failure.plist",
         plist("<dict><key>FingerprintSensor</key><dict><key>Fails</key><string>always</string></dict></dict>"),
         "FingerprintSensor/Fails must be"},
        {"sensor-unknown-key.plist",
         plist("<dict><key>FingerprintSensor</key><dict><key>Removable</key><true/></dict></dict>"),
         "FingerprintSensor/Removable is not a key of the fingerprint sensor"},
    };
    for (const auto& c : cases) {
        // For empty content the path is put together without creating a file, so read meets a path
        // where nothing exists.
        const QString path = c.content.isEmpty() ? root() + "/" + c.name : writeUnderRoot(c.name, c.content);
        QString error;
        EXPECT_FALSE(Host::SimulationScenario::read(path, &error)) << c.name;
        EXPECT_TRUE(error.startsWith("cannot load scenario " + path + ": ")) << error;
        // Reasons about a nested value name its place by joining keys and zero-based array
        // positions with slashes: the first device's bad address is BluetoothDevices/0/Address.
        EXPECT_TRUE(error.contains(c.reason)) << error;
    }
}

TEST_F(SimulationScenarioTest, LoadsAutomationShortcutsAndRefusesMalformedOnes) {
    const QString path = writeUnderRoot("scenario.plist", plist(R"(<dict>
        <key>Shortcuts</key>
        <array><dict><key>Identifier</key><string>morning</string><key>Name</key><string>Morning</string></dict></array>
    </dict>)"));
    QString error;
    const auto scenario = Host::SimulationScenario::read(path, &error);
    ASSERT_TRUE(scenario) << error;
    EXPECT_TRUE(BVShortcutWorkflow::availableShortcuts().empty());  // reading loads nothing
    ASSERT_TRUE(scenario->apply(services(), &error)) << error;
    // The whole list is compared, so the scenario's entry must be the sole shortcut, with its
    // identifier first and its name second.
    EXPECT_EQ(BVShortcutWorkflow::availableShortcuts(), (std::vector<BVShortcutWorkflow>{{"morning", "Morning"}}));

    const QString bad = writeUnderRoot("bad.plist", plist(R"(<dict>
        <key>Shortcuts</key><array><dict><key>Name</key><string>No identifier</string></dict></array>
    </dict>)"));
    // One entry without an identifier makes read refuse the entire file, unlike a hearing device
    // entry, which is dropped alone.
    EXPECT_FALSE(Host::SimulationScenario::read(bad, &error));
    // A missing Identifier is reported with the wording for an empty one, so both count as the
    // same mistake.
    EXPECT_TRUE(error.contains("Shortcuts/0/Identifier must be a non-empty string")) << error;
}

// Hearing devices load for this run; an entry that does not read is skipped.
TEST_F(SimulationScenarioTest, LoadsHearingDevicesAndSkipsEntriesThatDoNotRead) {
    // The outer Paired names a device by identifier, while the Paired inside an entry is a
    // boolean. The second entry has no identifier and is the one to be skipped.
    const QString path = writeUnderRoot("hearing.plist", plist(R"(<dict>
        <key>HearingDevices</key>
        <dict>
          <key>Paired</key><string>HA-1</string>
          <key>Nearby</key>
          <array>
            <dict><key>Identifier</key><string>HA-1</string><key>Name</key><string>Sol</string>
                  <key>Paired</key><true/><key>Connected</key><true/>
                  <key>Left</key><dict><key>Battery</key><real>0.7</real></dict></dict>
            <dict><key>Name</key><string>No identifier</string></dict>
          </array>
        </dict>
    </dict>)"));
    QString error;
    const auto scenario = Host::SimulationScenario::read(path, &error);
    ASSERT_TRUE(scenario) << error;
    // Ignored keys do not include the bad entry: at this point read has accepted the file without
    // objecting to it.
    EXPECT_TRUE(scenario->ignoredKeys().isEmpty());
    // Capturing starts after read, so the message found below must come from apply, which is where
    // the entry is dropped.
    Platform::LogCapture log;
    ASSERT_TRUE(scenario->apply(services(), &error)) << error;
    const auto& nearby = Platform::SimulatedHearingAidServer::shared().nearbyDevices();
    // Two entries were listed and one remains. The size is asserted first because front() needs a
    // list that is not empty.
    ASSERT_EQ(nearby.size(), 1);
    EXPECT_DOUBLE_EQ(nearby.front()->left.battery, 0.7);
    EXPECT_TRUE(Platform::SimulatedHearingAidSettings::shared().hasPairedHearingAids());
    // The 1 is the entry's position in the file's array, counted from zero, so the message leads
    // back to the second entry.
    EXPECT_TRUE(log.containsPrefix("scenario: ignoring HearingDevices/Nearby/1/Identifier"));
}

TEST_F(SimulationScenarioTest, PairsEarbudsAndRefusesAnUnknownFamily) {
    // The first entry leaves out Family and the second sets it to kevra, which tests the default
    // and a named family together.
    const QString path = writeUnderRoot("earbuds.plist", plist(R"(<dict>
        <key>Earbuds</key>
        <array>
          <dict><key>Address</key><string>AA:BB:CC:DD:EE:01</string><key>Name</key><string>Left</string></dict>
          <dict><key>Address</key><string>AA:BB:CC:DD:EE:02</string><key>Name</key><string>Right</string>
                <key>Family</key><string>kevra</string></dict>
        </array>
    </dict>)"));
    QString error;
    const auto scenario = Host::SimulationScenario::read(path, &error);
    ASSERT_TRUE(scenario) << error;
    ASSERT_TRUE(scenario->apply(services(), &error)) << error;
    auto& manager = Platform::SimulatedTunePipSettingManager::shared();
    const auto paired = manager.pairedTunePips();
    // Stops the test before paired[0] and paired[1] are indexed if fewer devices were paired.
    ASSERT_EQ(paired.size(), 2u);
    // Without a Family the device counts as tunePip. The indices follow the order of the file's
    // array.
    EXPECT_TRUE(manager.isTunePipProduct(paired[0]));
    EXPECT_TRUE(manager.isKevraProduct(paired[1]));

    const QString bad = writeUnderRoot("bad-earbuds.plist", plist(R"(<dict>
        <key>Earbuds</key><array><dict><key>Address</key><string>AA:BB:CC:DD:EE:03</string>
        <key>Name</key><string>Odd</string><key>Family</key><string>other</string></dict></array>
    </dict>)"));
    // Leaving Family out is accepted, but an unrecognised value is refused by read, before
    // anything could be paired.
    EXPECT_FALSE(Host::SimulationScenario::read(bad, &error));
    EXPECT_TRUE(error.contains("Earbuds/0/Family must be \"tunePip\" or \"kevra\"")) << error;
}
