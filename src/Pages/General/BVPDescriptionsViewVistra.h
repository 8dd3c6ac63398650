#pragma once

#include "Controls/BVPPanelView.h"
#include "Pages/General/BVPDescriptionsViewModel.h"
#include "Vistra/View.h"

// The descriptions page: one switch, audio descriptions, with its explanation.
struct BVPDescriptionsViewVistra {
    BVPDescriptionsViewModel& model;

    Vistra::View body() const;

    // The page contract (see BVPZoomViewVistra).
    BVPPageContent content() const;
    static Vistra::HostingWidget* make(BVPDescriptionsViewModel& model);
};
