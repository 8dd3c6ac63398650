#pragma once

// Clamps a stored real for display: within [minimum, maximum], a non-finite
// value gives fallback. Logs once per key (under the installed services).
double BVClampedStoredReal(const char* key, double value, double minimum, double maximum, double fallback);
