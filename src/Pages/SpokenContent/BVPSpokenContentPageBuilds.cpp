/*
 * Supplies the spoken-content page's one table entry, joining panel, view and controller types,
 * from a static array, so the returned span stays valid.
 */
#include "Pages/SpokenContent/BVPSpokenContentPageBuilds.h"

#include "Pages/SpokenContent/BVPSpokenContentViewController.h"
#include "Pages/SpokenContent/BVPSpokenContentViewVistra.h"

std::span<const BVPPageEntry> BVPSpokenContentPageBuilds() {
    static const BVPPageEntry builds[] = {
        BVPOwnedPageEntry<BVPPanel::spokenContent, BVPSpokenContentViewVistra, BVPSpokenContentViewController>(
            "BVPSpokenContentViewController"),
    };
    return builds;
}
