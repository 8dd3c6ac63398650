#pragma once

#include "Controls/BVPClosedRange.h"
#include "Framework/NavKeys/NavKey.h"
#include "Vistra/Binding.h"
#include "Vistra/View.h"

#include <optional>

// A stepper row: title, an editable number in the user's locale with exactly
// `digits` fraction digits, and the unit in the secondary style. Assistive
// technology also hears accessibilityLabel ("Pointer speed (100%)").
struct BVPStepperWithUnit {
    Vistra::LocalizedString titleKey;
    AnyNavKey navKey;
    Vistra::Binding<double> value;
    BVPClosedRange bounds;
    double step = 1;
    Vistra::LocalizedString unitKey;
    int digits = 0;
    QString accessibilityLabel;

    // Without a label given, it is composed from title, current value and unit.
    BVPStepperWithUnit(Vistra::LocalizedString titleKey, AnyNavKey navKey, Vistra::Binding<double> value,
                       BVPClosedRange bounds, double step, Vistra::LocalizedString unitKey, int digits,
                       std::optional<QString> accessibilityLabel = std::nullopt);

    // The spoken description: title, " (", the value with `digits` fraction
    // digits in the user's locale, the unit, ")": one localised text
    // ("Pointer speed (100%)", "Font size (12 pt)", "Inactivity duration
    // (15.00 seconds)"). A unit that is a word stands a space apart from the
    // number, a sign right after it; a value that rounds to zero is "0".
    static QString spokenDescription(const Vistra::LocalizedString& titleKey, double value, int digits,
                                     const Vistra::LocalizedString& unitKey);
    // The value as the row shows it: a stored value as it is, also outside
    // bounds; one too large to show plainly (or not a number) at the nearer
    // end.
    static double shown(double value, const BVPClosedRange& bounds);

    // fieldWidth: the number field's width in points; -1 keeps the platform's.
    Vistra::View body(int fieldWidth = -1) const;
    operator Vistra::View() const { return body(); }
};
