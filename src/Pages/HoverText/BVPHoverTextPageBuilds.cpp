#include "Pages/HoverText/BVPHoverTextPageBuilds.h"

#include "Pages/HoverText/BVPHoverTextViewModel.h"
#include "Pages/HoverText/BVPHoverTextViewVistra.h"
#include "Pages/Zoom/BVPZoomViewController.h"

namespace {
// The hover-text page around the zoom controller, which owns its model (and
// is the legacy pane's controller of the page too).
struct BVPHoverTextOfZoom {
    static QWidget* make(BVPZoomViewController& controller) {
        return BVPHoverTextViewVistra::make(*controller.hoverTextModel());
    }
};
} // namespace

std::span<const BVPPageEntry> BVPHoverTextPageBuilds() {
    static const BVPPageEntry builds[] = {
        BVPOwnedPageEntry<BVPPanel::hoverText, BVPHoverTextOfZoom, BVPZoomViewController>("BVPZoomViewController"),
    };
    return builds;
}
