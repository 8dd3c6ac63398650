#pragma once

#include "Controls/BVPPanelView.h"
#include "Pages/General/BVPOvikViewModel.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/View.h"

// The voice-assistant page: typing to the assistant (while the generative
// model is not available), atypical speech (where offered) and the button
// to the assistant's own settings. A search for the hidden typing switch
// opens the assistant's settings instead.
struct BVPOvikViewVistra {
    BVPOvikViewModel& model;

    Vistra::View body() const;
    // Sends a search for the hidden typing switch to the assistant's pane.
    void searchRedirect(const QString& key) const;

    // The page contract (see BVPZoomViewVistra).
    BVPPageContent content() const;
    static Vistra::HostingWidget* make(BVPOvikViewModel& model);
};
