/*
 * Leaves the wording to BVPStepperWithUnit, so text built here matches what that control's own
 * description function gives.
 */
#include "Pages/Keyboard/BVPSpokenStepperValue.h"

#include "Controls/BVPStepperWithUnit.h"
#include "Vistra/PlainNumber.h"

QString BVPSpokenStepperValue(const Vistra::LocalizedString& titleKey, double value, int digits,
                              const Vistra::LocalizedString& unitKey) {
    return BVPStepperWithUnit::spokenDescription(titleKey, value, digits, unitKey);
}

QString BVPSpokenStepperValue(const Vistra::LocalizedString& titleKey, double value, BVPClosedRange bounds, int digits,
                              const Vistra::LocalizedString& unitKey) {
    // The value first goes through shownAsStored with both ends of the range, then takes the path
    // of the overload without bounds.
    return BVPSpokenStepperValue(titleKey, Vistra::shownAsStored(value, bounds.lowerBound, bounds.upperBound), digits,
                                 unitKey);
}
