/*
 * Checks on/off switches kept in one property list: flags grouped by domain at the top level,
 * system features and device capabilities under groups of their own. The tests use the getters and
 * setters but also write and read the file directly, so they fix the layout on disk as well as the
 * answers.
 */
#include "Platform/FeatureFlagService.h"
#include "Platform/PreferenceStore.h"
#include "Platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "Support/QtPrinters.h"
#include "Support/TestServices.h"

using namespace Platform;

class FeatureFlagServiceTest : public ServicesTest {
protected:
    FeatureFlagService& flags() { return services().featureFlags(); }
    // Has to name the same file as the service uses, or the hand-written values would never be
    // read.
    QString flagFile() { return services().paths().preferenceHome + "/Preferences/FeatureFlags.plist"; }
};

TEST_F(FeatureFlagServiceTest, EverythingIsOffUntilTheFileSaysOtherwise) {
    // Asked before the file is written. The same questions get other answers further down, so the
    // service must not hold on to these first ones.
    EXPECT_FALSE(flags().isEnabled("Accessibility", "LiveSpeech"));
    EXPECT_FALSE(flags().isSystemFeatureEnabled("Accessibility", "WXJPlus"));
    EXPECT_FALSE(flags().hasCapability("VoiceBankingSpeech"));

    // A file written by hand (or by another process) is read as it is.
    QDir().mkpath(services().paths().preferenceHome + "/Preferences");
    QFile file(flagFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Holds one value of each sort: true and the integer 1 read as on, false and the text "yes" as
    // off.
    file.write(*PropertyList::write(QVariantMap{
        {"Accessibility", QVariantMap{{"LiveSpeech", true}, {"GuestPass", false}, {"NarraLineGuide", "yes"}}},
        {"Health", QVariantMap{{"quorl", qlonglong(1)}}},
        {"SystemFeatures", QVariantMap{{"ConnectedAudio", QVariantMap{{"HearingProtection", true}}}}},
        {"DeviceCapabilities", QVariantMap{{"VoiceBankingSpeech", true}}},
    }));
    // Writes out what QFile has buffered; the getters below read the file through the service.
    file.close();
    EXPECT_TRUE(flags().isEnabled("Accessibility", "LiveSpeech"));
    EXPECT_FALSE(flags().isEnabled("Accessibility", "GuestPass"));
    EXPECT_FALSE(flags().isEnabled("Accessibility", "NarraLineGuide"));  // not a boolean: off
    EXPECT_TRUE(flags().isEnabled("Health", "quorl"));
    EXPECT_FALSE(flags().isEnabled("Health", "LiveSpeech"));
    EXPECT_TRUE(flags().isSystemFeatureEnabled("ConnectedAudio", "HearingProtection"));
    EXPECT_FALSE(flags().isSystemFeatureEnabled("Accessibility", "HearingProtection"));
    EXPECT_TRUE(flags().hasCapability("VoiceBankingSpeech"));
}

TEST_F(FeatureFlagServiceTest, SettersWriteTheFileAndKeepTheOtherEntries) {
    EXPECT_TRUE(flags().setEnabled("Accessibility", "LiveSpeech", true));
    EXPECT_TRUE(flags().setEnabled("Accessibility", "GuestPass", true));
    EXPECT_TRUE(flags().setSystemFeatureEnabled("Accessibility", "WXJPlus", true));
    EXPECT_TRUE(flags().setCapability("VoiceBankingSpeech", true));
    // Switching off stores an explicit false and keeps the entry, as the comparison with the
    // stored map shows.
    EXPECT_TRUE(flags().setEnabled("Accessibility", "GuestPass", false));

    EXPECT_TRUE(flags().isEnabled("Accessibility", "LiveSpeech"));
    EXPECT_FALSE(flags().isEnabled("Accessibility", "GuestPass"));
    EXPECT_TRUE(flags().isSystemFeatureEnabled("Accessibility", "WXJPlus"));
    EXPECT_FALSE(flags().isEnabled("Accessibility", "WXJPlus"));  // switches and flags are apart
    EXPECT_TRUE(flags().hasCapability("VoiceBankingSpeech"));

    QFile file(flagFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QVariantMap stored = PropertyList::read(file.readAll()).value.toMap();
    EXPECT_EQ(stored.value("Accessibility"), QVariant(QVariantMap{{"LiveSpeech", true}, {"GuestPass", false}}));
    // QMap lists its keys sorted, so the full list also proves that no other group was added.
    EXPECT_EQ(stored.keys(), (QStringList{"Accessibility", "DeviceCapabilities", "SystemFeatures"}));
}
