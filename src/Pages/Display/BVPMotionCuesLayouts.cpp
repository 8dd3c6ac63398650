/*
 * Holds the pure arithmetic behind the tint row, with no widgets or stored state: one helper
 * places a label under a swatch, the other stacks subviews vertically. For the stack, makeCache()
 * comes first, and its result goes to sizeThatFits() and placeSubviews() with the same list of
 * sizes.
 */
#include "Pages/Display/BVPMotionCuesLayouts.h"

#include <algorithm>

namespace {
constexpr double kTintLabelWidthWithoutProposal = 10;
}

double TintColorLabelLayout::swatchCentre() const {
    // For index 2 with swatches of 24 and gaps of 12: 2 * 12 + 2.5 * 24 = 84.
    return colorIndex * spacing + (colorIndex + 0.5) * swatchSize;
}

QSizeF TintColorLabelLayout::sizeThatFits(std::optional<double> proposedWidth,
                                          const std::vector<QSizeF>& naturalSizes) const {
    if (naturalSizes.empty()) return {0, 0};
    return {proposedWidth.value_or(kTintLabelWidthWithoutProposal),
            double(naturalSizes.size()) * naturalSizes.front().height()};
}

QPointF TintColorLabelLayout::placeLabel(const QRectF& bounds, std::optional<double> proposedWidth,
                                         QSizeF text) const {
    const double width = proposedWidth.value_or(kTintLabelWidthWithoutProposal);
    double left = swatchCentre() - text.width() / 2;
    // Only the right edge is enforced. Index 6 centres at 228, so a text 40 wide would end at 248
    // and moves back to start at 200 in a row of 240; a wide text at index 0 can start left of the
    // bounds.
    if (left + text.width() > width) left = width - text.width();
    return {bounds.left() + left, bounds.top()};
}

EqualWidthVStack::CacheData EqualWidthVStack::makeCache(const std::vector<QSizeF>& naturalSizes) {
    CacheData cache{{0, 0}};
    for (const QSizeF& size : naturalSizes) {
        // Width takes the maximum and height the sum: 248 x 32 and 10 x 14 give 248 x 46.
        cache.containerSize.setWidth(std::max(cache.containerSize.width(), size.width()));
        cache.containerSize.setHeight(cache.containerSize.height() + size.height());
    }
    return cache;
}

QSizeF EqualWidthVStack::sizeThatFits(const CacheData& cache, const std::vector<QSizeF>& naturalSizes) {
    return naturalSizes.empty() ? QSizeF(0, 0) : cache.containerSize;
}

std::vector<EqualWidthVStack::Placement> EqualWidthVStack::placeSubviews(const QRectF& bounds,
                                                                        const CacheData& cache,
                                                                        const std::vector<QSizeF>& naturalSizes) {
    // Each subview starts where the one above it ends, so its centre lies
    // half its own height below that.
    std::vector<Placement> placements;
    double top = bounds.top();
    for (const QSizeF& size : naturalSizes) {
        // With those sizes and top 0 the centres lie at 16 and 39. The proposed height is that of
        // the whole bounds, not the subview's share.
        placements.push_back({{bounds.left(), top + size.height() / 2}, {cache.containerSize.width(), bounds.height()}});
        top += size.height();
    }
    return placements;
}
