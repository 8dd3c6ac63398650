/*
 * Lays out the seconds and minutes rows on the shared stepper row; the minutes row also picks its
 * unit's plural form and clamps changed values into bounds.
 */
#include "Controls/BVPNumberInputs.h"

#include "Platform/Localization.h"

#include <algorithm>
#include <cmath>

using namespace Vistra;

namespace {
constexpr int kNumberFieldWidth = 65;
} // namespace

View BVPSecondsInput::body() const { return stepperWithUnit.body(kNumberFieldWidth); }

View BVPMinutesInput::body() const {
    const double minutes = value.get();
    // Counted and said as shown.
    const double shown = BVPStepperWithUnit::shown(minutes, bounds);
    // The count is rounded: 1.4 takes the form for 1, 1.5 the form for 2.
    const LocalizedString unit(Platform::localizedCount("minute.formatter", int(std::lround(shown))));
    const BVPStepperWithUnit row(titleKey, id, value, bounds, step, unit, 0,
                                 BVPStepperWithUnit::spokenDescription(titleKey, shown, 0, unit));
    const Binding<double> bound = value;
    const BVPClosedRange range = bounds;
    return row.body(kNumberFieldWidth).onChange(minutes, [bound, range](const QVariant& changed) {
        const double v = changed.toDouble();
        // NaN would pass std::clamp unchanged, compare unequal to itself and be set.
        if (std::isnan(v)) return;   // shown at the lower bound; nothing to write back
        const double clamped = std::clamp(v, range.lowerBound, range.upperBound);
        // With bounds 1 to 60, 75 is set to 60, while 60 sets nothing.
        if (clamped != v) bound.set(clamped);
    });
}
