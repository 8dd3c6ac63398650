#pragma once

#include "Vistra/View.h"

namespace Vistra {

struct StepperOptions {
    double minimum = 0;
    double maximum = 100;
    double step = 1;
    int digits = 0;              // fraction digits shown
    int fieldWidth = -1;         // points; -1: the platform's width
    LocalizedString unit{};      // shown after the number
    std::function<void(bool editing)> onEditingChanged{};
};

// A stepper with an editable number formatted in the user's locale (and
// reformatted as soon as the locale changes), with a fixed number of
// fraction digits, and a unit after it. The binding is
// written per step and when typing ends, not per keystroke.
class Stepper : public View {
public:
    Stepper(LocalizedString title, Binding<double> value, StepperOptions options = {});
};

} // namespace Vistra
