/*
 * Ties the pointer-control panel to its view and controller in one page entry; the array is static
 * so the returned span stays valid.
 */
#include "Pages/PointerControl/BVPPointerControlPageBuilds.h"

#include "Pages/PointerControl/BVPPointerControlViewController.h"
#include "Pages/PointerControl/BVPPointerControlViewVistra.h"

std::span<const BVPPageEntry> BVPPointerControlPageBuilds() {
    static const BVPPageEntry builds[] = {
        BVPOwnedPageEntry<BVPPanel::pointerControl, BVPPointerControlViewVistra, BVPPointerControlViewController>(
            "BVPPointerControlViewController"),
    };
    return builds;
}
