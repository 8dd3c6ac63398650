#pragma once

#include "Platform/ValueTransformer.h"

#include <cstdint>

// Whether the focus-following mode (0 never, 1 always, 2 only while typing)
// is the one a subclass matches: a boolean for a number, no value for
// anything else.
class BVPZoomFocusFollowValueTransformer : public Platform::ValueTransformer {
public:
    QMetaType transformedValueClass() const override { return numberClass(); }
    bool allowsReverseTransformation() const override { return false; }
    QVariant transformedValue(const QVariant& value) const override;

    virtual std::uint64_t zoomFocusFollowModeToMatch() const { return 0; }
};

class BVPZoomFocusFollowModeNeverValueTransformer : public BVPZoomFocusFollowValueTransformer {
public:
    std::uint64_t zoomFocusFollowModeToMatch() const override { return 0; }
};

class BVPZoomFocusFollowModeAlwaysValueTransformer : public BVPZoomFocusFollowValueTransformer {
public:
    std::uint64_t zoomFocusFollowModeToMatch() const override { return 1; }
};

class BVPZoomFocusFollowModeTypingValueTransformer : public BVPZoomFocusFollowValueTransformer {
public:
    std::uint64_t zoomFocusFollowModeToMatch() const override { return 2; }
};
