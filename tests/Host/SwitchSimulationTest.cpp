/*
 * Checks that a property list of simulated hardware is read into a scenario and applied to the
 * test services, and that a malformed entry is refused with a message naming its place. Both tests
 * write their XML through readScenario; the first also applies the result and reads it back from
 * the shared device manager and the current camera list.
 */
#include "Host/Lib/SimulationScenario.h"
#include "Platform/CameraList.h"
#include "Platform/HIDDeviceManager.h"
#include "Support/QtPrinters.h"
#include "Support/TestServices.h"

#include <gtest/gtest.h>

namespace {

class SwitchSimulationTest : public ServicesTest {
protected:
    std::optional<Host::SimulationScenario> readScenario(const QByteArray& body, QString* error) {
        const QString path = writeUnderRoot(
            "switches.plist", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n");
        return Host::SimulationScenario::read(path, error);
    }
};

} // namespace

TEST_F(SwitchSimulationTest, ScenariosListSwitchDevicesAndCameras) {
    QString error;
    const auto scenario = readScenario(R"(<dict>
        <key>SwitchDevices</key>
        <array><dict><key>Identifier</key><string>pedal</string>
          <key>Properties</key><dict><key>Product</key><string>Foot Pedal</string></dict></dict></array>
        <key>Cameras</key>
        <array><dict><key>Identifier</key><string>front</string><key>Name</key><string>Front</string></dict>
               <dict><key>Identifier</key><string>card</string><key>Tracks</key><false/></dict></array>
    </dict>)", &error);
    ASSERT_TRUE(scenario) << error.toStdString();
    // The device and camera lists are read after apply, which is the step that hands the scenario
    // to the services.
    ASSERT_TRUE(scenario->apply(services(), &error)) << error.toStdString();
    const auto devices = Platform::HIDDeviceManager::shared().devices();
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices.first().properties.value("Product"), "Foot Pedal");
    const auto cameras = Platform::CameraList::current().inputs();
    ASSERT_EQ(cameras.size(), 2);
    // The first camera has no Tracks key and is expected to support tracking, so an absent key
    // counts as true; the second says false.
    EXPECT_TRUE(cameras[0].supportsTracking);
    EXPECT_FALSE(cameras[1].supportsTracking);
}

TEST_F(SwitchSimulationTest, ABadEntryIsAClearError) {
    struct Case {
        const char* body;
        const char* error;
    } cases[] = {
        {"<dict><key>SwitchDevices</key><dict/></dict>", "SwitchDevices must be an array"},
        {"<dict><key>SwitchDevices</key><array><dict/></array></dict>", "SwitchDevices/0/Identifier must be a non-empty string"},
        {"<dict><key>SwitchDevices</key><array><dict><key>Identifier</key><string>a</string><key>Properties</key><string>x</string></dict></array></dict>",
         "SwitchDevices/0/Properties must be a dictionary"},
        {"<dict><key>Cameras</key><array><dict><key>Tracks</key><string>yes</string></dict></array></dict>",
         "Cameras/0/Tracks must be a boolean"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(readScenario(c.body, &error)) << c.body;
        // The path in a message counts array entries from zero, as in Cameras/0/Tracks; contains
        // leaves room for other text around it.
        EXPECT_TRUE(error.contains(c.error)) << error.toStdString();
    }
}
