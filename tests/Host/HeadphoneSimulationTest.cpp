/*
 * Takes the headphones part of a simulation scenario from its property list to the audio page. The
 * fixture wraps a fragment in a full scenario and reads it; applying a good one connects the
 * headphones in the simulated accessory manager, and the page's model then reports what they
 * support. Bad fragments end at the reading step with an error that names the key at fault.
 */
#include "Host/Lib/SimulationScenario.h"
#include "Pages/Audio/BVPAudioViewController.h"
#include "Pages/Audio/BVPAudioViewVistra.h"
#include "Platform/Simulated/SimulatedAccessoryManager.h"
#include "Support/PageFixture.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

class HeadphoneSimulationTest : public PageTest<> {
protected:
    // The fragment is pasted in unescaped, so it must be one complete property list value. A
    // refused scenario comes back as an empty optional, with the reason in the error string.
    std::optional<Host::SimulationScenario> readHeadphones(const QByteArray& headphones, QString* error) {
        const QString path = writeUnderRoot(
            "headphones.plist",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
            "<key>FeatureFlags</key><dict><key>Accessibility</key><dict><key>QTAEverywhere</key><true/></dict></dict>"
            "<key>AccommodationHeadphones</key>" + headphones + "</dict></plist>\n");
        return Host::SimulationScenario::read(path, error);
    }
    void TearDown() override {
        // The base class is torn down before the controller is freed, because the page was opened
        // on a model reached through that controller.
        PageTest<>::TearDown();
        controller.reset();
    }
    std::unique_ptr<BVPAudioViewController> controller;
};

} // namespace

TEST_F(HeadphoneSimulationTest, ConnectedHeadphonesLetTheAccommodationSetUpOpen) {
    QString error;
    const auto scenario = readHeadphones(
        "<dict><key>Address</key><string>aa-bb-cc-dd-ee-03</string><key>Name</key><string>Studio</string>"
        "<key>Transparency</key><integer>2</integer></dict>",
        &error);
    ASSERT_TRUE(scenario) << error;
    // Every key was understood; a misspelt one would not pass unnoticed here.
    EXPECT_TRUE(scenario->ignoredKeys().isEmpty());
    ASSERT_TRUE(scenario->apply(services(), &error)) << error;
    const Platform::AccessoryRoute route = Platform::SimulatedAccessoryManager::shared().currentRoute();
    // The address was written in lower case with dashes and comes out in upper case with colons.
    EXPECT_EQ(route.address, "AA:BB:CC:DD:EE:03");
    EXPECT_EQ(route.route.value("name").toString(), "Studio");
    // The scenario's Transparency value of 2 arrives in the route under this name.
    EXPECT_EQ(route.wxjVersion, 2u);

    // Created after the scenario is applied, so the controller finds the headphones already
    // connected.
    controller = std::make_unique<BVPAudioViewController>();
    settle();
    BVPAudioViewModel& model = *controller->model();
    EXPECT_TRUE(model.currentDeviceSupportsHeadphoneAccommodations);
    EXPECT_TRUE(model.supportsQTAonBuds);
    EXPECT_TRUE(model.currentDeviceSupportsTransparencyMode);
    Vistra::Inspector page = openPage<BVPAudioViewVistra>(model);
    ASSERT_TRUE(page.row("AX_QTA_SETUP").press());
    settle();
    EXPECT_FALSE(page.alert().isOpen());  // not the ask to connect headphones
    // The model's flag and the sheet on screen are checked separately: the first shows that the
    // press was accepted, the second that the page acted on it.
    EXPECT_TRUE(model.headphoneAccomodationsViewModel->qtaEnrollmentSheetVisible);
    EXPECT_TRUE(page.sheet().isOpen());
}

TEST_F(HeadphoneSimulationTest, HeadphonesThatDoNotReadRefuseTheScenario) {
    // The fragments cover the wrong type for the whole part, a missing key, a malformed address, a
    // number just past its range (5, where 4 is the highest), an empty name and an unknown key. An
    // unknown key here refuses the scenario instead of being ignored.
    const struct {
        const char* headphones;
        const char* error;
    } cases[] = {
        {"<array/>", "AccommodationHeadphones must be a dictionary"},
        {"<dict><key>Name</key><string>Studio</string></dict>", "AccommodationHeadphones/Address is missing"},
        {"<dict><key>Address</key><string>studio</string></dict>",
         "AccommodationHeadphones/Address must be six hexadecimal pairs"},
        {"<dict><key>Address</key><string>AA:BB:CC:DD:EE:03</string><key>Transparency</key><integer>5</integer></dict>",
         "AccommodationHeadphones/Transparency must be an integer from 0 to 4"},
        {"<dict><key>Address</key><string>AA:BB:CC:DD:EE:03</string><key>Name</key><string></string></dict>",
         "AccommodationHeadphones/Name must be a non-empty string"},
        {"<dict><key>Address</key><string>AA:BB:CC:DD:EE:03</string><key>Volume</key><real>1</real></dict>",
         "AccommodationHeadphones/Volume is not a key of the headphones"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(readHeadphones(c.headphones, &error)) << c.headphones;
        // Only part of the message is compared, which leaves room for other text around it.
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.error))) << error;
    }
}
