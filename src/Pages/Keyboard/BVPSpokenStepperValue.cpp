#include "Pages/Keyboard/BVPSpokenStepperValue.h"

#include "Platform/Localization.h"
#include "Vistra/PlainNumber.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

QString BVPSpokenStepperValue(const Vistra::LocalizedString& titleKey, double value, int digits,
                              const Vistra::LocalizedString& unitKey) {
    return Platform::localized("%1 (%2 %3)")
        .arg(titleKey.resolved(), QLocale().toString(value, 'f', std::max(0, digits)), unitKey.resolved());
}

QString BVPSpokenStepperValue(const Vistra::LocalizedString& titleKey, double value, BVPClosedRange bounds, int digits,
                              const Vistra::LocalizedString& unitKey) {
    return BVPSpokenStepperValue(titleKey, Vistra::shownAsStored(value, bounds.lowerBound, bounds.upperBound), digits,
                                 unitKey);
}
