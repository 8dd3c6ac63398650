/*
 * Holds the displays of the arrangement map and moves them to places where they touch others
 * without overlapping. correctDisplaysWithSnapRange() drives this: it clears the placed flags,
 * then repeatedly takes the unplaced display nearest to the placed ones, tries positions around
 * them, keeps the cheapest valid one and flags it as placed. Mirrors take no part in the search;
 * they copy the rectangle of their source. Finally everything is shifted so that the main display
 * lies at the origin.
 */
#include "Pages/Zoom/BVPDisplaysList.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Horizontal moves cost a quarter of vertical ones of the same length;
// snapped moves are preferred by a tenth.
double weightedDistance(const QPointF& from, const QPointF& to, bool snapped) {
    // The score is a squared length, not a distance. Moving 30 right and 10 down costs 0.25 * 900
    // + 100 = 325; if snapped, 292.5, which rounds to 293.
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    double d = 0.25 * dx * dx + dy * dy;
    if (snapped) d = d * 9 / 10;
    return std::round(d);
}

bool differentOrigin(const QPointF& a, const QPointF& b) { return a.x() != b.x() || a.y() != b.y(); }

} // namespace

template <class F>
void BVPDisplaysList::forEachPlaced(F f) const {
    // The display being positioned must not be flagged yet, or it would be measured against
    // itself.
    for (const Item& d : _displayItems)
        if (!d->isMirror() && d->placementCorrect()) f(d);
}

void BVPDisplaysList::addDisplay(const Item& display) {
    // An equal rectangle is taken as mirroring. Comparing with sources only keeps mirrors one
    // level deep: of three equal displays, the second and the third both mirror the first, so the
    // order of adding decides which one is the source.
    for (const Item& d : _displayItems) {
        if (d->isMirror()) continue;
        if (BVPDisplayItem::sameRect(d->screenRect(), display->screenRect())) {
            display->setMirrorID(d->displayID());
            break;
        }
    }
    _displayItems.push_back(display);
}

BVPDisplaysList::Item BVPDisplaysList::displayAtPoint(const QPointF& point) const {
    for (const Item& d : _displayItems)
        if (isPointInDisplay(point, d)) return d;
    return nullptr;
}

BVPDisplaysList::Item BVPDisplaysList::displayWithID(Platform::DisplayID displayID) const {
    for (const Item& d : _displayItems)
        if (d->displayID() == displayID) return d;
    return nullptr;
}

int BVPDisplaysList::nonMirroredCount() const {
    return int(std::count_if(_displayItems.begin(), _displayItems.end(), [](const Item& d) { return !d->isMirror(); }));
}

bool BVPDisplaysList::displayHasMirrors(const Item& display) const {
    return std::any_of(_displayItems.begin(), _displayItems.end(),
                       [&](const Item& d) { return d->mirrorID() == display->displayID(); });
}

// Prefers a flagged source, then a source at the origin (the last one if several are there), then
// simply the first item. Null only for an empty list.
BVPDisplaysList::Item BVPDisplaysList::mainDisplay() const {
    for (const Item& d : _displayItems)
        if (!d->isMirror() && d->mainDisplay()) return d;
    Item atOrigin;
    for (const Item& d : _displayItems)
        if (!d->isMirror() && d->screenRect().x() == 0 && d->screenRect().y() == 0) atOrigin = d;
    if (atOrigin) return atOrigin;
    return _displayItems.empty() ? nullptr : _displayItems.front();
}

void BVPDisplaysList::setMainDisplay(const Item& display) {
    if (display) {
        // The origin is taken by value because the loop moves this display too. Making a display
        // at (1440, 0) main puts it at (0, 0) and the former main display at (-1440, 0).
        const QPointF origin = display->screenRect().topLeft();
        for (const Item& d : _displayItems) d->moveOriginByX(-origin.x(), -origin.y());
    }
    // Without a display this flags every display that is no mirror.
    const Platform::DisplayID id = display ? display->displayID() : 0;
    const Platform::DisplayID source = display ? display->mirrorID() : 0;
    for (const Item& d : _displayItems)
        d->setMainDisplay(d == display || d->mirrorID() == id || d->displayID() == source);
}

