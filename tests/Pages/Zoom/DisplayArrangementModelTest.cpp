/*
 * Tests the arrangement model behind the display map, mostly on plain rectangles without any view.
 * A list detects mirrors as items are added, and later operations treat a source and its mirrors
 * as one unit. Correction builds on the smaller parts tested first: it takes the nearest unplaced
 * display, tries positions against those already placed, and finally shifts everything so that the
 * main display is at (0, 0). Screen coordinates grow rightwards and downwards. The last test
 * creates items from the fake display services instead.
 */
#include "Pages/Zoom/BVPDisplaysList.h"
#include "Platform/Log.h"
#include "ZoomDisplaysFixture.h"

#include <gtest/gtest.h>

using Item = BVPDisplaysList::Item;

namespace {

Item item(Platform::DisplayID id, const QRectF& rect) { return std::make_shared<BVPDisplayItem>(id, rect, 24); }

// displayRectPositionedOK() takes account of placed displays only, so its tests need items that
// carry this flag from the start.
Item placed(Platform::DisplayID id, const QRectF& rect) {
    auto d = item(id, rect);
    d->setPlacementCorrect(true);
    return d;
}

// Items are added in the given order, and the order matters: a later item with the bounds of an
// earlier one becomes its mirror, and ties or defaults are settled by position in the list.
BVPDisplaysList listOf(std::initializer_list<Item> items) {
    BVPDisplaysList list;
    for (const Item& d : items) list.addDisplay(d);
    return list;
}

} // namespace

// The side is 0 for above, 1 right, 2 below and 3 left of the fixed rectangle. The moved one is
// put flush against it, and its free coordinate is clamped so that they still meet at least at a
// corner: above a 100 wide rectangle, a 50 wide one may have x from -50 to 100. Snapping needs a
// distance strictly below the range, so 3 snaps at range 5 but 5 does not.
TEST(DisplayArrangementModel, MoveToSideClampsSnapsAndScores) {
    const QRectF fixed(0, 0, 100, 100);
    // The score is a quarter of the squared horizontal move plus the squared vertical move, times
    // 0.9 if the rectangle snapped, then rounded. Clamped case: x goes from 200 to 100 and y from
    // 300 to -40, so 0.25 × 10000 + 115600 = 118100. Leading edge case: 0.25 × 9 + 115600 =
    // 115602.25, and 0.9 of that rounds to 104042.
    const struct {
        const char* what;
        QRectF rect;
        int side;
        double snap;
        QPointF origin;
        double score;
    } cases[] = {
        {"above, no snap range: only put against the side", {30, 300, 50, 40}, 0, 0, {30, -40}, 115600},
        {"above, clamped to the far corner", {200, 300, 50, 40}, 0, 0, {100, -40}, 118100},
        {"above, snapped to the leading edges", {3, 300, 50, 40}, 0, 5, {0, -40}, 104042},
        {"a target exactly at the snap range does not snap", {5, 300, 50, 40}, 0, 5, {5, -40}, 115600},
        {"right, free coordinate stays", {300, 20, 50, 40}, 1, 0, {100, 20}, 10000},
        {"below, snapped to the trailing edges", {48, -300, 50, 40}, 2, 4, {50, 100}, 144001},
        {"below, snapped corner to corner", {-48, -300, 50, 40}, 2, 4, {-50, 100}, 144001},
        {"below, clamped is not snapped", {-52, -300, 50, 40}, 2, 4, {-50, 100}, 160001},
        {"left, clamped below the far corner", {300, 150, 50, 40}, 3, 0, {-50, 100}, 33125},
        {"a snapped score of 4.5 rounds away from zero", {2, -38, 50, 40}, 0, 3, {0, -40}, 5},
    };
    for (const auto& c : cases) {
        // moveRect() changes its argument in place, so each case works on a copy and the original
        // size stays available for comparison.
        QRectF r = c.rect;
        EXPECT_EQ(BVPDisplaysList::moveRect(r, c.side, fixed, c.snap), c.score) << c.what;
        EXPECT_EQ(r.topLeft(), c.origin) << c.what;
        EXPECT_EQ(r.size(), c.rect.size()) << c.what;
    }
}

