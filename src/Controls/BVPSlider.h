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
// snaps and shows no marks (a stepped slider with marks is a plain
// Vistra::Slider).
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
    // False: valueText is only read, in the value's unit, where the row shows
    // no value (Vistra::SliderOptions::showsValueText).
    bool showsValueText = true;

    // The same slider, its value read (not shown) as text gives it, in its
    // unit, where the row shows none.
    BVPSlider readAs(std::function<QString(double value)> text) const;

    // alwaysLeftToRight keeps the low end on the left under a right-to-left interface.
    Vistra::View body(bool alwaysLeftToRight = false) const;
    operator Vistra::View() const { return body(); }
};

// Value texts of slider rows that show no value, read by assistive
// technology in the value's unit, in the current locale.
// 0.5 → "50%".
QString BVPPercentValueText(double fraction);
// 0.75 → "0.75 seconds", 1 → "1 second" (at most three fraction digits).
QString BVPSecondsValueText(double seconds);
// 1.5 → "1.5×".
QString BVPTimesValueText(double factor);
// 90 → "90°".
QString BVPDegreesValueText(double degrees);
// Over -1 to 1: -0.5 → "Left 50%", 0 → "Centred", 1 → "Right 100%".
QString BVPBalanceValueText(double balance);

// Speed: tortoise at the low end, hare at the high end.
struct BVPSpeedSlider {
    BVPSlider bvpSlider;

    // Stepped, without marks.
    BVPSpeedSlider(Vistra::LocalizedString titleKey, AnyNavKey navKey, Vistra::Binding<double> value,
                   BVPClosedRange bounds, double step);
    // Continuous, with the seven standard marks.
    BVPSpeedSlider(Vistra::LocalizedString titleKey, AnyNavKey navKey, Vistra::Binding<double> value,
                   BVPClosedRange bounds);
    // A speed slider reads what its speed stands for (BVPSlider::readAs).
    BVPSlider readAs(std::function<QString(double value)> text) const { return bvpSlider.readAs(std::move(text)); }
    Vistra::View body() const { return bvpSlider.body(); }
    operator Vistra::View() const { return body(); }
};

// Volume over 0 to 1, with the seven standard marks, read as a percentage.
struct BVPVolumeSlider {
    BVPSlider bvpSlider;

    BVPVolumeSlider(Vistra::LocalizedString titleKey, AnyNavKey navKey, Vistra::Binding<double> value);
    Vistra::View body() const { return bvpSlider.body(); }
    operator Vistra::View() const { return body(); }
};

// Balance over -1 to 1, left on the left whatever the interface direction,
// read as a side and a percentage (BVPBalanceValueText).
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
// volume symbol, so that sliders built this way line up with one another;
// read as a percentage unless its page reads it otherwise.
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
