/*
 * These tests check the arithmetic of two layouts by passing sizes in and comparing the returned
 * geometry, with no window or widget involved. The label layout places a colour's name under its
 * swatch within a proposed row width. The stack layout measures its subviews once into a cache,
 * which sizing and placing then share.
 */
#include "Pages/Display/BVPMotionCuesLayouts.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

struct TintLabelCase {
    const char* what;
    int colorIndex;
    std::optional<double> proposedWidth;
    double textWidth;
    double expectedLeft;
};

// The left edge is the smaller of the swatch centre minus half the text and the row width minus
// the text. For purple in 240 points that is min(228 - 25, 240 - 50) = 190. There is no lower
// limit, so the first name starts at -8.
TEST(TintColorLabelLayout, CentresTheNameUnderItsSwatchUnlessItWouldPassTheRightEdge) {
    const TintLabelCase cases[] = {
        {"first swatch, name wider than its half-gap", 0, 260, 40, 12 - 20},
        {"purple centred at 228", 6, 300, 50, 228 - 25},
        {"purple in a row ending before its name does", 6, 240, 50, 240 - 50},
        {"purple ending exactly at the right edge", 6, 253, 50, 203},
        {"no width proposed: a 10-point row", 3, std::nullopt, 40, 10 - 40},
    };
    // The origin is not zero, so a result that forgets to add it fails. The right edge comes from
    // the proposed width, not from this 260.
    const QRectF bounds(5, 7, 260, 20);
    for (const TintLabelCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TintColorLabelLayout layout{c.colorIndex, 24, 12};
        const QPointF at = layout.placeLabel(bounds, c.proposedWidth, QSizeF(c.textWidth, 16));
        EXPECT_DOUBLE_EQ(at.x(), bounds.left() + c.expectedLeft);
        EXPECT_DOUBLE_EQ(at.y(), bounds.top());
    }
    // Six steps of 24 + 12 plus half a swatch: 216 + 12.
    EXPECT_DOUBLE_EQ((TintColorLabelLayout{6, 24, 12}.swatchCentre()), 228);
}

TEST(TintColorLabelLayout, SizeIsTheProposedWidthByTheSubviewsHeight) {
    const TintColorLabelLayout layout{2, 24, 12};
    EXPECT_EQ(layout.sizeThatFits(120, {}), QSizeF(0, 0));
    EXPECT_EQ(layout.sizeThatFits(120, {QSizeF(40, 16)}), QSizeF(120, 16));
    EXPECT_EQ(layout.sizeThatFits(std::nullopt, {QSizeF(40, 16)}), QSizeF(10, 16));
    // The height is the first subview's 16 times the count of two, neither the taller 30 nor the
    // sum 46.
    EXPECT_EQ(layout.sizeThatFits(120, {QSizeF(40, 16), QSizeF(90, 30)}), QSizeF(120, 32));
}

// The container is as wide as the widest subview, 240, and as tall as the sum, 32 + 16 + 20 = 68.
TEST(EqualWidthVStack, SizesToTheWidestAndStacksEachBelowTheLast) {
    const std::vector<QSizeF> natural{{240, 32}, {60, 16}, {100, 20}};
    const EqualWidthVStack::CacheData cache = EqualWidthVStack::makeCache(natural);
    EXPECT_EQ(cache.containerSize, QSizeF(240, 68));
    EXPECT_EQ(EqualWidthVStack::sizeThatFits(cache, natural), QSizeF(240, 68));

    const QRectF bounds(10, 100, 300, 68);
    const auto placements = EqualWidthVStack::placeSubviews(bounds, cache, natural);
    // Stops here on a wrong count, as the loop indexes the three expected centres.
    ASSERT_EQ(placements.size(), 3u);
    const double expectedCentres[] = {116, 140, 158};  // 100 + 16; 132 + 8; 148 + 10
    for (size_t i = 0; i < placements.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(placements[i].leadingCentre, QPointF(10, expectedCentres[i]));
        // The proposal is the cached size, not the wider 300 of the bounds.
        EXPECT_EQ(placements[i].proposal, QSizeF(240, 68));
    }
}

TEST(EqualWidthVStack, WithoutSubviewsIsEmpty) {
    const EqualWidthVStack::CacheData cache = EqualWidthVStack::makeCache({});
    EXPECT_EQ(cache.containerSize, QSizeF(0, 0));
    EXPECT_EQ(EqualWidthVStack::sizeThatFits(cache, {}), QSizeF(0, 0));
    EXPECT_TRUE(EqualWidthVStack::placeSubviews(QRectF(0, 0, 50, 50), cache, {}).empty());
}

} // namespace