void BVPDisplaysList::updateZOrdersForDisplay(const Item& display) {
    for (const Item& source : _displayItems) {
        if (source->isMirror()) continue;
        source->setZOrder(0);
        // Steps of two leave a free number above each display, so the final +1 cannot tie with
        // another in the group. With mirrors at 2 and 4, raising the first gives 3, and raising
        // the source gives 1.
        std::int64_t z = 2;
        for (const Item& d : _displayItems) {
            if (d->mirrorID() != source->displayID()) continue;
            d->setZOrder(z);
            z += 2;
        }
    }
    if (display) display->setZOrder(display->zOrder() + 1);
}

// Has to run after a source moves or its main flag changes, since mirrors keep their own copies of
// both.
void BVPDisplaysList::correctMirrorsForDisplay(const Item& display) {
    for (const Item& d : _displayItems) {
        if (d->mirrorID() != display->displayID()) continue;
        d->setScreenRect(display->screenRect());
        d->setMainDisplay(display->mainDisplay());
    }
}

// Reaches the display, its mirrors and, if it is a mirror itself, its source. A null display
// changes nothing, unlike in setMainDisplay().
void BVPDisplaysList::deepSet(const Item& display, void (BVPDisplayItem::*setter)(bool), bool flag) {
    if (!display) return;
    for (const Item& d : _displayItems)
        if (d == display || d->mirrorID() == display->displayID() || d->displayID() == display->mirrorID())
            ((*d).*setter)(flag);
}

void BVPDisplaysList::deepSetDisplayPlacementCorrect(const Item& display, bool flag) {
    deepSet(display, &BVPDisplayItem::setPlacementCorrect, flag);
}

void BVPDisplaysList::deepSetDisplayIsMainDisplay(const Item& display, bool flag) {
    deepSet(display, &BVPDisplayItem::setMainDisplay, flag);
}

void BVPDisplaysList::deepSetDisplaySelected(const Item& display, bool flag) {
    deepSet(display, &BVPDisplayItem::setSelected, flag);
}

void BVPDisplaysList::setAllDisplaysPlacementCorrect(bool flag) {
    for (const Item& d : _displayItems) d->setPlacementCorrect(flag);
}

void BVPDisplaysList::setAllDisplaysSelected(bool flag) {
    for (const Item& d : _displayItems) d->setSelected(flag);
}

void BVPDisplaysList::saveDisplaysStates() {
    for (const Item& d : _displayItems) d->saveDisplayState();
}

bool BVPDisplaysList::displaysStatesChanged() const {
    return std::any_of(_displayItems.begin(), _displayItems.end(),
                       [](const Item& d) { return d->displayStateChanged(); });
}

// Keeps mirrors pointing straight at a source, provided neither argument is a mirror. If display 1
// has mirror 3 and joins a display 2 without mirrors, the direction flips and 2 mirrors 1. If 2
// has mirrors as well, both 3 and 1 are pointed at 2.
void BVPDisplaysList::mirrorDisplay(const Item& display, const Item& toDisplay) {
    const bool displayHas = displayHasMirrors(display);
    if (displayHas && displayHasMirrors(toDisplay)) {
        for (const Item& d : _displayItems)
            if (d->mirrorID() == display->displayID()) d->setMirrorID(toDisplay->displayID());
        display->setMirrorID(toDisplay->displayID());
    } else if (displayHas) {
        toDisplay->setMirrorID(display->displayID());
    } else {
        display->setMirrorID(toDisplay->displayID());
    }
}

bool BVPDisplaysList::isPointInDisplayMenubar(const QPointF& point, const Item& display) const {
    return display && display->mainDisplay() && isPointInDisplay(point, display) &&
           point.y() < display->screenRect().y() + _scaledMenubarHeight;
}

// The right and bottom edges are excluded, so neighbours never share a point: with displays 100
// wide at x = 0 and x = 100, x = 100 belongs to the second. Mirrors never match, so a hit on a
// stack yields its source.
bool BVPDisplaysList::isPointInDisplay(const QPointF& point, const Item& display) {
    if (!display || display->isMirror()) return false;
    const QRectF& r = display->screenRect();
    return point.x() >= r.x() && point.x() < r.x() + r.width() && point.y() >= r.y() && point.y() < r.y() + r.height();
}

