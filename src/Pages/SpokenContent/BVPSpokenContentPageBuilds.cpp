#include "Pages/SpokenContent/BVPSpokenContentPageBuilds.h"

#include "Pages/SpokenContent/BVPSpokenContentViewController.h"
#include "Pages/SpokenContent/BVPSpokenContentViewVistra.h"

std::span<const BVPPageEntry> BVPSpokenContentPageBuilds() {
    static const BVPPageEntry builds[] = {
        BVPOwnedPageEntry<BVPSpokenContentViewVistra, BVPSpokenContentViewController>(
            BVPPanel::spokenContent, "BVPSpokenContentViewController"),
    };
    return builds;
}
