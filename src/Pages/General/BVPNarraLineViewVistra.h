#pragma once

#include "Controls/BVPPanelView.h"
#include "Pages/General/BVPNarraLineViewModel.h"
#include "Vistra/View.h"

#include <optional>

// The screen-reader page: the screen reader's switch with the page icon,
// its description and the hint on turning it on from anywhere; a footer
// with the training and utility buttons and the help button.
struct BVPNarraLineViewVistra {
    BVPNarraLineViewModel& model;

    Vistra::View body() const;
    Vistra::View footer() const;

    // The page contract (see BVPZoomViewVistra).
    BVPPageContent content() const;
    static Vistra::HostingWidget* make(BVPNarraLineViewModel& model);
};
