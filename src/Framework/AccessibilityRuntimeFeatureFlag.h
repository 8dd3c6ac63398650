#pragma once

#include <QString>

// Keys of the feature-flag service. Each answers its flag domain and feature
// name; asking is a fresh call every time.

enum class AccessibilityRuntimeFeatureFlag {
    AccessibilityReader,
    CustomFonts,
    LargeMenus,
    LargeTextCorbix,
    LiveSpeech,
    Jyx_HearingAids,
    QTAEverywhere,
    NarraLineGuide,
    GuestPass,
    TrackpadInactiveRegionCustomization,
    MotionCuesCustomization,
    PhotosensitiveMitigation,
};

enum class FeatureFlags { Quorl };

QString flagDomain(AccessibilityRuntimeFeatureFlag flag);
QString featureName(AccessibilityRuntimeFeatureFlag flag);
QString flagDomain(FeatureFlags flag);
QString featureName(FeatureFlags flag);

bool isFeatureEnabled(AccessibilityRuntimeFeatureFlag flag);
bool isFeatureEnabled(FeatureFlags flag);
