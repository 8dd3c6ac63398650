#pragma once

#include "Controls/BVPStepperWithUnit.h"

// The number inputs pages build on the stepper row.

// Font size; the number field keeps the platform's width.
struct BVPFontSizeInput {
    BVPStepperWithUnit stepperWithUnit;

    Vistra::View body() const { return stepperWithUnit.body(); }
    operator Vistra::View() const { return body(); }
};

// Seconds, in a 65-point number field.
struct BVPSecondsInput {
    BVPStepperWithUnit stepperWithUnit;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// Whole minutes, in a 65-point number field, with "minute" or "minutes" as
// its unit. A value outside bounds, from wherever it comes, is written back
// clamped when it next changes.
struct BVPMinutesInput {
    Vistra::LocalizedString titleKey;
    AnyNavKey id;
    BVPClosedRange bounds;
    double step = 1;
    Vistra::Binding<double> value;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
