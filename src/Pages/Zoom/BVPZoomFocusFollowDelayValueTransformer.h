#pragma once

#include "Platform/ValueTransformer.h"

// The focus-following delay as a slider value and back: v becomes
// kZoomMovementSpeedSliderMaximum − v
// both ways, so the slider runs opposite to the stored delay.
class BVPZoomFocusFollowDelayValueTransformer : public Platform::ValueTransformer {
public:
    QMetaType transformedValueClass() const override { return numberClass(); }
    bool allowsReverseTransformation() const override { return true; }
    QVariant transformedValue(const QVariant& value) const override;
    QVariant reverseTransformedValue(const QVariant& value) const override { return transformedValue(value); }
};
