/*
 * Supplies the page entry that ties the hearing-aids panel to its view and controller. The array
 * is static, so the returned span stays valid.
 */
#include "Pages/HearingDevices/BVPHearingDevicesPageBuilds.h"

#include "Pages/HearingDevices/BVPHearingAidsViewController.h"
#include "Pages/HearingDevices/BVPHearingAidsViewVistra.h"

std::span<const BVPPageEntry> BVPHearingDevicesPageBuilds() {
    static const BVPPageEntry builds[] = {
        BVPOwnedPageEntry<BVPPanel::hearingAids, BVPHearingAidsViewVistra, BVPHearingAidsViewController>(
            "BVPHearingAidsViewController"),
    };
    return builds;
}
