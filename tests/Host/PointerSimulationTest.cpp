/*
 * Writes a small property list naming a pointer device profile, reads it back as a simulation
 * scenario and applies that to the test's services, then compares the current profile with the one
 * of that name; an unknown name has to fail at reading.
 */
#include "Host/Lib/SimulationScenario.h"
#include "Platform/PointerDevices.h"
#include "Support/QtPrinters.h"
#include "Support/TestServices.h"

#include <gtest/gtest.h>

namespace {

class PointerSimulationTest : public ServicesTest {
protected:
    std::optional<Host::SimulationScenario> readPointerScenario(const QString& profile, QString* error) {
        // The name goes into the XML unescaped, so it must hold no markup characters such as an
        // ampersand.
        const QString path = writeUnderRoot(
            "pointer.plist", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                             "<key>PointerDevices</key><string>" + profile.toUtf8() + "</string></dict></plist>\n");
        return Host::SimulationScenario::read(path, error);
    }
};

} // namespace

TEST_F(PointerSimulationTest, ScenariosChooseTheTrackpadAndTouchMouseOrAreRefused) {
    for (const char* name : {"noTrackpad", "bluetoothOnly", "builtIn", "touchMouse"}) {
        QString error;
        const auto scenario = readPointerScenario(QString::fromLatin1(name), &error);
        // A refusal ends the test here, because the next line dereferences the optional.
        ASSERT_TRUE(scenario) << error.toStdString();
        ASSERT_TRUE(scenario->apply(services(), &error)) << error.toStdString();
        EXPECT_EQ(Platform::PointerDevices::current().profile(),
                  *Platform::PointerDeviceProfile::named(QString::fromLatin1(name)))
            << name;
    }
    QString error;
    // The refusal comes from reading, before anything is applied.
    EXPECT_FALSE(readPointerScenario(QStringLiteral("roundTrackball"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("PointerDevices must be one of"))) << error.toStdString();
}
