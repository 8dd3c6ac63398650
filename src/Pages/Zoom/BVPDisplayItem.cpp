/*
 * Reads a display's geometry into an item and keeps a snapshot of it, so that later edits on the
 * map can be told from the saved state.
 */
#include "Pages/Zoom/BVPDisplayItem.h"

#include "Platform/Services.h"

std::shared_ptr<BVPDisplayItem> BVPDisplayItem::makeWithDisplayID(Platform::DisplayID displayID) {
    const auto& displays = Platform::Services::current().displays();
    const auto bounds = displays.bounds(displayID);
    // Depth is asked for only once the bounds are known, so the logged error belongs to the first
    // query that failed.
    const auto depth = bounds ? displays.depth(displayID) : Platform::DisplayAnswer<std::uint32_t>{};
    if (!bounds || !depth) {
        const int error = !bounds ? bounds.error : depth.error;
        qCWarning(Platform::logDisplayPanel()).noquote().nospace()
            << QStringLiteral("%1 -- Failed to create objec for display id (%2), error = %3")
                   .arg(QLatin1String("-[BVPDisplayItem initWithDisplayID:]"))
                   .arg(displayID)
                   .arg(error);
        return nullptr;
    }
    return std::make_shared<BVPDisplayItem>(displayID, *bounds, *depth);
}

BVPDisplayItem::BVPDisplayItem(Platform::DisplayID displayID, const QRectF& screenRect, std::uint32_t depth)
    : _displayID(displayID), _depth(depth), _screenRect(screenRect) {}

void BVPDisplayItem::saveDisplayState() {
    _savedScreenRect = _screenRect;
    _savedDepth = _depth;
    _savedMirrorID = _mirrorID;
}

// A changed mirror does not count here although saveDisplayState() records it; callers ask
// mirrorChanged() for that.
bool BVPDisplayItem::displayStateChanged() const {
    if (_depth != _savedDepth) return true;
    return !sameRect(_screenRect, _savedScreenRect);
}

bool BVPDisplayItem::sameRect(const QRectF& a, const QRectF& b) {
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}
