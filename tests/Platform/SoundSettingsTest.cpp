/*
 * Checks the sound settings behind the BV functions: their defaults, where they are stored, and
 * that only a real change is posted on the distributed center. Mono support and the internal build
 * come from the feature flag service instead of the preferences.
 */
#include "Platform/FeatureFlagService.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PreferenceStore.h"
#include "Platform/Support/BVAudio.h"
#include "Platform/Support/BVPreferences.h"

#include <gtest/gtest.h>

#include "Support/TestServices.h"

using namespace Platform;

namespace {
class SoundSettingsTest : public ServicesTest {};
} // namespace

TEST_F(SoundSettingsTest, SoundSettingsPostTheSoundDomainOnlyWhenTheyChange) {
    QStringList posted;
    Subscription watch = services().distributedCenter().observe(
        BVDomainSoundSettingsDidChangeNotification, [&](const Notification& n) { posted << n.name; });

    EXPECT_FALSE(BVFlashScreenIsEnabled());
    EXPECT_FALSE(BVPlayStereoAsMonoIsEnabled());
    EXPECT_EQ(BVSettingsSpatialAudioHeadTrackingMode(), kBVSpatialAudioHeadTrackingOff);

    BVFlashScreenSetEnabled(true);
    BVPlayStereoAsMonoSetEnabled(true);
    BVSettingsSetSpatialAudioHeadTrackingMode(kBVSpatialAudioHeadTrackingFollowsHead);
    BVFlashScreenSetEnabled(true);  // the stored value: no post
    // Three values left their defaults; the fourth call stored what was there.
    EXPECT_EQ(posted.size(), 3);
    EXPECT_TRUE(BVFlashScreenIsEnabled());
    // Read from the store itself, so the domain, key and type are checked too, not just that
    // setter and getter agree.
    EXPECT_EQ(services().preferences().value(BVPreferencesDomain, BVPlayStereoAsMonoKey), QVariant(true));
    EXPECT_EQ(BVSettingsSpatialAudioHeadTrackingMode(), kBVSpatialAudioHeadTrackingFollowsHead);
}

TEST_F(SoundSettingsTest, MonoSupportAndTheInternalBuildAreCapabilitiesOffByDefault) {
    EXPECT_FALSE(BVPlayStereoAsMonoIsSupported());
    EXPECT_FALSE(BVIsInternalBuild());
    services().featureFlags().simulateCapability("PlayStereoAsMono", true);
    services().featureFlags().simulateCapability("InternalBuild", true);
    // The same calls returned false above, so the answer is not kept from the first one.
    EXPECT_TRUE(BVPlayStereoAsMonoIsSupported());
    EXPECT_TRUE(BVIsInternalBuild());
}