// Puts rect against one side of fixed (0 above, 1 right, 2 below, 3 left), changes it in place and
// returns the cost of the move. The switch sets the coordinate across the shared edge; the rest
// limits or snaps the one along it.
double BVPDisplaysList::moveRect(QRectF& rect, int side, const QRectF& fixed, double snapRange) {
    const QPointF from = rect.topLeft();
    switch (side) {
    case 0: rect.moveTop(fixed.y() - rect.height()); break;
    case 1: rect.moveLeft(fixed.x() + fixed.width()); break;
    case 2: rect.moveTop(fixed.y() + fixed.height()); break;
    case 3: rect.moveLeft(fixed.x() - rect.width()); break;
    default: break;
    }
    // Above and below, R slides along x; to the sides, along y.
    const bool alongX = side == 0 || side == 2;
    const double fixedStart = alongX ? fixed.x() : fixed.y();
    const double fixedSize = alongX ? fixed.width() : fixed.height();
    const double size = alongX ? rect.width() : rect.height();
    // Between lo and hi the two still touch, at the ends just by a corner. For fixed at 0 with
    // width 1000 and a size of 400, that is -400 to 1000.
    const double lo = fixedStart - size;
    const double hi = fixedStart + fixedSize;
    double v = alongX ? rect.x() : rect.y();
    bool snapped = false;
    // A value forced back to an end does not count as snapped and gets no discount.
    if (v < lo) {
        v = lo;
    } else if (v > hi) {
        v = hi;
    } else {
        // The first target in range wins, not the nearest. With fixed 0 to 1000, a size of 980 and
        // a range of 30, a value of 18 goes to 0 although 20 is closer. The comparison is strict,
        // so a range of 0 never snaps.
        for (const double target : {lo, hi, fixedStart, fixedStart + fixedSize - size}) {
            if (snapRange > std::abs(v - target)) {
                v = target;
                snapped = true;
                break;
            }
        }
    }
    if (alongX)
        rect.moveLeft(v);
    else
        rect.moveTop(v);
    return weightedDistance(from, rect.topLeft(), snapped);
}

double BVPDisplaysList::moveRect(QRectF& rect, double x, double y, double snapRange) {
    const QPointF from = rect.topLeft();
    rect.moveTo(x, y);
    // A corner within snap range on both axes is free, so it beats any side position that has a
    // cost.
    if (std::abs(x - from.x()) < snapRange && std::abs(y - from.y()) < snapRange) return 0;
    return weightedDistance(from, rect.topLeft(), false);
}

// Finds the nooks where rect touches both a and b. With a = (0, 0, 100, 100), b = (100, 50, 100,
// 100) and a 50 by 50 rect, only the corner (100, 100) of a's region lies inside b's, and the
// outlines cross at (100, 0) and (50, 100).
std::optional<std::array<QPointF, 2>> BVPDisplaysList::cornerPositions(const QRectF& a, const QRectF& b,
                                                                       const QRectF& rect) {
    const double pw = rect.width();
    const double ph = rect.height();
    // Origins at which rect touches a from outside: the corners of that region.
    const std::array<QPointF, 4> c{QPointF(a.x() - pw, a.y() - ph), QPointF(a.x() + a.width(), a.y() - ph),
                                   QPointF(a.x() + a.width(), a.y() + a.height()),
                                   QPointF(a.x() - pw, a.y() + a.height())};
    // The same region for b; its border counts as outside.
    const auto inside = [&](const QPointF& p) {
        return p.x() > b.x() - pw && p.x() < b.x() + b.width() && p.y() > b.y() - ph && p.y() < b.y() + b.height();
    };
    const std::array<bool, 4> in{inside(c[0]), inside(c[1]), inside(c[2]), inside(c[3])};
    const int insideCount = int(std::count(in.begin(), in.end(), true));
    // With no corner or all four inside, this walk finds no crossing; the caller then tries again
    // with a and b swapped.
    if (insideCount == 0 || insideCount == 4) return std::nullopt;

    std::vector<QPointF> crossings;
    if (in[0] != in[1]) crossings.emplace_back(in[0] ? b.x() + b.width() : b.x() - pw, a.y() - ph);
    if (in[1] != in[2]) crossings.emplace_back(a.x() + a.width(), in[2] ? b.y() - ph : b.y() + b.height());
    if (in[2] != in[3]) crossings.emplace_back(in[2] ? b.x() - pw : b.x() + b.width(), a.y() + a.height());
    if (in[3] != in[0]) crossings.emplace_back(a.x() - pw, in[3] ? b.y() - ph : b.y() + b.height());
    // A closed walk crosses an even number of times, so there are two or four.
    return std::array<QPointF, 2>{crossings.front(), crossings.back()};
}

