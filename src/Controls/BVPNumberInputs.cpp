#include "Controls/BVPNumberInputs.h"

#include "Platform/Localization.h"
#include "Vistra/PlainNumber.h"

#include <algorithm>
#include <cmath>

using namespace Vistra;

namespace {
constexpr int kNumberFieldWidth = 65;
} // namespace

View BVPSecondsInput::body() const { return stepperWithUnit.body(kNumberFieldWidth); }

namespace {
// Fraction digits a stored length needs to show as it is: none for whole
// minutes, at most two (a length in whole seconds is then shown to the
// nearest hundredth of a minute).
int minutesDigits(double minutes) {
    for (int digits = 0; digits < 2; ++digits) {
        const double scaled = minutes * std::pow(10.0, digits);
        if (std::abs(scaled - std::round(scaled)) < 1e-9) return digits;
    }
    return 2;
}
} // namespace

View BVPMinutesInput::body() const {
    const double minutes = value.get();
    // Shown and said as stored, also outside bounds (0.5, 150); one that
    // cannot be written plainly shows at the nearer end.
    const double shown = isPlainNumber(minutes) ? minutes : BVPStepperWithUnit::shownInRange(minutes, bounds);
    const int digits = minutesDigits(shown);
    // A whole number counts as itself; a fraction takes the plural form.
    const int count = digits == 0 ? int(shown) : 2;
    const LocalizedString unit(Platform::localizedCount("minute.formatter", count));
    // The field's range takes in the value shown; what the user enters or
    // steps to is written within bounds.
    const BVPClosedRange range = bounds;
    const BVPClosedRange shownRange{std::min(bounds.lowerBound, shown), std::max(bounds.upperBound, shown)};
    Binding<double> written = value.map<double>([](const double& v) { return v; }, [range](const double& v) {
        return std::clamp(v, range.lowerBound, std::max(range.lowerBound, range.upperBound));
    });
    if (value.undoActionName()) written = written.undoable(*value.undoActionName());
    const BVPStepperWithUnit row(titleKey, id, written, shownRange, step, unit, digits,
                                 BVPStepperWithUnit::spokenDescription(titleKey, shown, digits, unit));
    return row.body(kNumberFieldWidth);
}
