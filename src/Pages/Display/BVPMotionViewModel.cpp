#include "Pages/Display/BVPMotionViewModel.h"

#include "Framework/AccessibilityRuntimeFeatureFlag.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Services.h"
#include "Platform/Support/BVPreferences.h"

#include <QString>

BVPMotionViewModel::BVPMotionViewModel(QObject* parent) : BVPModel(parent) {
    readPreferences();
    Platform::Services& services = Platform::Services::current();
    const auto reread = [this](const Platform::Notification&) { readPreferences(); };
    services.distributedCenter().addObserver(this, QString::fromLatin1(BVDomainReduceMotionStatusDidChangeNotification),
                                             reread);
    for (const char* name : {BVSettingsAnimatedImagesDidChangeNotification,
                             BVSettingsNonBlinkingCursorDidChangeNotification, BVSettingsMotionCuesDidChangeNotification})
        services.systemCenter().addObserver(this, QString::fromLatin1(name), reread);
}

BVFieldStorage<bool> BVPMotionViewModel::motionCuesEnabledStorage() {
    const BVSetting<BVMotionCuesMode>& mode = BVSettingsMotionCuesModeSetting();
    return {mode.key, [] { return BVSettingsMotionCuesEnabled(); },
            [mode](const bool& on) { return mode.set(on ? kBVMotionCuesModeOn : kBVMotionCuesModeOff); },
            [mode] { return mode.isForced(); }};
}

BVFieldStorage<BVMotionCuesStyle> BVPMotionViewModel::motionCuesStyleStorage() {
    const BVSetting<BVMotionCuesStyle>& style = BVSettingsMotionCuesStyleSetting();
    return BVFieldStorage<BVMotionCuesStyle>::of(style);   // its picker shows a style it does not offer as the default
}

BVFieldStorage<BVMotionCuesTint> BVPMotionViewModel::motionCuesTintStorage() {
    // A tint no swatch offers is shown as it is: no swatch chosen, no name.
    return BVFieldStorage<BVMotionCuesTint>::of(BVSettingsMotionCuesTintColorSetting());
}

bool BVPMotionViewModel::offersMotionCues() { return BVMotionCuesIsSupported() || BVShowAllPrefPaneUIForDebugging(); }

bool BVPMotionViewModel::offersMotionCuesCustomization() {
    return offersMotionCues() && (isFeatureEnabled(AccessibilityRuntimeFeatureFlag::MotionCuesCustomization) ||
                                  BVShowAllPrefPaneUIForDebugging());
}

void BVPMotionViewModel::readPreferences() {
    // Our own writes post during the write and arrive here: keep the caller's
    // flag as it was rather than clearing it at the end.
    const bool was = updatingProgrammatically();
    setUpdatingProgrammatically(true);
    reduceMotion.load();
    animatedImages.load();
    preferNonBlinkingCursor.load();
    motionCuesAllowed = offersMotionCues();
    if (!showMotionCuesSheet) motionCuesEnabled.load();
    if (offersMotionCuesCustomization()) {
        motionCuesCustomizationAllowed = true;
        readMotionCuesAppearance();
    }
    setUpdatingProgrammatically(was);
}

void BVPMotionViewModel::readMotionCuesAppearance() {
    // BVField::load writes nothing back, whatever the caller's flag.
    motionCuesStyle.load();
    motionCuesTintColor.load();
    motionCuesIncreasedSizeEnabled.load();
    motionCuesIncreasedDensityEnabled.load();
}
