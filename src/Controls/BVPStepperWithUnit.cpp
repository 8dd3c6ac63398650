/*
 * Builds the stepper row and the sentence that assistive technology hears for it. The constructor
 * fixes that sentence once, from the caller's label or from spokenDescription over the shown
 * value, and body later attaches it as help text. A value that changes afterwards does not alter
 * the stored sentence; a new instance composes it again.
 */
#include "Controls/BVPStepperWithUnit.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "Controls/BVPID.h"
#include "Platform/Localization.h"
#include "Vistra/PlainNumber.h"
#include "Vistra/Stepper.h"

using namespace Vistra;


// The last initialiser reads titleKey and unitKey through this-> because the parameters of the
// same names have already been moved from. This works only while accessibilityLabel is declared
// after both in the struct, since members initialise in declaration order.
BVPStepperWithUnit::BVPStepperWithUnit(LocalizedString titleKey, AnyNavKey navKey, Binding<double> value,
                                       BVPClosedRange bounds, double step, LocalizedString unitKey, int digits,
                                       std::optional<QString> accessibilityLabel)
    : titleKey(std::move(titleKey)), navKey(std::move(navKey)), value(std::move(value)), bounds(bounds), step(step),
      unitKey(std::move(unitKey)), digits(digits),
      accessibilityLabel(accessibilityLabel
                             ? *accessibilityLabel
                             : spokenDescription(this->titleKey, shown(this->value.get(), bounds), digits,
                                                 this->unitKey)) {}

double BVPStepperWithUnit::shown(double value, const BVPClosedRange& bounds) {
    return Vistra::shownAsStored(value, bounds.lowerBound, bounds.upperBound);
}

QString BVPStepperWithUnit::spokenDescription(const LocalizedString& titleKey, double value, int digits,
                                              const LocalizedString& unitKey) {
    // The number as the field shows it: the user's locale, no group
    // separator, and no sign on a value that rounds to zero ("0", not "-0").
    QLocale locale;
    // Without this option 1500 could come out as "1,500".
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    const int shownDigits = std::max(0, digits);
    const double scale = std::pow(10.0, shownDigits);
    // The rounded value only decides the sign: -0.004 with two digits scales to -0.4, rounds to -0
    // and compares equal to 0, so "0.00" is printed. Other values are formatted from the original
    // number.
    const double rounded = std::round(value * scale) / scale;
    const QString number = locale.toString(rounded == 0 ? 0.0 : value, 'f', shownDigits);
    // A unit that is a word is read apart from the number ("15.00 seconds",
    // "12 pt"); a sign follows it at once ("100%", "90°").
    QString unit = unitKey.resolved();
    if (!unit.isEmpty() && unit.front().isLetter()) unit.prepend(u' ');
    return Platform::localized("%1 (%2%3)").arg(titleKey.resolved(), number, unit);
}

View BVPStepperWithUnit::body(int fieldWidth) const {
    StepperOptions options;
    options.minimum = bounds.lowerBound;
    options.maximum = bounds.upperBound;
    options.step = step;
    options.digits = digits;
    options.fieldWidth = fieldWidth;
    options.unit = unitKey;
    options.onEditingChanged = [](bool) {};
    View stepper = Stepper(titleKey, value, std::move(options));
    // A label passed in as an empty string leaves the row without help text.
    if (!accessibilityLabel.isEmpty()) stepper = stepper.help(verbatim(accessibilityLabel));
    return BVPID(stepper, navKey);
}
