#pragma once

#include "Controls/BVPClosedRange.h"
#include "Vistra/LocalizedString.h"

#include <QString>

// What assistive technology hears for a stepper row of the keyboard and
// switch-control pages, as every stepper row's (BVPStepperWithUnit::
// spokenDescription): "Inactivity duration (15.00 seconds)", the value in
// the user's locale with `digits` fraction digits, then its unit.
QString BVPSpokenStepperValue(const Vistra::LocalizedString& titleKey, double value, int digits,
                              const Vistra::LocalizedString& unitKey);
// The same for a row whose value may lie past its stepper's bounds: such a
// value is said as it is, unless it is no number or too large to say plainly
// (ten digits or more), which is said as the nearer bound.
QString BVPSpokenStepperValue(const Vistra::LocalizedString& titleKey, double value, BVPClosedRange bounds, int digits,
                              const Vistra::LocalizedString& unitKey);
