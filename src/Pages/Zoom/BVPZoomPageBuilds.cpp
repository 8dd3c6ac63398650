/*
 * Lists the zoom panel's page entry in a static array, because the returned span does not own it.
 */
#include "Pages/Zoom/BVPZoomPageBuilds.h"

#include "Pages/Zoom/BVPZoomViewController.h"
#include "Pages/Zoom/BVPZoomViewVistra.h"

std::span<const BVPPageEntry> BVPZoomPageBuilds() {
    static const BVPPageEntry builds[] = {
        BVPOwnedPageEntry<BVPPanel::zoom, BVPZoomViewVistra, BVPZoomViewController>("BVPZoomViewController"),
    };
    return builds;
}
