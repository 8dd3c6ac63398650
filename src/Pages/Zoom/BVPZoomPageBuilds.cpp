#include "Pages/Zoom/BVPZoomPageBuilds.h"

#include "Pages/HoverText/BVPHoverTextViewModel.h"
#include "Pages/HoverText/BVPHoverTextViewVistra.h"
#include "Pages/Zoom/BVPZoomViewController.h"
#include "Pages/Zoom/BVPZoomViewVistra.h"

namespace {
// The hover-text page: the zoom controller owns its model.
struct BVPHoverTextOfZoom {
    static QWidget* make(BVPZoomViewController& controller) {
        return BVPHoverTextViewVistra::make(*controller.hoverTextModel());
    }
};
} // namespace

std::span<const BVPPageEntry> BVPZoomPageBuilds() {
    static const BVPPageEntry builds[] = {
        BVPOwnedPageEntry<BVPZoomViewVistra, BVPZoomViewController, &BVPZoomViewController::prepareForPage>(
            BVPPanel::zoom, "BVPZoomViewController"),
        BVPOwnedPageEntry<BVPHoverTextOfZoom, BVPZoomViewController,
                          &BVPZoomViewController::prepareForHoverTextPage>(BVPPanel::hoverText,
                                                                            "BVPZoomViewController"),
    };
    return builds;
}
