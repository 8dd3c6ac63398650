#pragma once

#include "Pages/Zoom/BVPDisplayItem.h"

#include <QPointF>
#include <QRectF>
#include <array>
#include <optional>
#include <vector>

// The displays of the arrangement map, in the order they were added, with
// the rules that find mirrors, choose the main display, order mirrors for
// drawing and repair an arrangement whose displays overlap or float apart.
//
// A display is a mirror when its mirrorID is not 0, and placed when its
// placementCorrect flag is set. The placement rules look only at displays
// that are not mirrors; mirrors follow their source.
class BVPDisplaysList {
public:
    using Item = std::shared_ptr<BVPDisplayItem>;

    BVPDisplaysList() = default;
    ~BVPDisplaysList() { removeAllDisplays(); }

    const std::vector<Item>& displayItems() const { return _displayItems; }
    // Menu-bar height in display coordinates.
    double scaledMenubarHeight() const { return _scaledMenubarHeight; }
    void setScaledMenubarHeight(double height) { _scaledMenubarHeight = height; }

    // Appends the display, first making it a mirror of the first display
    // that is not a mirror and has exactly its rectangle.
    void addDisplay(const Item& display);
    void removeAllDisplays() { _displayItems.clear(); }
    Item displayAtPoint(const QPointF& point) const;
    Item displayWithID(Platform::DisplayID displayID) const;
    int nonMirroredCount() const;
    bool displayHasMirrors(const Item& display) const;

    Item mainDisplay() const;
    // Moves the arrangement so that display's origin is (0, 0) and flags it
    // (with its mirrors and its source) as the main display.
    void setMainDisplay(const Item& display);
    void updateZOrdersForDisplay(const Item& display);
    // The display's mirrors take its rectangle and main flag.
    void correctMirrorsForDisplay(const Item& display);

    // Set a flag on the display, its mirrors and the display it mirrors.
    void deepSetDisplayPlacementCorrect(const Item& display, bool flag);
    void deepSetDisplayIsMainDisplay(const Item& display, bool flag);
    void deepSetDisplaySelected(const Item& display, bool flag);
    void setAllDisplaysPlacementCorrect(bool flag);
    void setAllDisplaysSelected(bool flag);

    void saveDisplaysStates();
    bool displaysStatesChanged() const;
    void mirrorDisplay(const Item& display, const Item& toDisplay);

    bool isPointInDisplayMenubar(const QPointF& point, const Item& display) const;

    // Moves every display, nearest first, until it sits flush against the
    // displays placed before it; answers whether any display moved.
    bool correctDisplaysWithSnapRange(double snapRange);
    bool findBestPositionForDisplay(const Item& display, double snapRange);
    Item nextDisplayToCorrect() const;
    // Overlaps no placed display and touches at least one.
    bool displayRectPositionedOK(const QRectF& candidate) const;

    // Left and top edges inside, right and bottom edges outside; never a mirror.
    static bool isPointInDisplay(const QPointF& point, const Item& display);
    // Puts rect against a side of fixed (0 above, 1 right, 2 below, 3 left)
    // and slides it along that side, snapping within snapRange; answers the
    // weighted distance moved.
    static double moveRect(QRectF& rect, int side, const QRectF& fixed, double snapRange);
    // Moves rect's origin to (x, y); answers the weighted distance, or 0
    // when both offsets are within snapRange.
    static double moveRect(QRectF& rect, double x, double y, double snapRange);
    // Where rect touches a and sits in the corner formed with b: two origins,
    // or none.
    static std::optional<std::array<QPointF, 2>> cornerPositions(const QRectF& a, const QRectF& b, const QRectF& rect);

private:
    template <class F>
    void forEachPlaced(F f) const;
    void deepSet(const Item& display, void (BVPDisplayItem::*setter)(bool), bool flag);

    std::vector<Item> _displayItems;
    double _scaledMenubarHeight = 0;
};
