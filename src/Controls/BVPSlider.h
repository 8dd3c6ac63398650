#pragma once

#include "Controls/BVPClosedRange.h"
#include "Framework/NavKeys/NavKey.h"
#include "Vistra/Binding.h"
#include "Vistra/Slider.h"

#include <functional>
#include <optional>
#include <vector>

// An undoable slider row: each change is one undo step named by the title.
// Without a step it is continuous and shows sliderMarks; with a step it
// snaps and shows no marks.
struct BVPSlider {
    Vistra::LocalizedString titleKey;
    AnyNavKey navKey;
    Vistra::Binding<double> value;
    BVPClosedRange bounds;
    std::optional<double> step;
    std::optional<Vistra::View> minimumValueLabel;
    std::optional<Vistra::View> maximumValueLabel;
    std::vector<Vistra::SliderMark> sliderMarks;
    // Told true when a drag starts and false when it ends.
    std::function<void(bool editing)> onEditingChanged{};
    // The value as the row shows it, after the slider, and as assistive
    // technology reads it (Vistra::SliderOptions::valueText).
    std::function<QString(double value)> valueText{};

    // alwaysLeftToRight keeps the low end on the left under a right-to-left interface.
    Vistra::View body(bool alwaysLeftToRight = false) const;
    operator Vistra::View() const { return body(); }
};

// Speed: tortoise at the low end, hare at the high end.
struct BVPSpeedSlider {
    BVPSlider bvpSlider;

    // Stepped, without marks.
    BVPSpeedSlider(Vistra::LocalizedString titleKey, AnyNavKey navKey, Vistra::Binding<double> value,
                   BVPClosedRange bounds, double step);
    // Continuous, with the seven standard marks.
    BVPSpeedSlider(Vistra::LocalizedString titleKey, AnyNavKey navKey, Vistra::Binding<double> value,
                   BVPClosedRange bounds);
    Vistra::View body() const { return bvpSlider.body(); }
    operator Vistra::View() const { return body(); }
};

// Volume over 0 to 1, with the seven standard marks.
struct BVPVolumeSlider {
    BVPSlider bvpSlider;

    BVPVolumeSlider(Vistra::LocalizedString titleKey, AnyNavKey navKey, Vistra::Binding<double> value);
    Vistra::View body() const { return bvpSlider.body(); }
    operator Vistra::View() const { return body(); }
};

// Balance over -1 to 1, left on the left whatever the interface direction.
struct BVPBalanceSlider {
    BVPSlider bvpSlider;

    // No marks given: the seven standard marks.
    BVPBalanceSlider(Vistra::LocalizedString titleKey, AnyNavKey navKey, Vistra::Binding<double> value,
                     std::vector<Vistra::SliderMark> marks = {});
    Vistra::View body() const { return bvpSlider.body(true); }
    operator Vistra::View() const { return body(); }
};

// One end of a transparency-mode slider: a symbol and what it says to
// assistive technology.
struct BVPSliderEndSymbol {
    QString symbol;
    Vistra::LocalizedString accessibilityLabel;
};

// A slider over 0 to 1 whose end symbols all take the width of the widest
// volume symbol, so that sliders built this way line up with one another.
struct BVPVolumeSliderForTransparencyMode {
    BVPSlider bvpSlider;
    std::vector<Vistra::SliderMark> sliderMarks;
    Vistra::View minimumValueLabel;
    Vistra::View maximumValueLabel;

    // No marks given: the seven standard marks.
    BVPVolumeSliderForTransparencyMode(Vistra::LocalizedString titleKey, AnyNavKey navKey,
                                       Vistra::Binding<double> value, std::vector<Vistra::SliderMark> marks,
                                       BVPSliderEndSymbol minimum, BVPSliderEndSymbol maximum);
    Vistra::View body(bool alwaysLeftToRight = false) const { return bvpSlider.body(alwaysLeftToRight); }
    operator Vistra::View() const { return body(); }
};

struct BVPVolumeSliderThatAlignsWithTransparencyMode {
    BVPVolumeSliderForTransparencyMode bvpVolumeSliderForTransparencyMode;

    Vistra::View body() const { return bvpVolumeSliderForTransparencyMode.body(); }
    operator Vistra::View() const { return body(); }
};

// Tone over 0 to 1, darker to brighter, marks at 0, 0.5 and 1.
struct BVPToneSlider {
    BVPVolumeSliderForTransparencyMode bvpVolumeSliderBase;

    BVPToneSlider(Vistra::LocalizedString titleKey, AnyNavKey navKey, Vistra::Binding<double> value);
    Vistra::View body() const { return bvpVolumeSliderBase.body(); }
    operator Vistra::View() const { return body(); }
};

// Left-right balance over 0 to 1, marks at 0, 0.5 and 1, left on the left
// whatever the interface direction.
struct BVPLeftAndRightbalanceSlider {
    BVPVolumeSliderForTransparencyMode bvpVolumeSliderBase;

    BVPLeftAndRightbalanceSlider(Vistra::LocalizedString titleKey, AnyNavKey navKey, Vistra::Binding<double> value);
    Vistra::View body() const { return bvpVolumeSliderBase.body(true); }
    operator Vistra::View() const { return body(); }
};
