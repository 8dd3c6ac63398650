/*
 * Sorts QVariant values into numbers and everything else by their stored type, and reduces a
 * number to a long long.
 */
#include "Platform/ValueTransformer.h"

#include <algorithm>
#include <cmath>

namespace Platform {

// Goes by the stored type, not by what could be converted: a string "5" is no number, a bool is.
bool ValueTransformer::isNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

long long ValueTransformer::integerValue(const QVariant& number) {
    if (number.typeId() == QMetaType::Float || number.typeId() == QMetaType::Double) {
        // Infinity and NaN give 0. Finite values are clamped before the cast, which is undefined
        // for results outside long long: 1e19 becomes 9.2e18, and -1.7 becomes -1.
        const double v = std::trunc(number.toDouble());
        if (!std::isfinite(v)) return 0;
        constexpr double limit = 9.2e18;  // within long long on both sides
        return static_cast<long long>(std::clamp(v, -limit, limit));
    }
    if (number.typeId() == QMetaType::Bool) return number.toBool() ? 1 : 0;
    return number.toLongLong();
}

} // namespace Platform