TEST(DisplayArrangementModel, MoveToPointScoresZeroOnlyWhenBothOffsetsAreSmall) {
    QRectF r(0, 0, 10, 10);
    // Offsets of 3 and 4 are both below the range of 5, so the move costs nothing, yet the
    // rectangle is still moved.
    EXPECT_EQ(BVPDisplaysList::moveRect(r, 3.0, 4.0, 5.0), 0);
    EXPECT_EQ(r.topLeft(), QPointF(3, 4));
    r.moveTo(0, 0);
    EXPECT_EQ(BVPDisplaysList::moveRect(r, 3.0, 40.0, 5.0), 1602);  // 0.25 × 9 + 1600, rounded
    EXPECT_EQ(r.topLeft(), QPointF(3, 40));
}

TEST(DisplayArrangementModel, PositionedOkTouchesAndNeverOverlaps) {
    // Display 3 is not placed, so the area it covers counts as free. Displays 1 and 2 touch along
    // y = 100.
    auto list = listOf({placed(1, {0, 0, 100, 100}), placed(2, {50, 100, 100, 100}), item(3, {100, 0, 300, 300})});
    const struct {
        const char* what;
        QRectF candidate;
        bool ok;
    } cases[] = {
        {"sharing an edge", {-40, 0, 40, 40}, true},
        {"only a corner", {-40, -40, 40, 40}, true},
        {"overlapping", {50, 50, 100, 100}, false},
        {"floating apart", {-41, 0, 40, 40}, false},
        {"touching one while overlapping another", {100, 50, 50, 100}, false},
        {"an unplaced display does not count", {100, 0, 40, 40}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(list.displayRectPositionedOK(c.candidate), c.ok) << c.what;

    auto nothingPlaced = listOf({item(1, {0, 0, 100, 100})});
    // With nothing placed there is nothing to touch, so even a neatly adjacent candidate is
    // refused.
    EXPECT_FALSE(nothingPlaced.displayRectPositionedOK({100, 0, 10, 10}));
}

TEST(DisplayArrangementModel, CornerSearchFindsWhereBothNeighboursMeet) {
    // B sits right of A; P (50 × 50) fits under A against B's left side, or above.
    const auto corners = BVPDisplaysList::cornerPositions({0, 0, 100, 100}, {100, 50, 100, 100}, {0, 0, 50, 50});
    ASSERT_TRUE(corners);
    // At (100, 0) the 50 × 50 rectangle reaches down to y = 50, where B begins. At (50, 100) it
    // reaches right to x = 100, B's left side. Both spots touch A and B at once.
    EXPECT_EQ((*corners)[0], QPointF(100, 0));    // right edge of A, just above B
    EXPECT_EQ((*corners)[1], QPointF(50, 100));   // bottom edge of A, left of B
    // The same rectangle twice: every corner lies on the border, so none.
    EXPECT_FALSE(BVPDisplaysList::cornerPositions({0, 0, 100, 100}, {0, 0, 100, 100}, {0, 0, 50, 50}));
}

TEST(DisplayArrangementModel, AddingIdenticalBoundsMakesMirrorsOfTheFirst) {
    // Display 3 matches both 1 and 2 but must point to 1, since mirrors never chain. Half a unit
    // of extra height is enough to keep display 4 separate.
    auto list = listOf({item(1, {0, 0, 100, 100}), item(2, {0, 0, 100, 100}), item(3, {0, 0, 100, 100}),
                        item(4, {0, 0, 100, 100.5})});
    EXPECT_EQ(list.displayWithID(2)->mirrorID(), 1);
    EXPECT_EQ(list.displayWithID(3)->mirrorID(), 1);
    EXPECT_EQ(list.displayWithID(4)->mirrorID(), 0);
    EXPECT_EQ(list.nonMirroredCount(), 2);
    EXPECT_TRUE(list.displayHasMirrors(list.displayWithID(1)));
    EXPECT_FALSE(list.displayHasMirrors(list.displayWithID(4)));
}

TEST(DisplayArrangementModel, PointsBelongToNonMirrorsByHalfOpenEdges) {
    auto list = listOf({item(1, {0, 0, 100, 100}), item(2, {0, 0, 100, 100})});
    const auto source = list.displayWithID(1);
    const struct {
        // The left and top edges belong to a display, the right and bottom ones do not, so a point
        // on a shared border falls into one neighbour and not into two.
        QPointF point;
        bool inside;
    } cases[] = {{{0, 0}, true}, {{99.5, 99.5}, true}, {{100, 50}, false}, {{50, 100}, false}, {{-0.1, 50}, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(BVPDisplaysList::isPointInDisplay(c.point, source), c.inside) << c.point.x() << "," << c.point.y();
        // A mirror never claims a point, even one its source contains. Hit testing therefore
        // yields the source.
        EXPECT_FALSE(BVPDisplaysList::isPointInDisplay(c.point, list.displayWithID(2)));
    }
    EXPECT_EQ(list.displayAtPoint({50, 50}), source);
    EXPECT_EQ(list.displayAtPoint({100, 50}), nullptr);

    list.setScaledMenubarHeight(10);
    // The same point counts as menu bar only once the display is flagged as main. The lower edge
    // is excluded again: with a height of 10, y = 5 is inside and y = 10 is not.
    EXPECT_FALSE(list.isPointInDisplayMenubar({50, 5}, source));
    source->setMainDisplay(true);
    EXPECT_TRUE(list.isPointInDisplayMenubar({50, 5}, source));
    EXPECT_FALSE(list.isPointInDisplayMenubar({50, 10}, source));
}

TEST(DisplayArrangementModel, MainDisplayChoiceAndShift) {
    EXPECT_EQ(BVPDisplaysList().mainDisplay(), nullptr);

    // Without a main flag the origin decides. Displays 2 and 3 both start there but differ in
    // size, so neither is a mirror.
    auto atOrigin = listOf({item(1, {-100, 0, 100, 100}), item(2, {0, 0, 100, 100}), item(3, {0, 0, 50, 50})});
    EXPECT_EQ(atOrigin.mainDisplay()->displayID(), 3);  // the later of two at (0, 0)
    // An explicit flag outranks the position: display 2 now wins over the later display 3.
    atOrigin.displayWithID(2)->setMainDisplay(true);
    EXPECT_EQ(atOrigin.mainDisplay()->displayID(), 2);

    auto noneAtOrigin = listOf({item(5, {10, 10, 100, 100}), item(6, {110, 10, 100, 100})});
    // With neither a flag nor a display at (0, 0), the first in the list is taken.
    EXPECT_EQ(noneAtOrigin.mainDisplay()->displayID(), 5);

    auto withMirror = listOf({item(1, {0, 0, 100, 100}), item(2, {100, 50, 100, 100}), item(3, {100, 50, 100, 100})});
    // Making display 2 main moves its origin to (0, 0), so its old origin (100, 50) is subtracted
    // from every rectangle. Its mirror 3 moves along and takes the flag too.
    withMirror.setMainDisplay(withMirror.displayWithID(2));
    EXPECT_EQ(withMirror.displayWithID(1)->screenRect(), QRectF(-100, -50, 100, 100));
    EXPECT_EQ(withMirror.displayWithID(2)->screenRect(), QRectF(0, 0, 100, 100));
    EXPECT_EQ(withMirror.displayWithID(3)->screenRect(), QRectF(0, 0, 100, 100));
    EXPECT_FALSE(withMirror.displayWithID(1)->mainDisplay());
    EXPECT_TRUE(withMirror.displayWithID(2)->mainDisplay());
    EXPECT_TRUE(withMirror.displayWithID(3)->mainDisplay());

    // Without a display nothing moves and every display that is no mirror is flagged.
    withMirror.setMainDisplay(nullptr);
    EXPECT_EQ(withMirror.displayWithID(1)->screenRect(), QRectF(-100, -50, 100, 100));
    EXPECT_TRUE(withMirror.displayWithID(1)->mainDisplay());
    EXPECT_TRUE(withMirror.displayWithID(2)->mainDisplay());
    EXPECT_FALSE(withMirror.displayWithID(3)->mainDisplay());
}

TEST(DisplayArrangementModel, MirrorsStackAboveTheirSource) {
    auto list = listOf({item(1, {0, 0, 100, 100}), item(2, {0, 0, 100, 100}), item(3, {100, 0, 100, 100}),
                        item(4, {0, 0, 100, 100})});
    // The display passed in goes above the other source, 1 over 0. The mirrors of display 1 take 2
    // and 4 in the order they were added, so both lie above the two sources.
    list.updateZOrdersForDisplay(list.displayWithID(3));
    EXPECT_EQ(list.displayWithID(1)->zOrder(), 0);
    EXPECT_EQ(list.displayWithID(2)->zOrder(), 2);
    EXPECT_EQ(list.displayWithID(4)->zOrder(), 4);
    EXPECT_EQ(list.displayWithID(3)->zOrder(), 1);

    list.displayWithID(1)->setMainDisplay(true);
    list.displayWithID(1)->moveOriginToX(300, 300);
    // Moving or flagging a source does not by itself reach its mirrors. This call copies rectangle
    // and main flag to them and leaves unrelated displays alone.
    list.correctMirrorsForDisplay(list.displayWithID(1));
    EXPECT_EQ(list.displayWithID(2)->screenRect(), QRectF(300, 300, 100, 100));
    EXPECT_TRUE(list.displayWithID(4)->mainDisplay());
    EXPECT_FALSE(list.displayWithID(3)->mainDisplay());
}

TEST(DisplayArrangementModel, MirrorDisplayJoinsMirrorSets) {
    // Both have mirrors: the first and its mirrors go to the second.
    auto both = listOf({item(1, {0, 0, 10, 10}), item(2, {0, 0, 10, 10}), item(3, {20, 0, 10, 10}),
                        item(4, {20, 0, 10, 10})});
    // The first argument normally becomes the mirror of the second, and its own mirrors are
    // redirected with it. Otherwise display 2 would point to a display that is itself a mirror.
    both.mirrorDisplay(both.displayWithID(1), both.displayWithID(3));
    EXPECT_EQ(both.displayWithID(1)->mirrorID(), 3);
    EXPECT_EQ(both.displayWithID(2)->mirrorID(), 3);
    EXPECT_EQ(both.displayWithID(3)->mirrorID(), 0);

    // Only the first has mirrors: the second joins it.
    auto first = listOf({item(1, {0, 0, 10, 10}), item(2, {0, 0, 10, 10}), item(3, {20, 0, 10, 10})});
    // Here the roles swap: display 1 already has a mirror and display 3 has none, so moving the
    // single display keeps the existing set intact.
    first.mirrorDisplay(first.displayWithID(1), first.displayWithID(3));
    EXPECT_EQ(first.displayWithID(3)->mirrorID(), 1);
    EXPECT_EQ(first.displayWithID(1)->mirrorID(), 0);

    auto neither = listOf({item(1, {0, 0, 10, 10}), item(3, {20, 0, 10, 10})});
    neither.mirrorDisplay(neither.displayWithID(1), neither.displayWithID(3));
    EXPECT_EQ(neither.displayWithID(1)->mirrorID(), 3);
}

TEST(DisplayArrangementModel, DeepSetReachesMirrorsAndSource) {
    auto list = listOf({item(1, {0, 0, 10, 10}), item(2, {0, 0, 10, 10}), item(3, {20, 0, 10, 10})});
    list.deepSetDisplaySelected(list.displayWithID(2), true);  // a mirror: itself and its source
    EXPECT_TRUE(list.displayWithID(1)->selected());
    EXPECT_TRUE(list.displayWithID(2)->selected());
    EXPECT_FALSE(list.displayWithID(3)->selected());
    list.deepSetDisplayPlacementCorrect(list.displayWithID(1), true);  // a source: itself and its mirrors
    EXPECT_TRUE(list.displayWithID(2)->placementCorrect());
    EXPECT_FALSE(list.displayWithID(3)->placementCorrect());
    // Without a display the call does nothing. It does not fall back to the whole list as
    // setMainDisplay(nullptr) does.
    list.deepSetDisplayIsMainDisplay(nullptr, true);
    EXPECT_FALSE(list.displayWithID(1)->mainDisplay());
    list.setAllDisplaysSelected(false);
    EXPECT_FALSE(list.displayWithID(1)->selected());
}

TEST(DisplayArrangementModel, SavedStateNoticesChanges) {
    auto list = listOf({item(1, {0, 0, 10, 10}), item(2, {20, 0, 10, 10})});
    list.saveDisplaysStates();
    EXPECT_FALSE(list.displaysStatesChanged());
    // A move of a quarter unit already counts, so positions are not rounded before they are
    // compared.
    list.displayWithID(2)->moveOriginByX(0.25, 0);
    EXPECT_TRUE(list.displaysStatesChanged());
    // Saving again takes the moved position as the new baseline, so the depth change below is
    // noticed on its own.
    list.saveDisplaysStates();
    list.displayWithID(1)->setDepth(30);
    EXPECT_TRUE(list.displayWithID(1)->displayStateChanged());
    // A changed depth makes the state differ but must not count as a mirror change, which looks at
    // the mirror identifier alone.
    EXPECT_FALSE(list.displayWithID(1)->mirrorChanged());
    list.displayWithID(1)->setMirrorID(2);
    EXPECT_TRUE(list.displayWithID(1)->mirrorChanged());
}

TEST(DisplayArrangementModel, NextDisplayToCorrectIsTheNearestUnplaced) {
    auto list = listOf({item(1, {0, 0, 100, 100}), item(2, {500, 0, 100, 100}), item(3, {0, 300, 100, 100})});
    EXPECT_EQ(list.nextDisplayToCorrect()->displayID(), 1);  // nothing placed yet: the first
    list.displayWithID(1)->setPlacementCorrect(true);
    // Distance to the placed display decides, not list order: display 3 comes after 2 but lies
    // closer to 1.
    EXPECT_EQ(list.nextDisplayToCorrect()->displayID(), 3);  // gap 400 against 800
    list.setAllDisplaysPlacementCorrect(true);
    EXPECT_EQ(list.nextDisplayToCorrect(), nullptr);
}

TEST(DisplayArrangementModel, CorrectionPullsDisplaysFlushAndKeepsTheMainAtOrigin) {
    // A single display only shifts to the origin.
    auto single = listOf({item(1, {100, 50, 1920, 1080})});
    // The result is false although the rectangle moved: shifting the whole arrangement to the
    // origin does not count as a correction.
    EXPECT_FALSE(single.correctDisplaysWithSnapRange(0));
    EXPECT_EQ(single.displayWithID(1)->screenRect(), QRectF(0, 0, 1920, 1080));
    EXPECT_TRUE(single.displayWithID(1)->mainDisplay());

    // Overlapping: the second moves to the nearest side, its mirror with it.
    auto overlapping = listOf({item(1, {0, 0, 1920, 1080}), item(2, {1000, 0, 1920, 1080}),
                               item(3, {1000, 0, 1920, 1080})});
    // Going right costs a move of 920 and scores 0.25 × 846400 = 211600, while going above or
    // below means 1080 vertically and scores 1166400. The right side wins.
    EXPECT_TRUE(overlapping.correctDisplaysWithSnapRange(0));
    EXPECT_EQ(overlapping.displayWithID(2)->screenRect(), QRectF(1920, 0, 1920, 1080));
    EXPECT_EQ(overlapping.displayWithID(3)->screenRect(), QRectF(1920, 0, 1920, 1080));

    // Three: the first stays, the nearer one is placed next, the arrangement
    // ends with the main display at (0, 0).
    auto three = listOf({item(1, {1000, 1000, 100, 100}), item(2, {1500, 1000, 100, 100}),
                         item(3, {1000, 1300, 100, 100})});
    three.displayWithID(1)->setMainDisplay(true);
    // Display 3 is nearer and goes to (1000, 1100), then display 2 goes to (1100, 1000).
    // Subtracting the main display's origin (1000, 1000) gives (0, 100) and (100, 0).
    EXPECT_TRUE(three.correctDisplaysWithSnapRange(0));
    EXPECT_EQ(three.displayWithID(1)->screenRect(), QRectF(0, 0, 100, 100));
    EXPECT_EQ(three.displayWithID(3)->screenRect(), QRectF(0, 100, 100, 100));
    EXPECT_EQ(three.displayWithID(2)->screenRect(), QRectF(100, 0, 100, 100));
    EXPECT_TRUE(three.displayWithID(1)->mainDisplay());
    EXPECT_FALSE(three.displayWithID(2)->mainDisplay());

    // An arrangement that is already right stays as it is.
    auto tidy = listOf({item(1, {0, 0, 100, 100}), item(2, {100, 20, 100, 100})});
    EXPECT_FALSE(tidy.correctDisplaysWithSnapRange(0));
    EXPECT_EQ(tidy.displayWithID(2)->screenRect(), QRectF(100, 20, 100, 100));
}

class DisplayItemCreation : public ZoomDisplaysTest {};

// An item needs both bounds and depth. If either read fails, the result is null and an error with
// the display's identifier and error code is logged.
TEST_F(DisplayItemCreation, ReadsBoundsAndDepthOrLogsTheFailure) {
    Display good = external(1, {0, 0, 1920, 1080});
    good.depth = 30;
    Display noBounds = external(2, {1920, 0, 1920, 1080});
    noBounds.boundsError = 1001;
    Display noDepth = external(3, {0, 1080, 1920, 1080});
    noDepth.depthError = 1002;
    displays().setDisplays({good, noBounds, noDepth});

    Platform::LogCapture log;
    const auto made = BVPDisplayItem::makeWithDisplayID(1);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->screenRect(), QRectF(0, 0, 1920, 1080));
    EXPECT_EQ(made->depth(), 30u);
    EXPECT_EQ(made->mirrorID(), 0);
    // A fresh item carries no flags. Main, selected and placed are given later by the list or the
    // view.
    EXPECT_FALSE(made->mainDisplay() || made->selected() || made->placementCorrect());

    EXPECT_EQ(BVPDisplayItem::makeWithDisplayID(2), nullptr);
    EXPECT_EQ(BVPDisplayItem::makeWithDisplayID(3), nullptr);
    EXPECT_TRUE(log.contains(
        QStringLiteral("-[BVPDisplayItem initWithDisplayID:] -- Failed to create objec for display id (2), error = 1001")));
    EXPECT_TRUE(log.contains(
        QStringLiteral("-[BVPDisplayItem initWithDisplayID:] -- Failed to create objec for display id (3), error = 1002")));
    const auto entries = log.entries();
    // Checked before back() is used, which is undefined on an empty container.
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().level, Platform::LogLevel::Error);
    EXPECT_EQ(entries.back().category, QStringLiteral("com.orvelle.displaypanel.General"));
}