// Sharing an edge or just a corner counts as touching. A single overlap rules the rectangle out,
// and with nothing placed yet the answer is false.
bool BVPDisplaysList::displayRectPositionedOK(const QRectF& c) const {
    bool overlaps = false;
    bool touches = false;
    forEachPlaced([&](const Item& display) {
        const QRectF& d = display->screenRect();
        const bool apart = c.x() + c.width() < d.x() || c.x() > d.x() + d.width() || c.y() + c.height() < d.y() ||
                           c.y() > d.y() + d.height();
        if (apart) return;
        if (c.x() < d.x() + d.width() && c.x() + c.width() > d.x() && c.y() < d.y() + d.height() &&
            c.y() + c.height() > d.y())
            overlaps = true;
        else
            touches = true;
    });
    return !overlaps && touches;
}

bool BVPDisplaysList::findBestPositionForDisplay(const Item& display, double snapRange) {
    constexpr double kNone = std::numeric_limits<double>::max();
    double best = kNone;
    const QPointF current = display->screenRect().topLeft();
    QPointF bestOrigin = current;
    const auto consider = [&](const QRectF& candidate, double score) {
        // Only a strictly lower score replaces the best, so on a tie the earlier candidate stays.
        if (score < best && displayRectPositionedOK(candidate)) {
            best = score;
            bestOrigin = candidate.topLeft();
        }
    };

    forEachPlaced([&](const Item& fixed) {
        for (int side = 0; side < 4; ++side) {
            QRectF candidate = display->screenRect();
            const double score = moveRect(candidate, side, fixed->screenRect(), snapRange);
            consider(candidate, score);
        }
    });

    bool moved = false;
    // Corners are tried only after some side position was valid. For the first display nothing is
    // placed, so best stays at kNone and the display keeps its position. A display paired with
    // itself yields no corners, because borders count as outside.
    if (best != kNone) {
        forEachPlaced([&](const Item& a) {
            forEachPlaced([&](const Item& b) {
                auto corners = cornerPositions(a->screenRect(), b->screenRect(), display->screenRect());
                if (!corners) corners = cornerPositions(b->screenRect(), a->screenRect(), display->screenRect());
                if (!corners) return;
                for (const QPointF& origin : *corners) {
                    QRectF candidate = display->screenRect();
                    const double score = moveRect(candidate, origin.x(), origin.y(), snapRange);
                    consider(candidate, score);
                }
            });
        });
        if (differentOrigin(bestOrigin, current)) {
            display->moveOriginToX(bestOrigin.x(), bestOrigin.y());
            moved = true;
        }
    }
    correctMirrorsForDisplay(display);
    return moved;
}

BVPDisplaysList::Item BVPDisplaysList::nextDisplayToCorrect() const {
    // Used while nothing is placed and no gap can be measured, so the list order chooses the
    // starting display.
    Item firstUnplaced;
    Item nearest;
    double nearestGap = std::numeric_limits<double>::infinity();
    for (const Item& u : _displayItems) {
        if (u->isMirror() || u->placementCorrect()) continue;
        if (!firstUnplaced) firstUnplaced = u;
        const QRectF& ur = u->screenRect();
        forEachPlaced([&](const Item& placed) {
            const QRectF& dr = placed->screenRect();
            // Twice the distance between the two rectangles along the axis
            // where they are farthest apart (negative when they overlap).
            const double gapX = std::abs(2 * (dr.x() - ur.x()) + (dr.width() - ur.width())) - (dr.width() + ur.width());
            const double gapY =
                std::abs(2 * (dr.y() - ur.y()) + (dr.height() - ur.height())) - (dr.height() + ur.height());
            const double gap = std::max(gapX, gapY);
            if (gap < nearestGap) {
                nearestGap = gap;
                nearest = u;
            }
        });
    }
    return nearest ? nearest : firstUnplaced;
}

bool BVPDisplaysList::correctDisplaysWithSnapRange(double snapRange) {
    // Remembered before anything moves: without a main flag the choice depends on which display
    // lies at the origin, and that can change in the loop.
    const Item main = mainDisplay();
    setAllDisplaysPlacementCorrect(false);
    bool moved = false;
    while (const Item display = nextDisplayToCorrect()) {
        if (findBestPositionForDisplay(display, snapRange)) moved = true;
        // Must happen even if the display did not move, or nextDisplayToCorrect() would return it
        // forever.
        deepSetDisplayPlacementCorrect(display, true);
    }
    // Shifts all displays together, so their contacts remain. The shift is not reflected in the
    // result, which reports only moves made by the search.
    setMainDisplay(main);
    return moved;
}
