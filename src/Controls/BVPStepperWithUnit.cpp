#include "Controls/BVPStepperWithUnit.h"

#include "Controls/BVPID.h"
#include "Platform/Localization.h"
#include "Vistra/Stepper.h"

using namespace Vistra;

BVPStepperWithUnit::BVPStepperWithUnit(LocalizedString titleKey, AnyNavKey navKey, Binding<double> value,
                                       BVPClosedRange bounds, double step, LocalizedString unitKey, int digits,
                                       std::optional<QString> accessibilityLabel)
    : titleKey(std::move(titleKey)), navKey(std::move(navKey)), value(std::move(value)), bounds(bounds), step(step),
      unitKey(std::move(unitKey)), digits(digits),
      accessibilityLabel(accessibilityLabel ? *accessibilityLabel
                                            : spokenDescription(this->titleKey, this->value.get(), digits, this->unitKey)) {}

QString BVPStepperWithUnit::spokenDescription(const LocalizedString& titleKey, double value, int digits,
                                              const LocalizedString& unitKey) {
    return Platform::localized("%1 (%2%3)")
        .arg(titleKey.resolved(), QString::number(value, 'f', std::max(0, digits)), unitKey.resolved());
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
