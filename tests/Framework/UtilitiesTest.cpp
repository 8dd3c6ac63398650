/*
 * Pins down the results of small free functions: text lookup, the keys secure input accepts, names
 * for a control's segments, device icons, string shortening and feature flag keys. A test passes
 * in values and compares what comes back or what changed on a widget. The device and flag tests
 * first create a ScopedTestServices, which must live as long as they use the platform services.
 */
#include "Framework/AccessibilityRuntimeFeatureFlag.h"
#include "Framework/BVPUtilities.h"

#include "Platform/FeatureFlagService.h"
#include "Platform/Simulated/SimulatedBluetoothDeviceLookup.h"
#include "Support/TestServices.h"

#include <QAccessible>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

TEST(Utilities, LocalisedStringsFallBackToTheKey) {
    // No key gives no text, which is kept distinct from a key that has no translation.
    EXPECT_EQ(BVPLOCSTR(std::nullopt), std::nullopt);
    EXPECT_EQ(BVPLOCSTR("no.such.key"), "no.such.key");
    EXPECT_EQ(BVPLOCSTR("global.button.ok"), "OK");
}

TEST(Utilities, SecureInputKeys) {
    // The rule is a list of codes and not a range: 121 is refused, 122 and 123 are allowed, while
    // 115 to 117 are refused between the allowed 113 and 122.
    for (unsigned code : {36u, 49u, 48u, 53u, 51u, 123u, 126u, 122u, 111u, 113u}) EXPECT_TRUE(BVPIsKeyAllowedInSecureInput(code)) << code;
    for (unsigned code : {0u, 117u, 115u, 119u, 116u, 121u, 12u}) EXPECT_FALSE(BVPIsKeyAllowedInSecureInput(code)) << code;
}

TEST(Utilities, SegmentDescriptionsLabelSegmentsInOrder) {
    QWidget control;
    std::vector<QPushButton*> segments;
    // The buttons are children of the control, which is how the function reaches them from the
    // control alone; the control also deletes them.
    for (int i = 0; i < 3; ++i) segments.push_back(new QPushButton(QString::number(i), &control));
    BVPSetSegmentDescriptions(&control, {"Add", "Remove"});
    EXPECT_EQ(segments[0]->accessibleName(), "Add");
    EXPECT_EQ(segments[1]->accessibleName(), "Remove");
    // Two descriptions for three segments leave the third one untouched.
    EXPECT_EQ(segments[2]->accessibleName(), "");
    BVPSetSegmentDescriptions(&control, {"A", "B", "C", "D"});
    // The fourth description has no segment to go to and is dropped.
    EXPECT_EQ(segments[2]->accessibleName(), "C");
    BVPSetSegmentDescriptions(&control, {});
    // An empty list changes nothing; it does not clear the names already set.
    EXPECT_EQ(segments[0]->accessibleName(), "A");
}

TEST(Utilities, BluetoothDeviceIconsComeFromTheDevicesThePlatformKnows) {
    ScopedTestServices env;
    auto& lookup = Platform::SimulatedBluetoothDeviceLookup::shared();
    QPixmap blue(4, 4);
    blue.fill(Qt::blue);
    const QIcon image(blue);
    ASSERT_TRUE(lookup.addDevice({"AA:BB:CC:DD:EE:FF", "Keyboard", image}));

    // Lower case and dashes still find the device that was added with upper case and colons.
    const auto icon = BVPIconForBTDeviceForAddress("aa-bb-cc-dd-ee-ff");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->cacheKey(), image.cacheKey());
    EXPECT_FALSE(BVPIconForBTDeviceForAddress("11:22:33:44:55:66"));
    EXPECT_FALSE(BVPIconForBTDeviceForAddress(""));
}

TEST(Utilities, MiddleTruncationCountsUserPerceivedCharacters) {
    const QString sixty(60, u'a');
    const QString sixtyOne = QString(30, u'x') + u'm' + QString(30, u'y');
    EXPECT_EQ(stringByMiddleTruncatingToLen(sixty, 60), sixty);
    // The limit counts the characters kept, not the ellipsis: 60 / 2 = 30 stay at each end and
    // only the "m" is replaced, so the result is again 61 long.
    EXPECT_EQ(stringByMiddleTruncatingToLen(sixtyOne, 60), QString(30, u'x') + QChar(0x2026) + QString(30, u'y'));
    EXPECT_EQ(stringByMiddleTruncatingToLen("ab", 0), QString(QChar(0x2026)));
    // Half of 1 rounds down to 0, so nothing is kept at either end, as with a limit of 0.
    EXPECT_EQ(stringByMiddleTruncatingToLen("ab", 1), QString(QChar(0x2026)));
    // An accented letter made of two code points is one character.
    const QString accented = QStringLiteral("e\u0301bcde\u0301");
    // Five characters in seven code units: a limit of 2 keeps one at each end, and each "e" keeps
    // its accent.
    EXPECT_EQ(stringByMiddleTruncatingToLen(accented, 2), QStringLiteral("e\u0301\u2026e\u0301"));
}

TEST(FeatureFlagKeys, DomainsAndNamesAreExact) {
    using F = AccessibilityRuntimeFeatureFlag;
    for (auto [flag, name] : {std::pair{F::Jyx_HearingAids, "Jyx_HearingAids"}, std::pair{F::QTAEverywhere, "QTAEverywhere"},
                              std::pair{F::PhotosensitiveMitigation, "PhotosensitiveMitigation"}}) {
        EXPECT_EQ(flagDomain(flag), "Accessibility");
        EXPECT_EQ(featureName(flag), name);
    }
    EXPECT_EQ(flagDomain(FeatureFlags::Quorl), "Health");
    // The stored name is lower case, unlike the enumerator, so it cannot be derived from the
    // enumerator's spelling.
    EXPECT_EQ(featureName(FeatureFlags::Quorl), "quorl");

    ScopedTestServices env;
    EXPECT_FALSE(isFeatureEnabled(F::LargeMenus));
    env.services().featureFlags().setEnabled("Accessibility", "LargeMenus", true);
    env.services().featureFlags().setEnabled("Health", "quorl", true);
    // The flags were set by their strings and are read by enumerator, which works only if both
    // lead to the same key.
    EXPECT_TRUE(isFeatureEnabled(F::LargeMenus));
    EXPECT_TRUE(isFeatureEnabled(FeatureFlags::Quorl));
}
