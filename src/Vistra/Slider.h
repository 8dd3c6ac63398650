#pragma once

#include "Vistra/View.h"

#include <optional>
#include <vector>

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
};

// A slider over a range of doubles, continuous or stepped, with optional
// end views and tick marks (labelled or not). A drag is one undo step.
class Slider : public View {
public:
    Slider(LocalizedString title, Binding<double> value, SliderOptions options = {});
};

// Seven marks dividing [lower, upper] into six equal parts.
std::vector<SliderMark> standardMarks(double lower, double upper);

} // namespace Vistra
