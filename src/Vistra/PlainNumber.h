#pragma once

#include <cmath>

namespace Vistra {

// Whether a stored number can be shown and read as it is: finite, with at
// most nine digits before the point (so a page's text may count it in an
// int). Controls show any other at the nearer end of their range, and a
// picker as "Other".
inline bool isPlainNumber(double value) { return std::isfinite(value) && std::abs(value) < 1e9; }

} // namespace Vistra
