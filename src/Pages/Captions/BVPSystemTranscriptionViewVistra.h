#pragma once

#include "Controls/BVPPanelView.h"
#include "Pages/Captions/BVPSystemTranscriptionViewModel.h"
#include "Vistra/View.h"

// The live-captions page: the live captions switch, the transcript's font,
// size and colours, the language (where the device may choose it) and the
// video-call captions switch.
struct BVPSystemTranscriptionViewVistra {
    BVPSystemTranscriptionViewModel& model;

    Vistra::View body() const;
    BVPPageContent content() const;
    static Vistra::HostingWidget* make(BVPSystemTranscriptionViewModel& model);
};

