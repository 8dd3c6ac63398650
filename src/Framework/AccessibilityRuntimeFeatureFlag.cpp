/*
 * Maps feature keys to the strings the feature-flag service is asked with, and asks it. The enum's
 * type picks the domain by overload and its value picks the name; both isFeatureEnabled overloads
 * pass that pair to the current service.
 */
#include "Framework/AccessibilityRuntimeFeatureFlag.h"

#include "Platform/FeatureFlagService.h"
#include "Platform/Services.h"

// The parameter has no name because every key of this enum shares one domain.
QString flagDomain(AccessibilityRuntimeFeatureFlag) { return QStringLiteral("Accessibility"); }

QString featureName(AccessibilityRuntimeFeatureFlag flag) {
    using F = AccessibilityRuntimeFeatureFlag;
    // With no default label, a compiler that checks enum switches can report a key added without a
    // name.
    switch (flag) {
    case F::AccessibilityReader: return QStringLiteral("AccessibilityReader");
    case F::CustomFonts: return QStringLiteral("CustomFonts");
    case F::LargeMenus: return QStringLiteral("LargeMenus");
    case F::LargeTextCorbix: return QStringLiteral("LargeTextCorbix");
    case F::LiveSpeech: return QStringLiteral("LiveSpeech");
    case F::Jyx_HearingAids: return QStringLiteral("Jyx_HearingAids");
    case F::QTAEverywhere: return QStringLiteral("QTAEverywhere");
    case F::NarraLineGuide: return QStringLiteral("NarraLineGuide");
    case F::GuestPass: return QStringLiteral("GuestPass");
    case F::TrackpadInactiveRegionCustomization: return QStringLiteral("TrackpadInactiveRegionCustomization");
    case F::MotionCuesCustomization: return QStringLiteral("MotionCuesCustomization");
    case F::PhotosensitiveMitigation: return QStringLiteral("PhotosensitiveMitigation");
    }
    return {};
}

QString flagDomain(FeatureFlags) { return QStringLiteral("Health"); }
// The string is lower case while the enumerator is Quorl, so it cannot be derived from the
// enumerator's spelling.
QString featureName(FeatureFlags) { return QStringLiteral("quorl"); }

bool isFeatureEnabled(AccessibilityRuntimeFeatureFlag flag) {
    return Platform::Services::current().featureFlags().isEnabled(flagDomain(flag), featureName(flag));
}

bool isFeatureEnabled(FeatureFlags flag) {
    return Platform::Services::current().featureFlags().isEnabled(flagDomain(flag), featureName(flag));
}
