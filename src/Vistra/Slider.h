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
    // value, so both always say the same. Where it says numbers at both ends
    // of the range, the number read is the one it says, in its unit (a
    // fraction read as "50%" is 50, a position read as "0.9 seconds" 0.9, a
    // table's step its entry; "Left 20%" and "Right 20%", a side and a
    // distance, -20 and 20; words, such as "Default", where they stand among
    // the numbers around them), and setting a number moves to the value
    // whose text says it. None: the value is not shown, and is read as a
    // bare number (which only a value the row shows elsewhere may be).
    std::function<QString(double value)> valueText{};
    // False: valueText is only read by assistive technology ("0.75 seconds",
    // "50%"), where the row shows no value.
    bool showsValueText = true;
};

// A slider over a range of doubles, continuous or stepped, with optional
// end views and tick marks (labelled or not), stepped or not. A drag is one
// undo step. A value past the range (stored by another program, or forced)
// puts the handle at the nearer end while the value text shows and reads
// the value in force; one that is not a number, or too large to write
// plainly (ten digits or more), shows and reads as the nearer end. Nothing
// is written back.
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
