#pragma once

#include "Controls/BVPPanelView.h"
#include "Pages/Captions/BVPRTTViewModel.h"
#include "Vistra/HostingWidget.h"
#include "Vistra/View.h"

// The real-time-text page: software RTT, sending at once and the relay
// number, each disabled where software RTT is not supported and locked
// while management forces it.
struct BVPRTTViewVistra {
    BVPRTTViewModel& model;

    Vistra::View body() const;
    BVPPageContent content() const;
    static Vistra::HostingWidget* make(BVPRTTViewModel& model);
};

