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

// Minutes, in a 65-point number field, with "minute" or "minutes" as its
// unit. The stored value shows as it is, also outside bounds; what the user
// enters is written within bounds.
struct BVPMinutesInput {
    Vistra::LocalizedString titleKey;
    AnyNavKey id;
    BVPClosedRange bounds;
    double step = 1;
    Vistra::Binding<double> value;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
