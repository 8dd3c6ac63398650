#pragma once

#include <QVariant>

// Clamps a stored real for display: within [minimum, maximum], a non-finite
// value gives fallback. Logs once per key (under the installed services).
double BVClampedStoredReal(const char* key, double value, double minimum, double maximum, double fallback);

// A stored value that is no number (a text, a list) read as shown: logged
// as BVClampedStoredReal logs, once per key and type (under the installed
// services). Answers shown.
double BVUnreadableStoredReal(const char* key, const QVariant& stored, double shown);
