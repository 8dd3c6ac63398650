#pragma once

#include <QMetaType>
#include <QVariant>

namespace Platform {

// Turns a bound value into what a control shows, and, where allowed, back.
// An invalid QVariant stands for no value.
class ValueTransformer {
public:
    virtual ~ValueTransformer() = default;

    // The type of the values transformedValue answers.
    virtual QMetaType transformedValueClass() const = 0;
    virtual bool allowsReverseTransformation() const { return false; }
    virtual QVariant transformedValue(const QVariant& value) const = 0;
    // No value unless the transformer allows the reverse.
    virtual QVariant reverseTransformedValue(const QVariant&) const { return {}; }

    // The type numbers (and booleans, which are numbers too) answer with.
    static QMetaType numberClass() { return QMetaType::fromType<double>(); }
    static bool isNumber(const QVariant& value);
    // The whole-number part of a number, toward zero (1.7 gives 1).
    static long long integerValue(const QVariant& number);
};

} // namespace Platform
