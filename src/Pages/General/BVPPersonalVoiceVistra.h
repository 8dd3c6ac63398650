#pragma once

#include "Controls/BVPPanelView.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/View.h"

// The personal-voice page: the voice-banking manager view, on devices that
// support voice-banking speech or training (or with the debug switch on);
// otherwise nothing. It keeps no state and writes no preference.
struct BVPPersonalVoiceVistra {
    Vistra::View body() const;

    // The page contract (see BVPZoomViewVistra); the page has no model.
    BVPPageContent content() const;
    static Vistra::HostingWidget* make();
};
