/*
 * Supplies a table that pairs the display and motion panels with their view and owner types; it is
 * static, so the returned span stays valid after the call.
 */
#include "Pages/Display/BVPDisplayPageBuilds.h"

#include "Pages/Display/BVPDisplayViewController.h"
#include "Pages/Display/BVPDisplayViewVistra.h"
#include "Pages/Display/BVPMotionViewModel.h"
#include "Pages/Display/BVPMotionViewVistra.h"

std::span<const BVPPageEntry> BVPDisplayPageBuilds() {
    static const BVPPageEntry builds[] = {
        BVPOwnedPageEntry<BVPPanel::display, BVPDisplayViewVistra, BVPDisplayViewController>(
            "BVPDisplayViewController"),
        BVPOwnedPageEntry<BVPPanel::motion, BVPMotionViewVistra, BVPMotionViewModel>(nullptr),
    };
    return builds;
}
