#pragma once

#include "Controls/BVPPanelView.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/View.h"

// The guest page: the guest-access settings view. It keeps no state and
// writes no preference.
struct BVPGuestPassVistra {
    Vistra::View body() const;

    // The page contract (see BVPZoomViewVistra); the page has no model.
    BVPPageContent content() const;
    static Vistra::HostingWidget* make();
};
