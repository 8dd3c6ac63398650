#pragma once

#include "Pages/Audio/BVPAudioViewModel.h"
#include "Vistra/View.h"

#include <QString>

// The headphone-accommodation section of the audio page: the feature switch
// and the guided set-up, the hand tuning of media, what the accommodations
// apply to, and transparency mode with its six controls. Leaving the screen
// silences the music sample.
struct BVPHeadphoneAccomodationsViewVistra {
    BVPAudioViewModel& audioModel;
    BVPHeadphoneAccommodationsViewModel& QTAModel;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// The switch with its footer and help link, and the set-up button with the
// enrolment sheet and the two alerts that may stand in its way.
struct HeadphoneAccomodationIntroView {
    BVPAudioViewModel& audioModel;
    BVPHeadphoneAccommodationsViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// Phone calls and media, then transparency mode and its tuning.
struct HeadphoneAccomodationApplyAudioView {
    BVPAudioViewModel& audioModel;
    BVPHeadphoneAccommodationsViewModel& model;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// The footer under the feature switch, worked out anew each time.
QString setupFooterText();
// Whether transparency can be tuned now.
bool transparencyTuningAvailable(const BVPAudioViewModel& audioModel);
