#pragma once

#include <algorithm>
#include <cmath>

namespace Vistra {

// Whether a stored number can be shown and read as it is: finite, with at
// most nine digits before the point (so a page's text may count it in an
// int). Controls show any other at the nearer end of their range, and a
// picker as "Other".
inline bool isPlainNumber(double value) { return std::isfinite(value) && std::abs(value) < 1e9; }

// The number a control that shows it as text (a stepper's field, what it
// says) shows for a stored value: the value itself, also past the range,
// where it is plain; else the nearer end of the range (the lower one for
// not a number).
inline double shownAsStored(double value, double minimum, double maximum) {
    if (isPlainNumber(value)) return value;
    if (std::isnan(value)) return minimum;
    return std::clamp(value, minimum, std::max(minimum, maximum));
}

} // namespace Vistra
