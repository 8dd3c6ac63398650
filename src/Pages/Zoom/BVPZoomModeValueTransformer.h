#pragma once

#include "Platform/ValueTransformer.h"

#include <cstdint>

// Whether the zoom style (0 full screen, 1 picture in picture, 2 split
// screen) is the one a subclass matches: a boolean for a number, no value
// for anything else. The number's whole part is compared, so 1.7 counts as 1.
class BVPZoomModeValueTransformer : public Platform::ValueTransformer {
public:
    QMetaType transformedValueClass() const override { return numberClass(); }
    bool allowsReverseTransformation() const override { return false; }
    QVariant transformedValue(const QVariant& value) const override;

    virtual std::uint64_t zoomStyleToMatch() const { return 0; }
};

class BVPZoomModeIsFullscreenValueTransformer : public BVPZoomModeValueTransformer {
public:
    std::uint64_t zoomStyleToMatch() const override { return 0; }
};

class BVPZoomModeIsPictureAndPictureValueTransformer : public BVPZoomModeValueTransformer {
public:
    std::uint64_t zoomStyleToMatch() const override { return 1; }
};

class BVPZoomModeIsSplitScreenValueTransformer : public BVPZoomModeValueTransformer {
public:
    std::uint64_t zoomStyleToMatch() const override { return 2; }
};
