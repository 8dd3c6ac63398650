/*
 * Stores the motion-cue mode together with a record of the last banner flag, and looks up whether
 * the machine supports motion cues.
 */
#include "Platform/Support/BVMotionSettings.h"

#include "Platform/FeatureFlagService.h"
#include "Platform/Services.h"
#include "Platform/ServicesBound.h"

#include <QString>

namespace {
struct MotionCuesBannerRecord {
    bool lastFlag = false;
};
} // namespace

void BVSettingsSetMotionCuesMode(BVMotionCuesMode mode, bool showBanner) {
    // Set before the mode is written, so code that runs in response to the write already finds the
    // new flag.
    Platform::perServices<MotionCuesBannerRecord>().lastFlag = showBanner;
    BVSettingsSetMotionCuesModeSetting(mode);
}

bool BVSettingsMotionCuesLastBannerFlag() { return Platform::perServices<MotionCuesBannerRecord>().lastFlag; }

bool BVMotionCuesIsSupported() {
    return Platform::Services::current().featureFlags().hasCapability(QStringLiteral("MotionCues"));
}
