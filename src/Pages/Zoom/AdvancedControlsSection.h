#pragma once

#include "Controls/BVPClosedRange.h"
#include "Vistra/View.h"

class BVZoomSettings;

// The controls section of the zoom advanced sheet: moving and resizing the
// zoom window with the keyboard, and the rapid-zoom range, two
// sliders over the larger and the smaller bookmarked zoom factor; moving one
// past the other takes the other along.
struct AdvancedControlsSection {
    BVZoomSettings& zoomSettings;
    // The page model's rapid-zoom range (1 to 40).
    BVPClosedRange rapidZoomRange;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};
