#pragma once

#include "Controls/BVPPanelView.h"
#include "Pages/General/BVPShortcutViewModel.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/View.h"

// The accessibility-shortcut page: how to open the shortcut panel, then one
// check box per feature the panel may offer.
struct BVPShortcutViewVistra {
    BVPShortcutViewModel& model;

    Vistra::View body() const;

    // The page contract (see BVPZoomViewVistra).
    BVPPageContent content() const;
    static Vistra::HostingWidget* make(BVPShortcutViewModel& model);
};
