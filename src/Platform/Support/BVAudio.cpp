/*
 * Answers two yes-or-no questions by asking the current services' feature flags for a named
 * capability, anew on each call.
 */
#include "Platform/Support/BVAudio.h"

#include "Platform/FeatureFlagService.h"
#include "Platform/Services.h"

#include <QString>

bool BVPlayStereoAsMonoIsSupported() {
    return Platform::Services::current().featureFlags().hasCapability(QStringLiteral("PlayStereoAsMono"));
}

bool BVIsInternalBuild() {
    return Platform::Services::current().featureFlags().hasCapability(QStringLiteral("InternalBuild"));
}
