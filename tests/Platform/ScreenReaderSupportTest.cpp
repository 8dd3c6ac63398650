/*
 * Checks the screen reader settings functions and the search for a built-in fingerprint sensor
 * against simulated services. Enabling goes first to the simulated screen reader, which records
 * the request; the flag is then stored in the preferences and a notification goes out on the
 * distributed center. The tests look at all three places, including when the reader refuses to
 * start or a managed property list forces the flag. The sensor search is driven by a table of
 * accessories and injected failures.
 */
#include "Platform/BiometricDeviceService.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/PropertyList.h"
#include "Platform/Simulated/SimulatedBiometricDeviceService.h"
#include "Platform/Simulated/SimulatedScreenReaderService.h"
#include "Platform/Support/BVNarraLine.h"
#include "Platform/Support/BVPreferences.h"

#include <QFile>
#include <gtest/gtest.h>

#include "Support/QtPrinters.h"
#include "Support/TestServices.h"

using namespace Platform;

namespace {

class ScreenReaderSupportTest : public ServicesTest {
protected:
    // Casting to a reference throws std::bad_cast when another kind of back end is installed, so a
    // wrong setup fails the test instead of yielding a null pointer.
    SimulatedScreenReaderService& screenReader() {
        return dynamic_cast<SimulatedScreenReaderService&>(services().screenReader());
    }
    // Returns the names of the settings notifications delivered while action runs. The list is
    // returned straight after action, so a post has to arrive before action returns to be counted.
    QStringList postsDuring(const std::function<void()>& action) {
        QStringList names;
        const Subscription posts = services().distributedCenter().observe(
            BVDomainNarraLineSettingsDidChangeNotification, [&](const Notification& n) { names << n.name; });
        action();
        return names;
    }
};

using Request = SimulatedScreenReaderService::Request;

} // namespace

TEST_F(ScreenReaderSupportTest, SettingEnabledAsksTheScreenReaderAndStoresWhetherItRuns) {
    EXPECT_FALSE(BVNarraLineIsEnabled());
    EXPECT_FALSE(BVNarraLineIsRunning());

    EXPECT_EQ(postsDuring([] { BVNarraLineSetEnabledWithOptions(true, 8, 1); }),
              QStringList{BVDomainNarraLineSettingsDidChangeNotification});
    EXPECT_TRUE(BVNarraLineIsEnabled());
    EXPECT_TRUE(BVNarraLineIsRunning());
    EXPECT_EQ(services().preferences().value(BVPreferencesDomain, BVNarraLineEnabled), QVariant(true));

    // The short form passes no options, which the recorded request shows as std::nullopt where the
    // first request has 8.
    BVNarraLineSetEnabled(false, 1);
    EXPECT_FALSE(BVNarraLineIsEnabled());
    EXPECT_FALSE(BVNarraLineIsRunning());
    EXPECT_EQ(screenReader().requests(), (std::vector<Request>{{true, 8, 1}, {false, std::nullopt, 1}}));
}

TEST_F(ScreenReaderSupportTest, AScreenReaderThatDoesNotStartLeavesTheFlagOffAndPostsNothing) {
    screenReader().setRefusesToStart(true);
    // Stored before the observation starts, so the list below covers the refused attempt alone.
    BVNarraLineStoreEnabled(false);
    EXPECT_TRUE(postsDuring([] { BVNarraLineSetEnabledWithOptions(true, 8, 1); }).isEmpty());
    EXPECT_FALSE(BVNarraLineIsEnabled());
    // The request is recorded even though the reader refused, which shows that it was asked and
    // that the flag stayed off because of its answer.
    EXPECT_EQ(screenReader().requests(), (std::vector<Request>{{true, 8, 1}}));
}

