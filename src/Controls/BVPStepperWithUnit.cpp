#include "Controls/BVPStepperWithUnit.h"

#include <QLocale>
#include <algorithm>

#include "Controls/BVPID.h"
#include "Platform/Localization.h"
#include "Vistra/PlainNumber.h"
#include "Vistra/Stepper.h"

using namespace Vistra;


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
    // The number as the field shows it: the user's locale, no group separator.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    const QString number = locale.toString(value, 'f', std::max(0, digits));
    return Platform::localized("%1 (%2%3)").arg(titleKey.resolved(), number, unitKey.resolved());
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
    if (!accessibilityLabel.isEmpty()) stepper = stepper.help(verbatim(accessibilityLabel));
    return BVPID(stepper, navKey);
}
