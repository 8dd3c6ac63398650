#pragma once

#include "Platform/DisplayService.h"

#include <QRectF>
#include <cstdint>
#include <memory>

// One display on the arrangement map: its rectangle in display space and
// the flags the arrangement rules set.
class BVPDisplayItem {
public:
    // The display's bounds and depth from the display service; null (and
    // logged) when either cannot be read.
    static std::shared_ptr<BVPDisplayItem> makeWithDisplayID(Platform::DisplayID displayID);

    BVPDisplayItem(Platform::DisplayID displayID, const QRectF& screenRect, std::uint32_t depth = 0);

    Platform::DisplayID displayID() const { return _displayID; }
    const QRectF& screenRect() const { return _screenRect; }
    void setScreenRect(const QRectF& rect) { _screenRect = rect; }
    std::uint32_t depth() const { return _depth; }
    void setDepth(std::uint32_t depth) { _depth = depth; }
    // The display this one mirrors; 0: not a mirror.
    Platform::DisplayID mirrorID() const { return _mirrorID; }
    void setMirrorID(Platform::DisplayID id) { _mirrorID = id; }
    // Drawing order among a display and its mirrors (higher draws later).
    std::int64_t zOrder() const { return _zOrder; }
    void setZOrder(std::int64_t z) { _zOrder = z; }
    bool placementCorrect() const { return _placementCorrect; }
    void setPlacementCorrect(bool flag) { _placementCorrect = flag; }
    bool mainDisplay() const { return _mainDisplay; }
    void setMainDisplay(bool flag) { _mainDisplay = flag; }
    bool selected() const { return _selected; }
    void setSelected(bool flag) { _selected = flag; }

    bool isMirror() const { return _mirrorID != 0; }

    void moveOriginByX(double dx, double dy) { _screenRect.translate(dx, dy); }
    void moveOriginToX(double x, double y) { _screenRect.moveTo(x, y); }

    void saveDisplayState();
    // The depth or the rectangle differs from the saved state.
    bool displayStateChanged() const;
    bool mirrorChanged() const { return _mirrorID != _savedMirrorID; }

    // Exact equality, coordinate by coordinate (no rounding tolerance).
    static bool sameRect(const QRectF& a, const QRectF& b);

private:
    QRectF _savedScreenRect;
    std::uint32_t _savedDepth = 0;
    Platform::DisplayID _savedMirrorID = 0;
    bool _placementCorrect = false;
    bool _mainDisplay = false;
    bool _selected = false;
    Platform::DisplayID _displayID = 0;
    std::uint32_t _depth = 0;
    Platform::DisplayID _mirrorID = 0;
    std::int64_t _zOrder = 0;
    QRectF _screenRect;
};
