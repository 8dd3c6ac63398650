#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

// Places the name of a tint under its swatch in the row of tint buttons:
// centred on swatch colorIndex, pulled back left when it would pass the
// row's right edge. Sizes and points are in layout points.
struct TintColorLabelLayout {
    int colorIndex = 0;
    double swatchSize = 24;
    double spacing = 12;

    // The centre of swatch colorIndex from the row's left edge.
    double swatchCentre() const;
    // Zero without subviews; otherwise the proposed width (10 when none is
    // proposed) by the subviews' count times the first one's natural height.
    QSizeF sizeThatFits(std::optional<double> proposedWidth, const std::vector<QSizeF>& naturalSizes) const;
    // The top-left corner of the label of natural size text inside bounds.
    QPointF placeLabel(const QRectF& bounds, std::optional<double> proposedWidth, QSizeF text) const;
};

// Stacks its subviews top to bottom, each proposed the widest one's width
// so they share one width.
struct EqualWidthVStack {
    struct CacheData {
        QSizeF containerSize;  // (widest natural width, sum of natural heights)
    };
    struct Placement {
        QPointF leadingCentre;  // the subview's anchor
        QSizeF proposal;
    };

    static CacheData makeCache(const std::vector<QSizeF>& naturalSizes);
    static QSizeF sizeThatFits(const CacheData& cache, const std::vector<QSizeF>& naturalSizes);
    static std::vector<Placement> placeSubviews(const QRectF& bounds, const CacheData& cache,
                                                const std::vector<QSizeF>& naturalSizes);
};
