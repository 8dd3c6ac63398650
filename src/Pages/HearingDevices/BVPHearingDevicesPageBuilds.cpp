#include "Pages/HearingDevices/BVPHearingDevicesPageBuilds.h"

#include "Pages/HearingDevices/BVPHearingAidsViewController.h"
#include "Pages/HearingDevices/BVPHearingAidsViewVistra.h"

std::span<const BVPPageEntry> BVPHearingDevicesPageBuilds() {
    static const BVPPageEntry builds[] = {
        BVPOwnedPageEntry<BVPHearingAidsViewVistra, BVPHearingAidsViewController,
                          &BVPRereadForPage<BVPHearingAidsViewController>>(BVPPanel::hearingAids,
                                                                            "BVPHearingAidsViewController"),
    };
    return builds;
}
