#include "Pages/PointerControl/BVPPointerControlPageBuilds.h"

#include "Pages/PointerControl/BVPPointerControlViewController.h"
#include "Pages/PointerControl/BVPPointerControlViewVistra.h"

std::span<const BVPPageEntry> BVPPointerControlPageBuilds() {
    static const BVPPageEntry builds[] = {
        BVPOwnedPageEntry<BVPPointerControlViewVistra, BVPPointerControlViewController,
                          &BVPPointerControlViewController::prepareForPage>(BVPPanel::pointerControl,
                                                                             "BVPPointerControlViewController"),
    };
    return builds;
}
