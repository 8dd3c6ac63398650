#pragma once

#include "Vistra/View.h"

#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace Vistra {

struct SliderMark {
    double value = 0;
    LocalizedString label;   // empty: an unlabelled tick
    bool operator==(const SliderMark&) const = default;
};

struct SliderOptions {
    double minimum = 0;
    double maximum = 1;
    std::optional<double> step{};         // none: continuous
    std::vector<SliderMark> marks{};
    View minimumValueLabel{};
    View maximumValueLabel{};
    std::function<void(bool editing)> onEditingChanged{};
    bool alwaysLeftToRight = false;       // keeps left and right under a right-to-left interface
    // The value as the row shows it, with its unit ("20 s", "2"): shown
    // after the slider and read by assistive technology as the slider's
    // value, so both always say the same. None: the value is not shown, and
    // is read as a number in the row's units.
    std::function<QString(double value)> valueText{};
};

// A slider over a range of doubles, continuous or stepped, with optional
// end views and tick marks (labelled or not). A drag is one undo step.
class Slider : public View {
public:
    Slider(LocalizedString title, Binding<double> value, SliderOptions options = {});
};

// The value text a slider control shows beside it (SliderOptions::valueText);
// empty when it shows none.
QString shownValueText(const QWidget* slider);

// Seven marks dividing [lower, upper] into six equal parts.
std::vector<SliderMark> standardMarks(double lower, double upper);

} // namespace Vistra
