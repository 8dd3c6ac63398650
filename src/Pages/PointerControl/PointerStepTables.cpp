/*
 * Turns slider positions into the texts read out for them, mostly by looking up the step's table
 * entry and formatting it in its unit.
 */
#include "Pages/PointerControl/PointerStepTables.h"

#include "Controls/BVPSlider.h"
#include "Platform/Localization.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// The entry of table that step stands for: the nearest whole step, within the table.
template <class T, std::size_t N>
double entryFor(const T (&table)[N], double step) {
    // Infinity and NaN count as step 0, since NaN would pass through the clamp and has no valid
    // index. For the double-click table, 2.5 rounds to 3 and gives 1.8, while 20 is held at 10 and
    // gives 0.15.
    const double whole = std::isfinite(step) ? std::round(step) : 0;
    return double(table[std::size_t(std::clamp(whole, 0.0, double(N - 1)))]);
}

} // namespace

QString PointerStepValueTexts::doubleClickSpeed(double step) {
    return BVPSecondsValueText(entryFor(kPointerDoubleClickThresholds, step));
}

// No table here: a speed of 0.75 reads as a delay of 0.25 seconds.
QString PointerStepValueTexts::springLoadingDelay(double speed) { return BVPSecondsValueText(1 - speed); }

QString PointerStepValueTexts::scrollSpeed(double step) {
    return BVPPercentValueText(entryFor(kPointerScrollSpeedFactors, step));
}

QString PointerStepValueTexts::mouseKeysInitialDelay(double step) {
    return BVPSecondsValueText(entryFor(kPointerMouseKeysInitialDelays, step));
}

QString PointerStepValueTexts::mouseKeysMaxSpeed(double step) {
    return Platform::localized("pointerControl.mouseKeys.maxSpeed.value")
        .arg(QLocale().toString(entryFor(kPointerMouseKeysSpeeds, step), 'f', 0));
}
