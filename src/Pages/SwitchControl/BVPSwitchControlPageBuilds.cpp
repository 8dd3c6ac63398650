/*
 * Provides the page table's entry for switch control, tying the panel to its view and controller;
 * the table is built once and returned as a span.
 */
#include "Pages/SwitchControl/BVPSwitchControlPageBuilds.h"

#include "Pages/SwitchControl/BVPSwitchControlViewController.h"
#include "Pages/SwitchControl/BVPSwitchControlViewVistra.h"

std::span<const BVPPageEntry> BVPSwitchControlPageBuilds() {
    static const BVPPageEntry builds[] = {
        BVPOwnedPageEntry<BVPPanel::switchControl, BVPSwitchControlViewVistra, BVPSwitchControlViewController>(
            "BVPSwitchControlViewController"),
    };
    return builds;
}
