#pragma once

#include "Vistra/LocalizedString.h"

#include <QString>

// What assistive technology hears for a stepper row of the keyboard and
// switch-control pages: "Inactivity duration (15.00 seconds)", the value in
// the user's locale with `digits` fraction digits and the unit word after a
// space.
QString BVPSpokenStepperValue(const Vistra::LocalizedString& titleKey, double value, int digits,
                              const Vistra::LocalizedString& unitKey);
