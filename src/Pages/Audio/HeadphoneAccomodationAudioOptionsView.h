#pragma once

#include "Pages/Audio/BVPAudioViewModel.h"
#include "Vistra/View.h"

#include <QString>

// The hand tuning of headphone accommodations: the shape (balanced tone,
// vocal range, brightness, or the audiogram), the strength, and, in the
// media form, a button that plays a music sample. The transparency form
// (forWXJ) edits the custom transparency tuning and never offers the
// audiogram; its second label line and the level's spoken value follow the
// media tuning. A playing sample stops when the output device stops
// supporting accommodations.
struct HeadphoneAccomodationAudioOptionsView {
    BVPAudioViewModel& audioModel;
    BVPHeadphoneAccommodationsViewModel& QTAModel;
    bool forWXJ = false;

    Vistra::View body() const;
    operator Vistra::View() const { return body(); }
};

// The key of the text that describes a shape (empty for an unknown shape).
QString shapeFooterKey(int shape);
// The spoken value of the level slider: the name of the level it edits (the
// transparency level in the transparency form, else the media level).
QString levelAccessibilityValue(const BVPHeadphoneAccommodationsViewModel& model, bool forWXJ = false);
// Starts or stops the music sample.
void toggleSamplePlayback(BVPHeadphoneAccommodationsViewModel& model);
