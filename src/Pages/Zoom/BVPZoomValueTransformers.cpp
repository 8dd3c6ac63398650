/*
 * Turns stored zoom settings into control values: mode numbers become booleans through one shared
 * comparison, and the delay is subtracted from the slider's maximum.
 */
#include "Pages/Zoom/BVPZoomFocusFollowDelayValueTransformer.h"
#include "Pages/Zoom/BVPZoomFocusFollowValueTransformer.h"
#include "Pages/Zoom/BVPZoomModeValueTransformer.h"
#include "Platform/Support/BVZoom.h"

namespace {
QVariant matches(const QVariant& value, std::uint64_t wanted) {
    if (!Platform::ValueTransformer::isNumber(value)) return {};
    const long long number = Platform::ValueTransformer::integerValue(value);
    // Negative numbers are ruled out before the cast, which would turn -1 into a huge unsigned
    // value.
    return QVariant(number >= 0 && static_cast<std::uint64_t>(number) == wanted);
}
} // namespace

QVariant BVPZoomModeValueTransformer::transformedValue(const QVariant& value) const {
    return matches(value, zoomStyleToMatch());
}

QVariant BVPZoomFocusFollowValueTransformer::transformedValue(const QVariant& value) const {
    return matches(value, zoomFocusFollowModeToMatch());
}

QVariant BVPZoomFocusFollowDelayValueTransformer::transformedValue(const QVariant& value) const {
    if (!isNumber(value)) return {};
    return QVariant(kZoomMovementSpeedSliderMaximum - value.toDouble());
}