TEST_F(ScreenReaderSupportTest, AForcedFlagIsNeitherWrittenNorAskedFor) {
    // A property list under the managed root is what forces the key. The value true read below
    // comes from this file, since the test sets the flag nowhere else.
    QFile forced(services().paths().managedRoot + "/com.orvelle.brivel.plist");
    ASSERT_TRUE(forced.open(QIODevice::WriteOnly));
    forced.write(*PropertyList::write(QVariantMap{{BVNarraLineEnabled, true}}));
    // Closing flushes the buffered bytes, so the preference reads below find the complete list.
    forced.close();

    EXPECT_TRUE(BVPreferenceIsForced(BVNarraLineEnabled));
    EXPECT_TRUE(BVNarraLineIsEnabled());
    // Asks for the opposite of the forced value, so a write that got through would show up as
    // false.
    BVNarraLineSetEnabledWithOptions(false, 64, 1);
    EXPECT_TRUE(BVNarraLineIsEnabled());
    EXPECT_TRUE(screenReader().requests().empty());
}

TEST_F(ScreenReaderSupportTest, TheTutorialFlagIsStoredInTheScreenReaderDomain) {
    EXPECT_EQ(postsDuring([] { BVNarraLineSetTutorialStartedFromSplash(true); }),
              QStringList{BVDomainNarraLineSettingsDidChangeNotification});
    EXPECT_TRUE(BVNarraLineTutorialStartedFromSplash());
}

// Runs the search once per table row, then checks the service's own errors. One non-removable
// accessory is enough, even behind a removable one: {true, false} gives true. The three failure
// rows hold a built-in accessory and still expect false, so a failure at any of those steps counts
// as having no built-in sensor.
TEST(BiometricDeviceService, TheFirstNonRemovableAccessoryOfTheFingerprintSensorMakesItBuiltIn) {
    using Failure = SimulatedBiometricDeviceService::Failure;
    struct Case {
        const char* name;
        std::vector<bool> removable;  // accessories in order; empty with sensor false: no sensor
        bool sensor;
        Failure failure;
        bool builtIn;
    } cases[] = {
        {"no sensor", {}, false, Failure::none, false},
        {"sensor without accessories", {}, true, Failure::none, false},
        {"external keyboard only", {true}, true, Failure::none, false},
        {"external, then built in", {true, false}, true, Failure::none, true},
        {"built in", {false}, true, Failure::none, true},
        {"descriptor fails", {false}, true, Failure::descriptor, false},
        {"device fails", {false}, true, Failure::device, false},
        {"accessory list fails", {false}, true, Failure::accessories, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedBiometricDeviceService service;
        // Adding an accessory also makes the sensor known, as the service at the end of this test
        // relies on, so this flag makes a difference just for the rows with an empty list.
        if (c.sensor) service.addFingerprintSensor();
        for (bool removable : c.removable) service.addFingerprintAccessory({QStringLiteral("accessory"), removable});
        service.setFailure(c.failure);
        EXPECT_EQ(hasBuiltInFingerprintSensor(service), c.builtIn);
    }

    SimulatedBiometricDeviceService service;
    // No sensor is added separately: the accessory alone lets the fingerprint descriptor be found
    // below.
    service.addFingerprintAccessory({QStringLiteral("built in"), false});
    QString error;
    EXPECT_FALSE(service.deviceDescriptor(2, &error));  // only a fingerprint sensor exists
    EXPECT_FALSE(error.isEmpty());
    // This failure affects opening the device and not finding its descriptor, so the next lookup
    // still succeeds.
    service.setFailure(Failure::device);
    const auto descriptor = service.deviceDescriptor(kBiometricFingerprintDescriptorType, &error);
    ASSERT_TRUE(descriptor);
    EXPECT_EQ(descriptor->type, kBiometricFingerprintDescriptorType);
    EXPECT_FALSE(service.device(*descriptor, &error));
    // The string still held the message of the earlier failed lookup, so comparing the exact text
    // shows that this failure replaced it.
    EXPECT_EQ(error, "the biometric device did not open");
}
