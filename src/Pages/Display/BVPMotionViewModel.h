#pragma once

#include "Framework/BVPModel.h"
#include "Platform/Support/BVMotionSettings.h"

#include <optional>

// Model of the motion page and its motion-cues sheet. The page has no
// controller: every setting is a stored BVField that writes itself, so a
// change is written at once however it is made, and each field's canSet
// guard locks its row while management forces the key.
//
// The model reads when it is made and again on the reduce-motion
// notification (distributed) and the settings library's animated-images,
// non-blinking-cursor and motion-cue notifications (system-wide). While the
// motion-cues sheet shows, motion cues on or off is not re-read: the sheet
// may have switched the stored mode on to preview the cues. The cue
// appearance is read only where motion cues are allowed and customisation is
// (the MotionCuesCustomization flag or the debug switch); once allowed,
// customisation stays allowed.
class BVPMotionViewModel : public BVPModel {
public:
    explicit BVPMotionViewModel(QObject* parent = nullptr);

    BVField<bool> reduceMotion{this, BVReduceMotionEnabledSetting()};
    BVField<bool> preferNonBlinkingCursor{this, BVSettingsPrefersNonBlinkingCursorIndicatorSetting()};
    Platform::Published<bool> showMotionCuesSheet{this, false};
    Platform::Published<bool> motionCuesAllowed{this, false};
    // On writes mode 1, off mode 2.
    BVField<bool> motionCuesEnabled{this, motionCuesEnabledStorage(), false};
    Platform::Published<bool> motionCuesCustomizationAllowed{this, false};
    // A stored pattern the sheet offers none of shows the default; a tint
    // none of its swatches offers is shown as it is (no swatch, no name).
    BVField<BVMotionCuesStyle> motionCuesStyle{this, motionCuesStyleStorage(), 0};
    Platform::Published<std::optional<BVMotionCuesTint>> motionCuesHoveredTintColor{this, std::nullopt};
    BVField<BVMotionCuesTint> motionCuesTintColor{this, motionCuesTintStorage(), 0};
    BVField<bool> motionCuesIncreasedSizeEnabled{this, BVSettingsMotionCuesIncreasedSizeEnabledSetting()};
    BVField<bool> motionCuesIncreasedDensityEnabled{this, BVSettingsMotionCuesIncreasedDensityEnabledSetting()};
    BVField<bool> animatedImages{this, BVSettingsAnimatedImagesEnabledSetting()};

    // Re-reads every setting the page shows, writing nothing back.
    void readPreferences();
    // Reads the cue appearance (style, tint, size, density), writing nothing
    // back: the appearance sheet shows what is stored, however the gate
    // stood at the last read.
    void readMotionCuesAppearance();

    // Whether this device offers motion cues now, and their customisation
    // (each also under the debug switch). The first also gates the
    // appearance button, its sheet, search and reveal; the second only the
    // model's reading of the appearance (the sheet reads it as it shows).
    static bool offersMotionCues();
    static bool offersMotionCuesCustomization();

private:
    static BVFieldStorage<bool> motionCuesEnabledStorage();
    static BVFieldStorage<BVMotionCuesStyle> motionCuesStyleStorage();
    static BVFieldStorage<BVMotionCuesTint> motionCuesTintStorage();
};
